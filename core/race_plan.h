// The race-day plan: from the last calculation, the gun time, the split points,
// the split strategy and the cut-offs (関門), every passing point with its time
// from the gun, its segment, its pace, its time of day and, for a cut-off, the
// margin and the pace that just makes it. Pure values; text is made from them
// in race_plan_text.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/clock_time.h"
#include "core/pace_request.h"

namespace kelmira {

// Where the plan puts its split rows.
enum class SplitEvery { Km1, Km5, Mile };
inline constexpr double kMileKm = 1.609344;

// Strategy bounds in per cent: the second half's pace is (1 + s/100) times the first's.
inline constexpr double kStrategyMin = -10.0;
inline constexpr double kStrategyMax = 10.0;
inline constexpr double kStrategyStep = 0.5;

// What a cut-off names as its place: a distance, the half-way point or the finish.
enum class CutoffPlace { Km, Half, Finish };

// A cut-off as the runner gives it: a place and a closing time of day. A closing
// time earlier than the gun is the next day; nextDay says so explicitly ("翌5:00",
// "+1 5:00") and adds a day to any time.
struct Cutoff {
    CutoffPlace place = CutoffPlace::Km;
    double km = 0.0;  // for CutoffPlace::Km
    TDateTime closes;  // time of day, whole seconds
    bool nextDay = false;
    friend bool operator==(const Cutoff&, const Cutoff&) = default;
};

struct PlanSettings {
    TDateTime gun = TDateTime(9.0 / 24.0);  // 号砲時刻, time of day
    SplitEvery every = SplitEvery::Km5;
    double strategy = 0.0;  // per cent, kStrategyMin..kStrategyMax in kStrategyStep
    std::vector<Cutoff> cutoffs;
    friend bool operator==(const PlanSettings&, const PlanSettings&) = default;
};

enum class RowKind { Split, Half, Cutoff, Finish };

// One row of the plan. Spans are counted in days from the gun; a time of day of
// one day or more is the next day.
struct PlanRow {
    RowKind kind = RowKind::Split;
    double km = 0.0;         // from the start line
    TDateTime fromGun;       // gross: loss plus running time, as the main split list
    TDateTime segment;       // since the previous row (from the gun for the first)
    TDateTime pacePerKm;     // of that segment
    TDateTime timeOfDay;     // gun + fromGun, may pass midnight
    // cut-off rows only
    std::optional<TDateTime> closesFromGun;  // closing time counted from the gun
    std::optional<TDateTime> margin;         // closesFromGun - fromGun; negative when late
    std::optional<TDateTime> requiredPace;   // per km from the start line, after the loss
    bool late = false;                       // misses its cut-off: "関門アウト"
    // the even plan's time from the gun at the same point, where the strategy is not even
    std::optional<TDateTime> evenFromGun;
};

struct PlanSummary {
    TDateTime net;          // finish from the gun minus the start loss
    TDateTime pacePerKm;    // net over the distance
    double kmPerHour = 0.0;
    TDateTime loss;
    TDateTime finishFromGun;
    TDateTime finishTimeOfDay;  // may pass midnight
};

struct RacePlan {
    double distance = 0.0;
    SplitEvery every = SplitEvery::Km5;
    std::vector<PlanRow> rows;  // by distance; the finish last
    PlanSummary summary;
};

// The plan of a calculation. With strategy 0 every 5 km row shows exactly the
// main split list's clock, and the finish is always its goal line.
RacePlan MakeRacePlan(const Calculation& done, const PlanSettings& settings);

// A cut-off that cannot stand in this race (beyond the distance, not above zero).
bool CutoffFits(const Cutoff& cutoff, double distance);

}  // namespace kelmira
