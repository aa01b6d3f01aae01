// `kelmira race new …` writes a race file (.kelmira) from the options `plan` takes, so that
// a script can make a race; `kelmira race show FILE` prints what a race file holds.
#pragma once

#include <QStringList>

namespace kelmira {

// race new NAME DISTANCE (--lap TIME | --goal TIME) [plan's options] -o FILE,
// race show FILE [--format text|json]; args begin with the program and "race". Exit
// status: 0 written or shown, 1 a refused calculation (its message on standard error);
// an unusable file throws FileRefused (1), an error in the arguments UsageError (2).
int RunRace(const QStringList& args);

}  // namespace kelmira
