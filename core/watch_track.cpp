#include "core/watch_track.h"

#include <algorithm>
#include <cmath>

#include "core/cutoff.h"
#include "core/distance_text.h"
#include "core/track_thin.h"
#include "core/watch_words.h"

namespace kelmira {

namespace {

// Two places closer than this are one: a course point 2 cm from a row's place is the row's.
constexpr double kSamePointM = 0.05;

double Between(double a, double b, double part) { return a + (b - a) * part; }

// A place the track is pinned at: a row of the plan, or an aid station between the rows.
struct Pin {
    double metres = 0.0;
    std::int64_t arrives = 0;               // whole seconds from the gun
    std::optional<std::int64_t> departs;    // where the plan stops
    std::optional<TrackMark> mark;
};

bool SamePlace(double a, double b) { return std::fabs(a - b) <= kSamePlaceKm; }

// The aid stations that stand in the race, one a place, by distance.
std::vector<double> AidPlaces(const std::vector<AidStation>& stations, double distance) {
    std::vector<double> km;
    for (const AidStation& station : stations) {
        if (AidStationFits(station, distance)) km.push_back(station.km);
    }
    std::sort(km.begin(), km.end());
    km.erase(std::unique(km.begin(), km.end(), SamePlace), km.end());
    return km;
}

// The places the track is pinned at, by distance: every row, with the mark it carries,
// and each aid station no row lies at.
std::vector<Pin> Pins(const RacePlan& plan, const CourseProfile& profile, const std::vector<AidStation>& stations) {
    const std::vector<double> aid = AidPlaces(stations, plan.distance);
    const auto aidAt = [&aid](double km) {
        const auto at = std::lower_bound(aid.begin(), aid.end(), km - kSamePlaceKm);
        return at != aid.end() && SamePlace(*at, km);
    };
    std::vector<Pin> pins;
    pins.reserve(plan.rows.size() + aid.size());
    int cutoffs = 0;
    for (const PlanRow& row : plan.rows) {
        Pin pin{row.km * 1000.0, ShownSeconds(row.fromGun), std::nullopt, std::nullopt};
        if (CarriesStop(row)) pin.departs = ShownSeconds(*row.departsFromGun);
        if (row.kind == RowKind::Finish) {
            pin.mark = TrackMark{MarkKind::Finish, watch_words::kFinish, 0};
        } else if (CarriesCutoff(row)) {
            // one mark a place: the cut-off's name, which says more, and an aid station's
            // kind where the runner stops there, so that the watch shows it as one
            const bool stops = plan.typical || aidAt(row.km);
            pin.mark = TrackMark{stops ? MarkKind::AidStation : MarkKind::Cutoff, CutoffMarkName(++cutoffs, row), 0};
        } else if (aidAt(row.km)) {
            pin.mark = TrackMark{MarkKind::AidStation, AidMarkName(row.km), 0};
        }
        pins.push_back(std::move(pin));
    }
    for (const double km : aid) {
        const bool onRow = std::any_of(plan.rows.begin(), plan.rows.end(), [km](const PlanRow& row) {
            return SamePlace(row.km, km);
        });
        if (onRow) continue;
        pins.push_back({km * 1000.0, ShownSeconds(PlanTimeAt(plan, &profile, km)), std::nullopt,
                        TrackMark{MarkKind::AidStation, AidMarkName(km), 0}});
    }
    std::stable_sort(pins.begin(), pins.end(), [](const Pin& a, const Pin& b) { return a.metres < b.metres; });
    return pins;
}

}  // namespace

std::string CutoffMarkName(int number, const PlanRow& row) {
    const std::string head = watch_words::kCutoffHead + std::to_string(number) + watch_words::kCutoffTail;
    // the place's own name tells the runner more than its distance, which the watch shows beside it
    return head + (row.cutoffName.empty() ? KmText(row.km) + watch_words::kKm : row.cutoffName);
}

std::string AidMarkName(double km) { return watch_words::kAidHead + KmText(km) + watch_words::kKm; }

TDateTime PlanTimeAt(const RacePlan& plan, const CourseProfile* profile, double km) {
    const std::vector<PlanRow>& rows = plan.rows;
    if (rows.empty()) return TDateTime();
    // the first row at or beyond km; before it the previous row, or the start line
    const auto next = std::lower_bound(rows.begin(), rows.end(), km, [](const PlanRow& row, double at) {
        return row.km < at;
    });
    if (next == rows.end()) return rows.back().fromGun;
    const double fromKm = next == rows.begin() ? 0.0 : std::prev(next)->km;
    // the runner leaves a stop at its departure
    const auto leaves = [](const PlanRow& row) { return row.departsFromGun ? *row.departsFromGun : row.fromGun; };
    const TDateTime from = next == rows.begin() ? plan.summary.loss : leaves(*std::prev(next));
    if (!(km > fromKm)) return from;
    const auto weight = [profile](double at) { return profile ? CostTo(*profile, at) : at; };
    const double span = weight(next->km) - weight(fromKm);
    const double part = span > 0.0 ? std::clamp((weight(km) - weight(fromKm)) / span, 0.0, 1.0) : 1.0;
    return from + TDateTime((next->fromGun - from).days() * part);
}

std::optional<TimedTrack> TimeTrack(const RacePlan& plan, const Course& course, const CourseProfile& profile,
                                    const std::vector<AidStation>& aidStations) {
    if (plan.rows.empty() || course.points.size() < 2) return std::nullopt;
    const std::vector<double> along = AlongCourseM(course);
    const double total = plan.distance * 1000.0;
    const auto metresOf = [&](std::size_t i) {
        return i + 1 == along.size() ? total : std::min(along[i] * profile.scale, total);
    };
    const auto elevationAt = [&](std::optional<double> own, double metres) {
        return own ? *own : ElevationAt(profile, metres / 1000.0);
    };
    const auto shown = [](TDateTime t) { return ShownSeconds(t); };

    TimedTrack track;
    const std::vector<Pin> pins = Pins(plan, profile, aidStations);
    track.points.reserve(course.points.size() + 2 * pins.size());
    std::size_t i = 0;  // the next course point
    const auto addCourse = [&](std::size_t k) {
        const CoursePoint& p = course.points[k];
        const double metres = metresOf(k);
        track.points.push_back({p.lat, p.lon, elevationAt(p.elevation, metres), metres,
                                shown(PlanTimeAt(plan, &profile, metres / 1000.0)), false});
    };
    addCourse(i++);
    for (const Pin& pin : pins) {
        const double at = pin.metres;
        while (i < course.points.size() && metresOf(i) < at - kSamePointM) addCourse(i++);
        if (i < course.points.size() && metresOf(i) <= at + kSamePointM) {
            addCourse(i++);  // a point of the course lies at the row's place
        } else {
            // between the last point added and the next course point
            const TimedPoint& before = track.points.back();
            const CoursePoint& after = course.points[std::min(i, course.points.size() - 1)];
            const double afterM = metresOf(std::min(i, course.points.size() - 1));
            const double part = afterM > before.metres ? std::clamp((at - before.metres) / (afterM - before.metres), 0.0, 1.0) : 1.0;
            const std::optional<double> own =
                before.elevation && after.elevation ? std::optional(Between(*before.elevation, *after.elevation, part))
                                                    : std::nullopt;
            track.points.push_back({Between(before.lat, after.lat, part), Between(before.lon, after.lon, part),
                                    elevationAt(own, at), at, 0, false});
        }
        TimedPoint& here = track.points.back();
        here.metres = at;
        here.fromGun = pin.arrives;
        here.row = true;
        if (pin.mark) {
            track.marks.push_back(*pin.mark);
            track.marks.back().point = track.points.size() - 1;
        }
        // a second course point at the same place is the pin's too: after it, it would run back
        while (i < course.points.size() && metresOf(i) <= at + kSamePointM) ++i;
        if (pin.departs) {
            // the virtual partner waits at the place: the same point again, at the departure
            TimedPoint departure = track.points.back();
            departure.fromGun = *pin.departs;
            track.points.push_back(departure);
        }
    }
    // the start line never moves either
    track.points.front().row = true;
    return track;
}

TimedTrack ThinnedTrack(TimedTrack track, std::size_t limit) {
    if (track.points.size() <= limit) return track;
    std::vector<ThinPoint> thin;
    thin.reserve(track.points.size());
    for (const TimedPoint& p : track.points) thin.push_back({p.lat, p.lon, p.elevation.value_or(0.0), p.row});
    for (const TrackMark& m : track.marks) thin[m.point].keep = true;
    const std::vector<std::size_t> kept = ThinTrack(thin, limit);

    TimedTrack thinned;
    thinned.thinnedFrom = track.points.size();
    thinned.points.reserve(kept.size());
    std::vector<std::size_t> newIndex(track.points.size(), 0);
    for (const std::size_t k : kept) {
        newIndex[k] = thinned.points.size();
        thinned.points.push_back(track.points[k]);
    }
    thinned.marks = std::move(track.marks);
    for (TrackMark& m : thinned.marks) m.point = newIndex[m.point];
    return thinned;
}

}  // namespace kelmira
