#include "core/race_plan.h"

#include <algorithm>
#include <cmath>

#include "core/pacing_model.h"
#include "core/words.h"

namespace kelmira {

namespace {

TDateTime Seconds(std::int64_t seconds) { return TDateTime(static_cast<double>(seconds) / kSecondsPerDay); }

// Which kind a merged row keeps: the finish, then the half-way point, then a split row,
// then a cut-off, then an aid station.
int Rank(RowKind kind) {
    switch (kind) {
    case RowKind::Finish: return 4;
    case RowKind::Half: return 3;
    case RowKind::Split: return 2;
    case RowKind::Cutoff: return 1;
    case RowKind::Aid: return 0;
    }
    return 0;
}

double SplitKm(SplitEvery every) {
    switch (every) {
    case SplitEvery::Km1: return 1.0;
    case SplitEvery::Km5: return 5.0;
    case SplitEvery::Mile: return kMileKm;
    case SplitEvery::Km10: return 10.0;
    case SplitEvery::CutoffsOnly: return 0.0;
    }
    return 5.0;
}

// A place in the race before the rows are made of it.
struct Point {
    double km = 0.0;
    RowKind kind = RowKind::Split;
    std::optional<TDateTime> closesFromGun;
    std::optional<TDateTime> stop;  // an aid station's
    std::string cutoffName;
};

// The stops of a 実績型 plan: its aid stations, then its cut-offs before the finish with
// the default stop, one a place (the first given there), by distance.
std::vector<Point> Stops(const std::vector<AidStation>& stations, const std::vector<Point>& cutoffs, double distance) {
    std::vector<Point> stops;
    for (const AidStation& station : stations) stops.push_back({station.km, RowKind::Aid, {}, StopAt(station, distance), {}});
    for (const Point& cutoff : cutoffs) {
        if (cutoff.km < distance - kSamePlaceKm) stops.push_back({cutoff.km, RowKind::Aid, {}, DefaultAidStop(distance), {}});
    }
    std::stable_sort(stops.begin(), stops.end(), [](const Point& a, const Point& b) { return a.km < b.km; });
    std::vector<Point> one;
    for (const Point& p : stops) {
        if (one.empty() || p.km - one.back().km > kSamePlaceKm) one.push_back(p);
    }
    return one;
}

// The times from the gun that the plan puts at a place.
class Curve {
public:
    Curve(const Calculation& done, double strategy, bool typical, const CourseProfile* course,
          const std::vector<SharePoint>& shares, const std::vector<Point>& stops = {})
        : done_(done), strategy_(strategy), course_(course), shares_(shares), stops_(stops) {
        // past results are exact at their points and spread by the model between them
        if (typical || !shares.empty()) pacing_ = MakePacingCurve(done.distance, course);
        if (!typical && pacing_) fade_ = FadeFor(pacing_->params, (done.result.finish - done.loss).days() * kSecondsPerDay);
        if (typical) {
            stoppedTo_.reserve(stops.size() + 1);
            stoppedTo_.push_back(0.0);
            for (const Point& stop : stops) stoppedTo_.push_back(stopped_ += stop.stop->days());
            moving_ = (done.result.finish - done.loss).days() - stopped_;
            fade_ = FadeFor(pacing_->params, moving_ * kSecondsPerDay);
        }
        const bool forward = done.direction == Direction::GoalFromLap;
        // the main list's own step, computed as the calculator computes it
        step_ = forward ? LapStep(done.lap, done.LapKm)
                        : LossAbsorbingStep(done.goal, done.loss, done.distance);
        const double running = (done.result.finish - done.loss).days();
        // first half at p1, second at p2 = (1 + s/100) p1, the whole at running:
        // p1 D/2 + p2 D/2 = running, so p1 = 2 running / (D (2 + s/100))
        first_ = 2.0 * running / (done.distance * (2.0 + strategy / 100.0));
        second_ = first_ * (1.0 + strategy / 100.0);
        if (course_) {
            half_ = done.distance / 2.0;
            costHalf_ = CostTo(*course_, half_);
            whole_ = Weighted(done.distance, 1.0 + strategy / 100.0);
            wholeEven_ = CostTo(*course_, done.distance);
        }
    }

