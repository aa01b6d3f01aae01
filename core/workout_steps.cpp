#include "core/workout_steps.h"

#include <cmath>

namespace kelmira {

std::vector<WorkoutStep> PlanSteps(const RacePlan& plan) {
    std::vector<WorkoutStep> steps;
    steps.reserve(plan.rows.size());
    double fromKm = 0.0;
    for (std::size_t k = 0; k < plan.rows.size(); ++k) {
        const PlanRow& row = plan.rows[k];
        const double metres = (row.km - fromKm) * 1000.0;
        const double secondsPerKm = row.pacePerKm.days() * kSecondsPerDay;
        steps.push_back({metres, secondsPerKm * metres / 1000.0, k});
        fromKm = row.km;
    }
    return steps;
}

std::vector<WorkoutStep> MergedSteps(std::vector<WorkoutStep> steps, std::size_t limit) {
    if (limit == 0) limit = 1;
    // A pair at a time: plans hold at most some ten thousand rows, so the count squared
    // over the merges stays within a fraction of a second, and the rule stays plain.
    while (steps.size() > limit) {
        std::size_t best = 0;
        double nearest = INFINITY;
        for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
            const double apart = std::fabs(steps[i].SecondsPerKm() - steps[i + 1].SecondsPerKm());
            if (apart < nearest) {
                nearest = apart;
                best = i;
            }
        }
        WorkoutStep& into = steps[best];
        const WorkoutStep& next = steps[best + 1];
        into.metres += next.metres;
        into.seconds += next.seconds;
        into.lastRow = next.lastRow;
        steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(best) + 1);
    }
    return steps;
}

}  // namespace kelmira
