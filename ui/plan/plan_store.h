// The plan window's choices between runs: the gun time, the split points, the
// strategy, the band's big number and the cut-offs, kept with QSettings. Whatever
// the file holds, reading it gives a usable value: a missing, unreadable or
// garbled entry falls back to its default.
#pragma once

#include <QString>

#include "core/race_plan.h"

class QSettings;

namespace kelmira {

struct PlanChoices {
    PlanSettings settings;
    bool bandTimeOfDay = false;  // the band's big number: the time of day, else the time from the gun
    QString coursePath;          // the course file the plan follows; empty for none
    friend bool operator==(const PlanChoices&, const PlanChoices&) = default;
};

PlanChoices LoadPlanChoices();
// Sets the choices in the settings file given, which writes them (HeldSettings: once the
// window has painted the change).
void SavePlanChoices(QSettings& store, const PlanChoices& choices);

}  // namespace kelmira
