// The plan window's choices between runs: the gun time, the split points, the
// strategy, the band's big number and the cut-offs, kept with QSettings. Whatever
// the file holds, reading it gives a usable value: a missing, unreadable or
// garbled entry falls back to its default.
#pragma once

#include <QString>

#include "core/race_plan.h"

namespace kelmira {

struct PlanChoices {
    PlanSettings settings;
    bool bandTimeOfDay = false;  // the band's big number: the time of day, else the time from the gun
    QString coursePath;          // the course file the plan follows; empty for none
    friend bool operator==(const PlanChoices&, const PlanChoices&) = default;
};

PlanChoices LoadPlanChoices();
void SavePlanChoices(const PlanChoices& choices);

}  // namespace kelmira
