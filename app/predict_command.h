// kelmira predict DISTANCE TIME [--to KM]... [--exponent K] [--format text|tsv|json]:
// what a recent race predicts at other distances, by Riegel and by VDOT.
#pragma once

#include <QStringList>

namespace kelmira {

// Runs the command on the program's arguments (the command name second); the exit
// status: 0 a table, 1 a recent race outside the range (its message on standard
// error). An error in the arguments throws UsageError (app/command_args.h).
int RunPredict(const QStringList& args);

}  // namespace kelmira
