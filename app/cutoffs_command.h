// `kelmira cutoffs FILE`: a pasted race guide read line by line as the plan window's
// paste reads it, each line with its reading or the reason it has none; and the
// cut-offs of such a file for `kelmira plan --cutoffs-file FILE`.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/race_plan.h"

namespace kelmira {

// cutoffs FILE [--start H:MM[:SS]] [--distance KM] [--format text|json]; args begin
// with the program and the command. Exit status: 0 the file was read (some lines may be
// unread), 1 nothing in it could be read; an error in the arguments throws UsageError (2).
int RunCutoffs(const QStringList& args);

// The Read and Check cut-offs of a guide file ("-": standard input) for a race of that
// gun and distance; the Check and Unread lines are listed on standard error. Nothing
// when the file cannot be read, with the reason in `error`.
std::optional<std::vector<Cutoff>> CutoffsFile(const QString& path, TDateTime gun, double distance, QString& error);

}  // namespace kelmira
