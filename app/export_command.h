// `kelmira export FILE --race RACE.kelmira --format fit|gpx`: the race's plan as a file
// for the runner's watch (watch/watch_export.h).
#pragma once

#include <QStringList>

namespace kelmira {

// export FILE --race RACE [--format fit|gpx] [--workout] [--date YYYY-MM-DD] [--name NAME]
// [plan's options]; args begin with the program and "export". Exit status: 0 written (what
// was done to fit the format on standard error), 1 refused (its message on standard error);
// an unusable file throws FileRefused (1), an error in the arguments UsageError (2).
int RunExport(const QStringList& args);

}  // namespace kelmira
