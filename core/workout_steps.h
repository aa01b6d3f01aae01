// The steps of a FIT workout: one a segment of the plan (from one row to the next), with
// its distance and running time, and, where a plan has more segments than a watch takes
// as steps, neighbouring segments of the nearest paces merged until it fits. A merged
// step keeps the time of its segments, so its pace is their distance-weighted pace.
#pragma once

#include <cstddef>
#include <vector>

#include "core/race_plan.h"

namespace kelmira {

// The steps a workout holds at most: most watches take 50 steps a workout (and the
// watch makers' planners build no more), and a race of 1 km splits has hundreds.
inline constexpr std::size_t kMaxWorkoutSteps = 50;

struct WorkoutStep {
    double metres = 0.0;
    double seconds = 0.0;     // the running time of the step's segments, as the plan paces them
    std::size_t lastRow = 0;  // the row the step ends at, which names it

    double SecondsPerKm() const { return metres > 0.0 ? seconds * 1000.0 / metres : 0.0; }
};

// One step a row of the plan: the segment since the previous row (the start line for the
// first), its time the row's pace over it.
std::vector<WorkoutStep> PlanSteps(const RacePlan& plan);

// The steps with at most `limit` of them: while there are more, the two neighbours whose
// paces differ least (the first such pair on a tie) become one. Steps of 1 km at
// 5:00, 5:00, 5:10, 6:40 with limit 3 -> 2 km at 5:00, 1 km at 5:10, 1 km at 6:40; with
// limit 2 -> 3 km at 5:03.3, 1 km at 6:40. A limit of 0 is taken as 1.
std::vector<WorkoutStep> MergedSteps(std::vector<WorkoutStep> steps, std::size_t limit);

}  // namespace kelmira
