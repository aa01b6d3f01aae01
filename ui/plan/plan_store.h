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
    friend bool operator==(const PlanChoices&, const PlanChoices&) = default;
};

PlanChoices LoadPlanChoices();
void SavePlanChoices(const PlanChoices& choices);

// A cut-off as one line that ReadCutoffLines reads back: "25 11:40:00", "中間点 11:40:00",
// "50 翌03:00:00". The cut-off list shows the same lines.
QString CutoffLine(const Cutoff& cutoff);

}  // namespace kelmira
