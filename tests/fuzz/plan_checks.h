// What every fuzz target that makes a plan checks of it: a finish row at the goal line,
// rows in order of distance whose segments add up to the time from the gun, each cut-off
// judged by its margin, no cut-off values on the other rows, and texts that are not empty.
// fail(what) is told the first fault found; nothing more is checked after it.
#pragma once

#include <cstdint>

#include "core/clock_time.h"
#include "core/race_plan.h"
#include "core/race_plan_text.h"

namespace kelmira::fuzz {

template <typename Fail>
void CheckPlanRows(const RacePlan& plan, TDateTime finish, Fail&& fail) {
    if (plan.rows.empty() || plan.rows.back().kind != RowKind::Finish) return fail("no finish row");
    if (plan.rows.back().fromGun != finish) return fail("finish moved");
    std::int64_t sum = 0;
    double km = 0.0;
    for (const PlanRow& row : plan.rows) {
        if (row.km < km) return fail("rows out of order");
        km = row.km;
        sum += ShownSeconds(row.segment);
        if (sum != ShownSeconds(row.fromGun)) return fail("segments do not add up");
        if (CarriesCutoff(row)) {
            if (!row.margin || row.late != (ShownSeconds(*row.margin) < 0)) return fail("verdict and margin disagree");
        } else if (row.margin || row.late || row.requiredPace) {
            return fail("cut-off values on a row without a cut-off");
        }
    }
}

template <typename Fail>
void CheckPlanTexts(const RacePlan& plan, Fail&& fail) {
    if (PlanTsv(plan).empty() || PlanCsv(plan).empty() || PlanText(plan).empty()) fail("empty text");
}

}  // namespace kelmira::fuzz