    // The even plan: the main list's clock summed over the whole 5 km steps below
    // km, plus the fraction of a step for the rest; the goal line at the distance.
    TDateTime Even(double km) const {
        const Calculation& d = done_;
        if (km >= d.distance) return d.result.finish;
        if (course_) return OnCourse(Cost(km), wholeEven_);
        const std::vector<Split>& splits = d.result.splits;
        const double whole = std::floor(km / 5.0);
        // held to the list's length first, so the count converts to an index in range (NaN -> 0)
        const std::size_t steps =
            whole > 0.0 ? static_cast<std::size_t>(std::min(whole, static_cast<double>(splits.size()))) : 0;
        const TDateTime base = steps == 0 ? d.loss : splits[steps - 1].clock;
        const double rest = km - 5.0 * static_cast<double>(steps);
        if (rest == 0.0) return base;  // a 5 km point: the main list's value itself
        const TDateTime at = base + TDateTime(step_.days() * rest / 5.0);
        // a place a hair before the finish never passes the (rounded) goal line
        if (d.result.finish >= d.loss && at > d.result.finish) return d.result.finish;
        return at;
    }

    // The planned time from the gun: the even plan, the two paces of the strategy, or
    // the pacing model's share of the running time.
    TDateTime Planned(double km) const {
        const Calculation& d = done_;
        if (!shares_.empty()) {
            if (km >= d.distance) return d.result.finish;
            return d.loss + TDateTime((d.result.finish - d.loss).days() * ShareAt(shares_, km, *pacing_, fade_));
        }
        if (pacing_) {
            if (km >= d.distance) return d.result.finish;
            // the arrival: the stops before this place are behind, its own is not
            const auto next = std::partition_point(stops_.begin(), stops_.end(),
                                                   [km](const Point& stop) { return stop.km + kSamePlaceKm < km; });
            const double stopped = stoppedTo_[static_cast<std::size_t>(next - stops_.begin())];
            return d.loss + TDateTime(moving_ * ShareWithFade(*pacing_, fade_, km) + stopped);
        }
        if (strategy_ == 0.0) return Even(km);
        if (km >= d.distance) return d.result.finish;
        if (course_) return OnCourse(Weighted(km, 1.0 + strategy_ / 100.0), whole_);
        const double half = d.distance / 2.0;
        if (km <= half) return d.loss + TDateTime(first_ * km);
        return d.loss + TDateTime(first_ * half + second_ * (km - half));
    }

    // The running time less the stops, days (typical only).
    double Moving() const { return moving_; }

private:
    // The cost-weighted length to km, kept for the next call: the planned and the even
    // time of a row are asked at the same place.
    double Cost(double km) const {
        if (km != costKm_) {
            costKm_ = km;
            cost_ = CostTo(*course_, km);
        }
        return cost_;
    }
    // The cost-weighted length to km with the second half weighed `second` times the first:
    // Σ c(g_k) len_k h_k over the steps before km and the part of km's step.
    double Weighted(double km, double second) const {
        const double to = Cost(km);
        return km <= half_ ? to : costHalf_ + second * (to - costHalf_);
    }
    // The running time shared out by weight: v is running / whole.
    TDateTime OnCourse(double weight, double whole) const {
        const Calculation& d = done_;
        const double running = (d.result.finish - d.loss).days();
        return d.loss + TDateTime(whole > 0.0 ? running * (weight / whole) : 0.0);
    }

