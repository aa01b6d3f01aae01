// The plan window's choices, and the settings in which versions before the race file
// kept them apart from any race: the gun time, the split points, the strategy, the
// band's big number, the cut-offs and the course file's path. They are read once, into
// the first race, and then forgotten. Whatever the file holds, reading it gives usable
// values: a missing, unreadable or garbled entry falls back to its default.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "core/race_plan.h"

class QSettings;

namespace kelmira {

// What the plan window shows of the race beside its course.
struct PlanChoices {
    PlanSettings settings;
    bool bandTimeOfDay = false;  // the band's big number: the time of day, else the time from the gun
    std::string guide;           // the race guide as last pasted; empty for none
    friend bool operator==(const PlanChoices&, const PlanChoices&) = default;
};

// The settings of a version before the race file, and the course file they named.
struct OldPlanSettings {
    PlanChoices choices;
    QString coursePath;  // empty for none
};

// The old settings when the file holds them; none when it does not.
std::optional<OldPlanSettings> ReadOldPlanSettings(const QSettings& store);
// Removes them, so that they are never read again.
void ForgetOldPlanSettings(QSettings& store);

}  // namespace kelmira
