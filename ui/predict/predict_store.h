// The prediction window's inputs between runs: the recent race, Riegel's k and the
// model used for a goal, kept with QSettings in the program's one settings file.
// Whatever the file holds, reading it gives usable values: a missing or garbled entry
// falls back to its default.
#pragma once

#include <QString>

#include "core/prediction.h"

namespace kelmira {

struct PredictChoices {
    int preset = 1;                // the main window's preset list: 10 Km
    QString distance = "10";       // the distance box as it stood
    int seconds = 50 * 60;         // the recent race's time, under a day
    double exponent = kDefaultExponent;  // on the window's steps
    bool vdot = false;             // the goal from VDOT, else from Riegel
    friend bool operator==(const PredictChoices&, const PredictChoices&) = default;
};

PredictChoices LoadPredictChoices();
void SavePredictChoices(const PredictChoices& choices);

}  // namespace kelmira
