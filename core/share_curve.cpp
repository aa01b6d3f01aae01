#include "core/share_curve.h"

#include <algorithm>

namespace kelmira {

double EvenWeightTo(double km, const CourseProfile* course) { return course ? CostTo(*course, km) : km; }

double ShareAt(const std::vector<SharePoint>& points, double km, double distanceKm, const CourseProfile* course) {
    if (!(km > 0.0)) return 0.0;
    if (!(km < distanceKm)) return 1.0;
    const auto after = std::upper_bound(points.begin(), points.end(), km,
                                        [](double at, const SharePoint& p) { return at < p.km; });
    const SharePoint from = after == points.begin() ? SharePoint{0.0, 0.0} : *(after - 1);
    const SharePoint to = after == points.end() ? SharePoint{distanceKm, 1.0} : *after;
    if (km == from.km) return from.share;
    const double w0 = EvenWeightTo(from.km, course);
    const double span = EvenWeightTo(to.km, course) - w0;
    const double part = span > 0.0 ? (EvenWeightTo(km, course) - w0) / span : (km - from.km) / (to.km - from.km);
    return from.share + (to.share - from.share) * std::clamp(part, 0.0, 1.0);
}

}  // namespace kelmira
