#include "core/pacing_model.h"

#include <algorithm>
#include <cmath>

namespace kelmira {

namespace {

constexpr double kThreeHoursS = 3.0 * 3600.0;

// How many kPacingStepKm steps cover the distance; a last step shorter than a
// millimetre is no step of its own (0.3 km / 0.1 km is 2.9999999999999996).
std::size_t StepCount(double distanceKm) {
    const double steps = std::ceil(distanceKm / kPacingStepKm - 1e-6);
    if (!(steps >= 1.0) || steps > static_cast<double>(kMaxPacingSteps)) return 0;
    return static_cast<std::size_t>(steps);  // 1..kMaxPacingSteps: in range
}

}  // namespace

double TrailCost(const PacingParams& p, double g) {
    const double cost = g >= 0.0 ? 1.0 + p.hike * g : 1.0 + p.descentGain * g + p.steepDescent * g * g;
    return std::max(cost, kMinTrailCost);
}

bool IsTrailEffort(const PacingParams& params, const CourseProfile& course) {
    return course.distanceKm > 0.0 && course.Climb() / course.distanceKm >= params.trailClimbPerKm;
}

double FadeFor(const PacingParams& p, double seconds) {
    if (!(seconds > 0.0)) return std::clamp(p.fadeAt3h, kMinFade, kMaxFade);
    const double fade = p.fadeAt3h + p.fadePerDoubling * std::log2(seconds / kThreeHoursS);
    return std::clamp(fade, kMinFade, kMaxFade);
}

PacingCurve MakePacingCurve(double distanceKm, const CourseProfile* course, const PacingParams& params) {
    PacingCurve curve;
    curve.distanceKm = distanceKm;
    curve.params = params;
    const std::size_t steps = StepCount(distanceKm);
    if (steps == 0) return curve;
    if (course && (course->distanceKm != distanceKm || course->elevation.size() < 2)) course = nullptr;
    curve.trail = course && IsTrailEffort(params, *course);

    curve.costTo.assign(steps + 1, 0.0);
    curve.fadeTo.assign(steps + 1, 0.0);
    const double k1 = params.fadeShape + 1.0;
    // the course's samples lie kSampleM apart, the last at the distance: a step of
    // kPacingStepKm spans perStep of them
    const std::size_t perStep = static_cast<std::size_t>(kPacingStepKm * 1000.0 / kSampleM + 0.5);
    const std::size_t lastSample = course ? course->elevation.size() - 1 : 0;
    double fromKm = 0.0;
    double fromPower = 0.0;  // (fromKm / distance)^(k+1)
    for (std::size_t s = 0; s < steps; ++s) {
        const double toKm = s + 1 == steps ? distanceKm : static_cast<double>(s + 1) * kPacingStepKm;
        const double length = toKm - fromKm;
        double cost = 1.0;
        if (course && length > 0.0) {
            const std::vector<double>& e = course->elevation;
            const double rise = e[std::min((s + 1) * perStep, lastSample)] - e[std::min(s * perStep, lastSample)];
            const double grade = std::clamp(0.1 * rise / length, -kMaxGrade, kMaxGrade);  // m per km -> per cent
            cost = curve.trail ? TrailCost(params, grade) : GradeCost(grade);
        }
        // x^k integrated exactly over the step: D (b^(k+1) - a^(k+1)) / (k+1)
        const double toPower = std::pow(toKm / distanceKm, k1);
        curve.costTo[s + 1] = curve.costTo[s] + cost * length;
        curve.fadeTo[s + 1] = curve.fadeTo[s] + cost * distanceKm * (toPower - fromPower) / k1;
        fromKm = toKm;
        fromPower = toPower;
    }
    return curve;
}

double ShareAt(const PacingCurve& curve, double seconds, double km) {
    const double distance = curve.distanceKm;
    if (!(km > 0.0)) return 0.0;
    if (!(km < distance)) return 1.0;  // and a race of no length (or NaN) is over at its start
    if (curve.costTo.size() < 2) return km / distance;
    const std::size_t steps = curve.costTo.size() - 1;
    const double whole = std::floor(km / kPacingStepKm);
    // below steps, so the index is in range (km < distance)
    const std::size_t s = std::min(static_cast<std::size_t>(std::min(whole, static_cast<double>(steps - 1))), steps - 1);
    const double from = static_cast<double>(s) * kPacingStepKm;
    const double to = std::min(from + kPacingStepKm, distance);
    const double part = to > from ? std::clamp((km - from) / (to - from), 0.0, 1.0) : 1.0;
    const auto at = [s, part](const std::vector<double>& v) { return v[s] + (v[s + 1] - v[s]) * part; };
    const double fade = FadeFor(curve.params, seconds);
    const double all = curve.costTo.back() + fade * curve.fadeTo.back();
    if (!(all > 0.0)) return km / distance;
    return std::clamp((at(curve.costTo) + fade * at(curve.fadeTo)) / all, 0.0, 1.0);
}

std::vector<double> SharesAt(const PacingCurve& curve, double seconds, const std::vector<double>& kms) {
    std::vector<double> shares;
    shares.reserve(kms.size());
    for (double km : kms) shares.push_back(ShareAt(curve, seconds, km));
    return shares;
}

}  // namespace kelmira
