// `kelmira results FILE`: how a results file reads (its encoding, each column and what it
// was read as, the rows read and those skipped with why) and, with --goal, the finishers a
// plan for that goal rests on and their shares; and the results of such a file for
// `kelmira plan --results FILE` and `race new --results FILE`.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "core/results_plan.h"

namespace kelmira {

// results FILE [--goal TIME] [--race RACE.kelmira] [--format text|json]: with --race, a
// header may name a split point by the name of one of the race's cut-offs; args begin with the program and the
// command. Exit status: 0 read, 1 refused (its message on standard error); an error in the
// arguments throws UsageError (2).
int RunResults(const QStringList& args);

// The band summary of the results file at path ("-": standard input), no row kept; a file
// that cannot be used throws FileRefused with its reason and line. places: the names a
// header may give a split point by (the plan's cut-offs, CutoffPlaces).
ResultsSummary ResultsFileSummary(const QString& path, const std::vector<NamedPlace>& places = {});

}  // namespace kelmira
