// The results of a race from a file or a paste: the bytes as text (UTF-8, or Shift-JIS as
// Japanese results downloads often are), read by core/results_table.h, and the refusals
// and the account of a reading in words. The names and bibs of the results are never kept
// past the reading: the table holds times only.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

#include "core/results_table.h"

namespace kelmira {

inline constexpr qint64 kMaxResultsBytes = 512LL * 1024 * 1024;

enum class ResultsEncoding { Utf8, ShiftJis };

struct ResultsRead {
    ResultsTable table;
    ResultsEncoding encoding = ResultsEncoding::Utf8;
};

// A refusal: what is wrong and on which line, in one sentence.
struct ResultsRefused {
    QString message;
};

// The results in bytes. The year comes from a title above the header, else from the
// fileName ("lakeside-2023.csv" -> 2023). Refused when the text has no header of split
// points and a finish, no row that can be used, or bytes of neither encoding.
std::variant<ResultsRead, ResultsRefused> ReadResultsBytes(const QByteArray& bytes, const QString& fileName = {},
                                                           const std::vector<NamedPlace>& places = {});

// The results in the file at path, refused unread when it is over kMaxResultsBytes.
std::variant<ResultsRead, ResultsRefused> ReadResultsFile(const QString& path,
                                                          const std::vector<NamedPlace>& places = {});

// How a reading went, one line each: the encoding, the header's line, each column and
// what it was read as, the rows read and those skipped with why and where.
QStringList ResultsAccount(const ResultsRead& read);

}  // namespace kelmira
