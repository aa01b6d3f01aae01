// `kelmira cutoffs FILE`: a pasted race guide read line by line as the plan window's
// paste reads it, each line with its reading or the reason it has none; and the
// cut-offs of such a file for `kelmira plan --cutoffs-file FILE`.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/cutoff_guide.h"

namespace kelmira {

// cutoffs FILE [--start H:MM[:SS]] [--distance KM] [--start-day DAY] [--time-column N]
// [--format text|json]; args begin with the program and the command. Exit status: 0 some
// cut-off was read (other lines may be unread or to check), 1 none was, or the file
// cannot be read; an error in the arguments throws UsageError (2).
int RunCutoffs(const QStringList& args);

// --start-day DAY and --time-column N, as the guide reader takes them; a value that is
// neither throws UsageError.
std::optional<GuideDay> StartDayArgument(const QString& text);
std::optional<int> TimeColumnArgument(const QString& text);

// The Read and Check cut-offs of a guide file ("-": standard input) for that race, one a
// place; the Check lines with their reason and the Unread lines are listed on standard
// error. A file that cannot be read throws FileRefused.
std::vector<Cutoff> CutoffsFile(const QString& path, const GuideRace& race);

}  // namespace kelmira
