// The race-day plan: from the last calculation, the gun time, the split points,
// the split strategy and the cut-offs (関門), every passing point with its time
// from the gun, its segment, its pace, its time of day and, for a cut-off, the
// margin and the pace that just makes it. Pure values; text is made from them
// in race_plan_text.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/aid_station.h"
#include "core/clock_time.h"
#include "core/distance_text.h"
#include "core/course.h"
#include "core/cutoff.h"
#include "core/pace_request.h"
#include "core/share_curve.h"
#include "core/race_date.h"

namespace kelmira {

// Where the plan puts its split rows: every 1, 5 or 10 km or mile, or none at all, the
// rows then only at the cut-offs and the finish (a long race planned checkpoint by checkpoint).
enum class SplitEvery { Km1, Km5, Mile, Km10, CutoffsOnly };

// Strategy bounds in per cent: the second half's pace is (1 + s/100) times the first's.
inline constexpr double kStrategyMin = -10.0;
inline constexpr double kStrategyMax = 10.0;
inline constexpr double kStrategyStep = 0.5;

struct PlanSettings {
    TDateTime gun = TDateTime(9.0 / 24.0);  // 号砲時刻, time of day
    SplitEvery every = SplitEvery::Km5;
    double strategy = 0.0;  // per cent, kStrategyMin..kStrategyMax in kStrategyStep
    // 実績型: the time spread as real finishers spread it (core/pacing_model.h); the
    // percentage strategy is then not used
    bool typical = false;
    std::vector<Cutoff> cutoffs;
    // 過去の結果: the share of the running time at each split point of past results
    // (results_plan.h), spread between them by the pacing model (ShareAt of share_curve.h);
    // empty for the strategy above
    std::vector<SharePoint> shares;
    // where the runner stops (エイド); under 実績型 each cut-off is one too
    std::vector<AidStation> aidStations;
    std::optional<RaceDate> date;  // the gun's day, when the race has one
    friend bool operator==(const PlanSettings&, const PlanSettings&) = default;
};

// What a row is placed at. A cut-off at the distance of a split row, the half-way
// point or the finish does not get a row of its own: that row carries it (its
// closesFromGun is set) and keeps its kind, so RowKind::Cutoff is only a cut-off
// between the other rows. Test CarriesCutoff(row), not the kind, for the cut-off columns.
// RowKind::Aid is likewise an aid station between the other rows.
enum class RowKind { Split, Half, Cutoff, Finish, Aid };

// One row of the plan. Spans are counted in days from the gun; a time of day of
// one day or more is the next day.
//
// segment is the difference of the whole seconds shown for this row's and the
// previous row's fromGun (ShownSeconds), so the column adds up to the time from the
// gun. pacePerKm is the plan's own pace over the segment, unrounded; for the first
// row it is counted from the start line: (fromGun - loss) / km.
struct PlanRow {
    RowKind kind = RowKind::Split;
    double km = 0.0;         // from the start line
    TDateTime fromGun;       // gross: loss plus running time, as the main split list
    TDateTime segment;       // since the previous row (from the gun for the first)
    TDateTime pacePerKm;     // of that segment
    TDateTime timeOfDay;     // gun + fromGun, may pass midnight
    // rows that carry a cut-off only
    std::optional<TDateTime> closesFromGun;  // closing time counted from the gun, whole seconds
    std::string cutoffName;                  // the cut-off's place name (県庁前交差点), or empty
    std::optional<TDateTime> margin;         // closesFromGun - the fromGun shown (whole seconds); negative when late
    // per km from the start line, after the loss: (closesFromGun - loss) / km, rounded to
    // the millisecond, then cut to the second, so running it makes the cut-off; none
    // where the cut-off closes before the runner crosses the start line
    std::optional<TDateTime> requiredPace;
    bool late = false;                       // misses its cut-off: "関門アウト", judged on arrival
    // rows at an aid station, under 実績型: the stop there, and fromGun (the arrival) plus it
    std::optional<TDateTime> stop;
    std::optional<TDateTime> departsFromGun;
    // the even plan's time from the gun at the same point, where the strategy is not even
    // (on a course: the course's own even plan)
    std::optional<TDateTime> evenFromGun;
    // on a course only, metres: the smoothed elevation here, the climb and descent since the previous row
    std::optional<double> elevation;
    std::optional<double> climb;
    std::optional<double> descent;
};

struct PlanSummary {
    TDateTime net;          // finish from the gun minus the start loss
    TDateTime pacePerKm;    // net over the distance
    double kmPerHour = 0.0;
    TDateTime loss;
    TDateTime finishFromGun;
    TDateTime finishTimeOfDay;  // may pass midnight
};

inline bool CarriesCutoff(const PlanRow& row) { return row.closesFromGun.has_value(); }
inline bool CarriesStop(const PlanRow& row) { return row.departsFromGun.has_value(); }

struct RacePlan;
// Whether the plan's rows differ from the even plan, so that each also carries the even
// plan's time (evenFromGun): a percentage strategy other than 0, or the typical one.
bool DiffersFromEven(const RacePlan& plan);
// Whether any row stops at an aid station (plan.stops), so that the texts show its departure.
bool HasStops(const RacePlan& plan);

// The course a plan was made on, for its summary.
struct CourseSummary {
    std::string name;
    double measuredKm = 0.0;
    double scale = 1.0;
    double climb = 0.0;  // metres over the smoothed samples
    double descent = 0.0;
    double lowest = 0.0;
    double highest = 0.0;
    std::size_t gaps = 0;  // jumps between segments left out of the length
    double gapKm = 0.0;
    double smoothM = kSmoothM;  // kNoisySmoothM for a noisy track
    double usualClimb = 0.0;    // a noisy track's climb over kSmoothM