    const Calculation& done_;
    double strategy_;
    const CourseProfile* course_;
    const std::vector<SharePoint>& shares_;
    std::vector<Point> stops_;           // by distance, each with its stop
    std::optional<PacingCurve> pacing_;  // typical, or past results between their points
    double stopped_ = 0.0;               // days, all the stops
    std::vector<double> stoppedTo_;      // days, the stops before each of stops_ (and all, last)
    double moving_ = 0.0;                // days, the running time less the stops
    double fade_ = 0.0;                  // the model's fade for the moving (or running) time
    double half_ = 0.0;
    double costHalf_ = 0.0;   // cost-weighted length to half-way
    double whole_ = 0.0;      // weighted with the strategy, to the finish
    double wholeEven_ = 0.0;  // without it
    mutable double costKm_ = -1.0;
    mutable double cost_ = 0.0;
    TDateTime step_;
    double first_ = 0.0;   // days per km, first half
    double second_ = 0.0;  // days per km, second half
};

// The places of the plan in order of distance, with the places that coincide merged.
std::vector<Point> Places(double distance, SplitEvery every, const std::vector<Point>& cutoffs,
                          const std::vector<Point>& stops) {
    std::vector<Point> points;
    if (distance > 0.0) {
        const double each = SplitKm(every);
        for (std::size_t k = 1; each > 0.0 && k <= kMaxPlanSplitRows; ++k) {
            const double km = static_cast<double>(k) * each;  // k × the length, never summed
            if (!(km < distance)) break;
            points.push_back({km, RowKind::Split, {}, {}, {}});
        }
        if (every != SplitEvery::CutoffsOnly) points.push_back({distance / 2.0, RowKind::Half, {}, {}, {}});
        points.insert(points.end(), cutoffs.begin(), cutoffs.end());
        points.insert(points.end(), stops.begin(), stops.end());
    }
    points.push_back({distance, RowKind::Finish, {}, {}, {}});
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.km < b.km; });

    std::vector<Point> merged;
    merged.reserve(points.size());
    for (const Point& p : points) {
        if (merged.empty() || p.km - merged.back().km > kSamePlaceKm) {
            merged.push_back(p);
            continue;
        }
        Point& into = merged.back();
        if (Rank(p.kind) > Rank(into.kind)) {
            into.kind = p.kind;
            into.km = p.km;  // the named place's own distance: the finish is the distance itself
        }
        // two cut-offs at one place: the earlier closing counts
        if (p.closesFromGun && (!into.closesFromGun || *p.closesFromGun < *into.closesFromGun)) {
            into.closesFromGun = p.closesFromGun;
            into.cutoffName = p.cutoffName;
        }
        if (p.stop) into.stop = p.stop;
    }
    return merged;
}

// The cut-offs that stand in the race as places of the plan, each closing counted from the
// gun; the others go to the plan's refusedCutoffs.
std::vector<Point> CutoffPoints(const std::vector<Cutoff>& all, double distance, RacePlan& plan) {
    std::vector<Point> cutoffs;
    for (const Cutoff& cutoff : all) {
        if (!CutoffFits(cutoff, distance)) {
            plan.refusedCutoffs.push_back(cutoff);
            continue;
        }
        cutoffs.push_back({CutoffKm(cutoff, distance), RowKind::Cutoff, ClosesFromGun(cutoff, plan.gun), {}, cutoff.name});
    }
    return cutoffs;
}

// The whole race under the table: net time, pace, speed, the finish from the gun and by the clock.
PlanSummary Summary(const Calculation& done, TDateTime gun) {
    const double distance = done.distance;
    PlanSummary sum;
    sum.loss = done.loss;
    sum.finishFromGun = done.result.finish;
    sum.net = done.result.finish - done.loss;
    sum.pacePerKm = distance > 0.0 ? TDateTime(sum.net.days() / distance) : TDateTime();
    const double hours = sum.net.days() * 24.0;
    sum.kmPerHour = hours > 0.0 && distance > 0.0 ? distance / hours : 0.0;
    sum.finishTimeOfDay = gun + done.result.finish;
    return sum;
}

}  // namespace

CourseSummary SummaryOf(const CourseProfile& course) {
    return {course.name,   course.measuredKm, course.scale,   course.Climb(), course.Descent(),
            course.lowest, course.highest,    course.gaps,    course.gapKm,   course.smoothM,
            course.usualClimb};
}

bool DiffersFromEven(const RacePlan& plan) { return plan.typical || plan.fromResults || plan.strategy != 0.0; }

bool HasStops(const RacePlan& plan) { return plan.stops; }

bool StrategyFits(double strategy) {
    if (!(strategy >= kStrategyMin && strategy <= kStrategyMax)) return false;
    const double steps = strategy / kStrategyStep;
    return steps == std::trunc(steps);
}

double FittedStrategy(double strategy) {
    if (std::isnan(strategy)) return 0.0;
    const double held = std::clamp(strategy, kStrategyMin, kStrategyMax);
    // round to the nearest step, ties to even: -2.25 -> -2.0, -2.3 -> -2.5
    const double fitted = RoundHalfEven(held / kStrategyStep) * kStrategyStep;
    return fitted == 0.0 ? 0.0 : fitted;  // no negative zero
}

