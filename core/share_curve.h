// A plan's times as shares of the running time at places along the race: exact at the
// split points of past results, and between two of them (or the start and the finish)
// spread as the pacing model spreads that running time over the course (pacing_model.h),
// so that the fade and the grades shape the rows between the points.
#pragma once

#include <vector>

#include "core/pacing_model.h"

namespace kelmira {

// The share of the running time that is run by km from the start line.
struct SharePoint {
    double km = 0.0;
    double share = 0.0;
    friend bool operator==(const SharePoint&, const SharePoint&) = default;
};

// The share at km from points in order of distance, strictly inside (0, the curve's
// distance), with 0 at the start and 1 at the finish; between two points the pacing
// curve's own shares at the fade (FadeFor of the running time) scaled to fit them.
// Points {21.0975: 0.48} on a flat 42.195 km curve with no fade: 10.54875 -> 0.24,
// 31.64625 -> 0.74; with a fade the first half's places come a little earlier.
double ShareAt(const std::vector<SharePoint>& points, double km, const PacingCurve& curve, double fade);

}  // namespace kelmira
