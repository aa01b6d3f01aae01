#include "core/share_curve.h"

#include <algorithm>

namespace kelmira {

double ShareAt(const std::vector<SharePoint>& points, double km, const PacingCurve& curve, double fade) {
    const double distance = curve.distanceKm;
    if (!(km > 0.0)) return 0.0;
    if (!(km < distance)) return 1.0;
    const auto after = std::upper_bound(points.begin(), points.end(), km,
                                        [](double at, const SharePoint& p) { return at < p.km; });
    const SharePoint from = after == points.begin() ? SharePoint{0.0, 0.0} : *(after - 1);
    const SharePoint to = after == points.end() ? SharePoint{distance, 1.0} : *after;
    if (km == from.km) return from.share;
    const double s0 = ShareWithFade(curve, fade, from.km);
    const double span = ShareWithFade(curve, fade, to.km) - s0;
    // a span the model gives no time (it cannot on a race of any length) goes by distance
    const double part = span > 0.0 ? (ShareWithFade(curve, fade, km) - s0) / span : (km - from.km) / (to.km - from.km);
    return from.share + (to.share - from.share) * std::clamp(part, 0.0, 1.0);
}

}  // namespace kelmira
