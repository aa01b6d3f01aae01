// A plan's times as shares of the running time at places along the race: between two
// places the share grows by the course's even weights (the cost-weighted length of
// course.h, or the distance itself without a course). The one place the plan from past
// results spreads time between its split points, so that a pacing model can take it over.
#pragma once

#include <vector>

#include "core/course.h"

namespace kelmira {

// The share of the running time that is run by km from the start line.
struct SharePoint {
    double km = 0.0;
    double share = 0.0;
    friend bool operator==(const SharePoint&, const SharePoint&) = default;
};

// The even weight of the race from the start line to km: CostTo on a course, km without.
double EvenWeightTo(double km, const CourseProfile* course);

// The share at km from points in order of distance, strictly inside (0, distance), with
// 0 at the start and 1 at the finish. Points {21.0975: 0.48} on 42.195 km, no course:
// 10.54875 -> 0.24, 31.64625 -> 0.74.
double ShareAt(const std::vector<SharePoint>& points, double km, double distanceKm, const CourseProfile* course);

}  // namespace kelmira