    bool Noisy() const { return smoothM > kSmoothM; }
};

// The summary of a fitted course.
CourseSummary SummaryOf(const CourseProfile& course);

struct RacePlan {
    double distance = 0.0;
    SplitEvery every = SplitEvery::Km5;
    std::vector<PlanRow> rows;  // by distance; the finish last
    PlanSummary summary;
    TDateTime gun;              // the gun's time of day
    std::optional<RaceDate> date;  // the gun's day, when the race has one
    double strategy = 0.0;      // the strategy the rows were made with (see StrategyFits); 0 when typical
    bool typical = false;       // the rows follow the pacing model (実績型)
    bool fromResults = false;   // made with the shares of past results instead
    bool stops = false;         // some row stops at an aid station (CarriesStop)
    std::vector<Cutoff> refusedCutoffs;  // those of the settings that do not fit (CutoffFits), in their order
    std::vector<AidStation> refusedAidStations;  // those that do not fit (AidStationFits), in their order
    // Why the calculation cannot be planned (a sentence of words.h), with no rows and an
    // empty summary; empty for a plan.
    std::string refused;
    std::optional<CourseSummary> course;  // when made on a course
};

// No plan has more split rows than this; half-way, cut-off and finish rows always come.
inline constexpr std::size_t kMaxPlanSplitRows = 10'000;

// The plan of a calculation. With strategy 0 every row at a multiple of 5 km shows
// exactly the main split list's clock, and the finish is always its goal line.
// A calculation with no running time (a goal at or before the start loss) is refused:
// the plan says why in `refused` and has no rows.
// A strategy that does not fit is first brought into bounds and to the nearest step;
// cut-offs that do not fit are left out and listed in refusedCutoffs. Formulas: docs/race-plan.md.
// On a course fitted to the calculation's distance (FitCourse), the running time is
// spread over the course's steps by the cost of their grades and the finish stays the
// goal line; a course fitted to another distance is not used. Formulas: docs/course.md.
// With settings.typical the running time is spread by the pacing model instead (on the
// course where there is one) and each row also carries the even plan; the finish is still
// the goal line. The runner stops at each aid station and cut-off on the way (StopAt): the
// model spreads the running time less the stops, a row shows the arrival, and one at a
// station its stop and departure. Stops longer than the running time refuse the plan.
// The even and percentage strategies run without stops. Formulas: docs/pacing.md.
// With settings.shares (past results) each split point takes its share of the running time
// and the model spreads the time between them, with no stops: docs/results.md.
RacePlan MakeRacePlan(const Calculation& done, const PlanSettings& settings,
                      const CourseProfile* course = nullptr);

// Whether a strategy is one the plan offers: from kStrategyMin to kStrategyMax in
// steps of kStrategyStep. -2.0 and 0.5 fit; -2.3, 10.5 and NaN do not.
bool StrategyFits(double strategy);

// The strategy MakeRacePlan uses for s: NaN is even; others are held in bounds, then
// rounded to the nearest step (ties to even). -2.3 -> -2.5, 12 -> 10.
double FittedStrategy(double strategy);

}  // namespace kelmira
