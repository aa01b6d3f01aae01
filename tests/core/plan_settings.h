// The plan settings a test asks for, written out in one call: the split points, the
// strategy, the cut-offs and the gun (9:00 unless given).
#pragma once

#include <utility>
#include <vector>

#include "core/race_plan.h"

namespace kelmira::test {

inline PlanSettings Settings(SplitEvery every, double strategy = 0.0, std::vector<Cutoff> cutoffs = {},
                             TDateTime gun = EncodeTime(9, 0, 0, 0)) {
    PlanSettings s;
    s.gun = gun;
    s.every = every;
    s.strategy = strategy;
    s.cutoffs = std::move(cutoffs);
    return s;
}

}  // namespace kelmira::test
