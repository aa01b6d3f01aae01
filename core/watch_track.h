// What a watch is given of a race: the course's track with the plan's time at every
// point, counted from the gun in whole seconds as the plan shows them, a point at every
// row of the plan, and the places it names on the way (cut-offs, aid stations, the
// finish). Where the plan stops, the track holds the place twice: at the arrival and at
// the departure, so that a watch's virtual partner stands there for the stop. The FIT
// course and the timed GPX are both written from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/aid_station.h"
#include "core/course.h"
#include "core/race_plan.h"

namespace kelmira {

// One point of the timed track. metres and fromGun never fall along the track; a stop
// is two points at one place, the arrival then the departure.
struct TimedPoint {
    double lat = 0.0;
    double lon = 0.0;
    std::optional<double> elevation;
    double metres = 0.0;       // of the race distance, from the start line
    std::int64_t fromGun = 0;  // whole seconds, as the plan shows them
    bool row = false;          // a row of the plan lies here: never thinned away
};

// A place the watch names as it comes up.
enum class MarkKind { Cutoff, AidStation, Finish };
struct TrackMark {
    MarkKind kind = MarkKind::Cutoff;
    std::string name;       // 「第3関門 県庁前」, 「エイド 33.3km」, 「ゴール」, whole (a FIT field cuts it)
    std::size_t point = 0;  // the point of the track it lies at (the arrival, where the plan stops)
};

struct TimedTrack {
    std::vector<TimedPoint> points;  // the start line first, the finish last
    std::vector<TrackMark> marks;    // by distance
    std::size_t thinnedFrom = 0;     // how many points there were before thinning; 0 when not thinned
};

// The name of the row's cut-off, the number-th from the start line: its number and its
// place's name, or its distance where it has no name. (3, 県庁前 at 15 km) -> 「第3関門 県庁前」;
// (3, unnamed at 15 km) -> 「第3関門 15km」.
std::string CutoffMarkName(int number, const PlanRow& row);

// The name of an aid station with no cut-off at its place: 33.3 -> 「エイド 33.3km」.
std::string AidMarkName(double km);

// The plan's time from the gun at a place (km from the start line), between the rows
// either side as the plan spreads it: by the course's cost-weighted length on a course,
// by the distance without one, from the previous row's departure where the plan stops
// there. At a row's place, the row's own time (the arrival).
TDateTime PlanTimeAt(const RacePlan& plan, const CourseProfile* profile, double km);

// The track of the course the plan was made on (profile fitted from course), every
// point timed, a point added at each row's and aid station's place that no point of the
// course lies at, and a second point at the departure of each stop (CarriesStop).
// Marked, one mark a place: at the finish; at each cut-off (CutoffMarkName, numbered from
// the start line), as an aid station where the runner stops there too (an aid station at
// its place, or any cut-off under 実績型, where each is a stop) and as a cut-off where not;
// at each other aid station of those that stand in the race (AidStationFits), by
// AidMarkName. An aid station between the rows gets the time the plan passes it.
// Elevation is the file's own, else the profile's. None when the plan has no rows.
std::optional<TimedTrack> TimeTrack(const RacePlan& plan, const Course& course, const CourseProfile& profile,
                                    const std::vector<AidStation>& aidStations = {});

// The track with at most `limit` points (ThinTrack): the rows and marks stay where they are.
TimedTrack ThinnedTrack(TimedTrack track, std::size_t limit);

}  // namespace kelmira
