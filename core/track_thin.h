// Thinning a track to the points a watch can hold: the points that must stay (the start,
// the finish, the course points) always stay, and of the rest those that shape the track
// most, by Douglas-Peucker between the points that stay. A kept point keeps its place
// and distance, so the distance along what is kept still only grows.
#pragma once

#include <cstddef>
#include <vector>

namespace kelmira {

// A point to thin: degrees, and metres of elevation (0 where none).
struct ThinPoint {
    double lat = 0.0;
    double lon = 0.0;
    double elevation = 0.0;
    bool keep = false;  // must stay
};

// The indices of the points kept, ascending: every point when there are no more than
// `limit`, else the first, the last, those marked keep, and as many of the others as fit
// in `limit`, in the order Douglas-Peucker adds them (the one farthest from the line
// between the points kept around it first; its distance held to that of the point whose
// split found it, so a smaller tolerance only ever adds points). When the points that
// must stay are more than `limit`, they are all kept and nothing else.
// A straight line of 100 points with a corner at 50, limit 3 -> {0, 50, 99}.
std::vector<std::size_t> ThinTrack(const std::vector<ThinPoint>& points, std::size_t limit);

}  // namespace kelmira