RacePlan MakeRacePlan(const Calculation& done, const PlanSettings& settings, const CourseProfile* course) {
    // a course fitted to another distance (or never fitted) is not this race's
    if (course && (course->distanceKm != done.distance || course->elevation.size() < 2 || course->costTo.size() < 2)) {
        course = nullptr;
    }
    RacePlan plan;
    plan.distance = done.distance;
    plan.every = settings.every;
    plan.fromResults = !settings.shares.empty();
    // past results, where the plan has them, take the place of the other strategies
    plan.typical = settings.typical && !plan.fromResults;
    plan.strategy = plan.typical ? 0.0 : FittedStrategy(settings.strategy);
    plan.gun = Seconds(SecondsOfDay(settings.gun));  // time of day, whole seconds
    if (settings.date && ValidDate(*settings.date)) plan.date = settings.date;
    // no time to spread over the course: every pace would be zero or run backwards
    if (!((done.result.finish - done.loss).days() > 0.0)) {
        plan.refused = words::kPlanNoRunning;
        return plan;
    }

    const double distance = done.distance;
    const std::vector<Point> cutoffs = CutoffPoints(settings.cutoffs, distance, plan);

    std::vector<AidStation> stations;
    for (const AidStation& station : settings.aidStations) {
        if (AidStationFits(station, distance)) stations.push_back(station);
        else plan.refusedAidStations.push_back(station);
    }
    const std::vector<Point> stops = plan.typical ? Stops(stations, cutoffs, distance) : std::vector<Point>();
    const Curve curve(done, plan.strategy, plan.typical, course, settings.shares, stops);
    if (plan.typical && !(curve.Moving() > 0.0)) {
        plan.refused = words::kPlanStopsTooLong;
        return plan;
    }
    const std::vector<Point> places = Places(distance, settings.every, cutoffs, stops);
    plan.rows.reserve(places.size());

    double previousKm = 0.0;
    TDateTime previousTime = done.loss;  // running starts at the start line
    std::int64_t previousShown = 0;      // the segment of the first row counts from the gun
    CourseSpot previousSpot;             // the start line: nothing climbed yet
    for (const Point& place : places) {
        PlanRow row;
        row.kind = place.kind;
        row.km = place.km;
        row.fromGun = curve.Planned(place.km);
        const std::int64_t shown = ShownSeconds(row.fromGun);
        row.segment = Seconds(shown - previousShown);
        const double length = place.km - previousKm;
        row.pacePerKm = length > 0.0 ? TDateTime((row.fromGun - previousTime).days() / length) : TDateTime();
        row.timeOfDay = plan.gun + row.fromGun;
        if (place.closesFromGun) {
            const TDateTime closes = *place.closesFromGun;
            row.closesFromGun = closes;
            row.cutoffName = place.cutoffName;
            row.margin = closes - Seconds(shown);
            row.late = ShownSeconds(closes) < shown;
            const TDateTime open = closes - done.loss;  // what is left once over the start line
            if (open.days() > 0.0 && place.km > 0.0) {
                // round to the millisecond, then cut to the second: running it makes the cut-off
                row.requiredPace = Seconds(ShownSeconds(TDateTime(open.days() / place.km)));
            }
        }
        if (DiffersFromEven(plan)) row.evenFromGun = curve.Even(place.km);
        if (place.stop && place.stop->days() > 0.0) {  // a stop of no time is no stop
            row.stop = *place.stop;
            row.departsFromGun = row.fromGun + *place.stop;
            plan.stops = true;
        }
        if (course) {
            const CourseSpot spot = SpotAt(*course, place.km);
            row.elevation = spot.elevation;
            row.climb = spot.climb - previousSpot.climb;
            row.descent = spot.descent - previousSpot.descent;
            previousSpot = spot;
        }
        plan.rows.push_back(row);
        previousKm = place.km;
        previousTime = row.departsFromGun ? *row.departsFromGun : row.fromGun;  // the next pace runs from the departure
        previousShown = shown;
    }

    plan.summary = Summary(done, plan.gun);
    if (course) {
        plan.course = SummaryOf(*course);
    }
    return plan;
}

}  // namespace kelmira
