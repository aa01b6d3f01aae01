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

inline double Trail(const PacingParams& p, double g) {
    const double cost = g >= 0.0 ? 1.0 + p.hike * g : 1.0 + p.descentGain * g + p.steepDescent * g * g;
    return std::max(cost, kMinTrailCost);
}

}  // namespace

double TrailCost(const PacingParams& p, double g) { return Trail(p, g); }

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
    const std::size_t perNode = static_cast<std::size_t>(kPacingNodeKm / kPacingStepKm + 0.5);
    const double scale = distanceKm / k1;

    // the cost-weighted length: the course's own road steps, or the steps costed here
    const bool roadSteps = course && !curve.trail && course->costTo.size() == steps + 1;
    if (roadSteps) {
        curve.costTo = course->costTo;
    } else {
        // the course's samples lie kSampleM apart, the last at the distance: a step of
        // kPacingStepKm spans perStep of them
        const std::size_t perStep = static_cast<std::size_t>(kPacingStepKm * 1000.0 / kSampleM + 0.5);
        const std::size_t lastSample = course ? course->elevation.size() - 1 : 0;
        const auto costSteps = [&](auto costOf) {
            const auto weight = [&](std::size_t s, double length) {
                if (!course || !(length > 0.0)) return length;
                const std::vector<double>& e = course->elevation;
                const double rise = e[std::min((s + 1) * perStep, lastSample)] - e[std::min(s * perStep, lastSample)];
                const double grade = 0.1 * rise / length;  // m per km -> per cent
                return costOf(std::clamp(grade, -kMaxGrade, kMaxGrade)) * length;
            };
            // the whole steps of kPacingStepKm, whose samples all lie within the course and
            // whose grade is the rise in metres itself; then the last step, to the distance
            const std::size_t whole = steps - 1;
            double* to = curve.costTo.data();
            double sum = 0.0;  // in a register: the running sum is the loop's one chain
            if (course && whole * perStep > lastSample) {
                // fewer samples than the distance has (a profile not fitted by FitCourse):
                // each step held to the samples there are
                for (std::size_t s = 0; s < whole; ++s) to[s + 1] = sum += weight(s, kPacingStepKm);
            } else if (course) {
                const double* e = course->elevation.data();
                for (std::size_t s = 0; s < whole; ++s) {
                    const double grade = std::clamp(e[(s + 1) * perStep] - e[s * perStep], -kMaxGrade, kMaxGrade);
                    sum += costOf(grade) * kPacingStepKm;
                    to[s + 1] = sum;
                }
            } else {
                for (std::size_t s = 0; s < whole; ++s) to[s + 1] = sum += kPacingStepKm;
            }
            curve.costTo[steps] = curve.costTo[whole] + weight(whole, distanceKm - static_cast<double>(whole) * kPacingStepKm);
        };
        static_assert(kPacingStepKm * 1000.0 == kGradeStepM, "a whole step's grade in per cent is its rise in metres");
        if (curve.trail) costSteps([&params](double g) { return Trail(params, g); });
        else costSteps([](double g) { return GradeCost(g); });
    }
    // Σ c len x^k: over a step, c D (b^(k+1) - a^(k+1)) / (k+1), the power worked out at
    // every kPacingNodeKm and read linearly between (a power a node instead of one a step
    // keeps the curve within twice the cost of the course plan): within a node,
    // b^(k+1) - a^(k+1) is the node's slope times the step's length
    double fromPower = 0.0;
    double sum = 0.0;  // in a register, as above
    const double* cost = curve.costTo.data();
    double* fade = curve.fadeTo.data();
    for (std::size_t j = 0, s = 0; s < steps; ++j) {
        const double from = static_cast<double>(j) * kPacingNodeKm;
        const double to = std::min(from + kPacingNodeKm, distanceKm);
        const double toPower = to >= distanceKm ? 1.0 : std::pow(to / distanceKm, k1);
        const double perWeight = to > from ? scale * (toPower - fromPower) / (to - from) : 0.0;
        for (const std::size_t end = std::min(s + perNode, steps); s < end; ++s) {
            sum += (cost[s + 1] - cost[s]) * perWeight;
            fade[s + 1] = sum;
        }
        fromPower = toPower;
    }
    return curve;
}

double ShareAt(const PacingCurve& curve, double seconds, double km) {
    return ShareWithFade(curve, FadeFor(curve.params, seconds), km);
}

double ShareWithFade(const PacingCurve& curve, double fade, double km) {
    const double distance = curve.distanceKm;
    if (!(km > 0.0)) return 0.0;
    if (!(km < distance)) return 1.0;  // and a race of no length (or NaN) is over at its start
    if (curve.costTo.size() < 2) return km / distance;
    const std::size_t steps = curve.costTo.size() - 1;
    // km * 10 for km / 0.1: on a step's boundary either step gives the same share
    const double whole = std::floor(km * (1.0 / kPacingStepKm));
    // below steps, so the index is in range (km < distance)
    const std::size_t s = std::min(static_cast<std::size_t>(std::min(whole, static_cast<double>(steps - 1))), steps - 1);
    const double from = static_cast<double>(s) * kPacingStepKm;
    const double part = s + 1 < steps ? std::clamp((km - from) * (1.0 / kPacingStepKm), 0.0, 1.0)
                                      : std::clamp((km - from) / (distance - from), 0.0, 1.0);
    const auto at = [s, part](const std::vector<double>& v) { return v[s] + (v[s + 1] - v[s]) * part; };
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
