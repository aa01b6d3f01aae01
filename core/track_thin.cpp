#include "core/track_thin.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <tuple>

#include "core/course.h"

namespace kelmira {

namespace {

struct Xyz {
    double x = 0.0, y = 0.0, z = 0.0;
};

// Metres in a plane on the track's mean latitude: near enough for the shape of a course
// (a few hundred km across at most), and elevation as the third axis.
std::vector<Xyz> Plane(const std::vector<ThinPoint>& points) {
    double meanLat = 0.0;
    for (const ThinPoint& p : points) meanLat += p.lat;
    meanLat /= static_cast<double>(points.size());
    const double perDegree = kEarthRadiusM * std::numbers::pi / 180.0;
    const double east = perDegree * std::cos(meanLat * std::numbers::pi / 180.0);
    std::vector<Xyz> plane;
    plane.reserve(points.size());
    for (const ThinPoint& p : points) plane.push_back({p.lon * east, p.lat * perDegree, p.elevation});
    return plane;
}

// The distance of p from the segment a-b.
double FromSegment(const Xyz& p, const Xyz& a, const Xyz& b) {
    const Xyz ab{b.x - a.x, b.y - a.y, b.z - a.z};
    const Xyz ap{p.x - a.x, p.y - a.y, p.z - a.z};
    const double length2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    const double t = length2 > 0.0 ? std::clamp((ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / length2, 0.0, 1.0) : 0.0;
    const Xyz d{ap.x - t * ab.x, ap.y - t * ab.y, ap.z - t * ab.z};
    const double distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return std::isnan(distance) ? 0.0 : distance;
}

// Points this close to the line between their neighbours kept lie on it: a micrometre.
constexpr double kStraightM = 1e-6;

}  // namespace

std::vector<std::size_t> ThinTrack(const std::vector<ThinPoint>& points, std::size_t limit) {
    const std::size_t n = points.size();
    std::vector<std::size_t> kept(n);
    std::iota(kept.begin(), kept.end(), std::size_t{0});
    if (n <= limit || n < 3) return kept;

    constexpr double kMust = std::numeric_limits<double>::infinity();
    std::vector<double> rank(n, -1.0);  // the tolerance below which a point is kept
    std::vector<std::size_t> anchors;
    for (std::size_t i = 0; i < n; ++i) {
        if (i == 0 || i + 1 == n || points[i].keep) {
            rank[i] = kMust;
            anchors.push_back(i);
        }
    }
    const std::vector<Xyz> plane = Plane(points);
    std::vector<std::tuple<std::size_t, std::size_t, double>> spans;  // from, to, the rank that split them
    for (std::size_t k = 1; k < anchors.size(); ++k) spans.emplace_back(anchors[k - 1], anchors[k], kMust);
    while (!spans.empty()) {
        const auto [from, to, cap] = spans.back();
        spans.pop_back();
        if (to - from < 2) continue;
        std::size_t farthest = from + 1;
        double most = -1.0;
        for (std::size_t i = from + 1; i < to; ++i) {
            const double d = FromSegment(plane[i], plane[from], plane[to]);
            if (d > most) {
                most = d;
                farthest = i;
            }
        }
        if (!(most > kStraightM)) {
            // a straight stretch: none of its points shapes the track, and splitting it one
            // point at a time would take the square of its length
            for (std::size_t i = from + 1; i < to; ++i) rank[i] = 0.0;
            continue;
        }
        rank[farthest] = std::min(most, cap);
        spans.emplace_back(from, farthest, rank[farthest]);
        spans.emplace_back(farthest, to, rank[farthest]);
    }

    // the most shaping first; of equals, the earlier
    std::stable_sort(kept.begin(), kept.end(), [&rank](std::size_t a, std::size_t b) { return rank[a] > rank[b]; });
    kept.resize(std::max(limit, anchors.size()));
    std::sort(kept.begin(), kept.end());
    return kept;
}

}  // namespace kelmira
