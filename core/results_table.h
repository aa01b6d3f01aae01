// A race's results with their split times, read from text as runners get them: a results
// download (CSV or TSV) or a table pasted from a results page (tabs, or runs of spaces).
// A header row names the split points by distance (「5km」「10 km」「5K」「s21.0975」), as
// the half (「中間」「ハーフ」「Half」), by the name of a place the plan knows, and the
// finish (「ゴール」「Finish」「Official Time」); columns a plan does not need (順位, 氏名,
// ゼッケン ...) are left unread. Time cells are H:MM:SS (hours past 24), MM:SS or seconds.
// A row with no finish time or no split time, a time that is no time, times out of order or
// past the finish is skipped and counted; a split left untimed in a row that is read stays
// untimed (NaN), never guessed.
// Text in, values out: the bytes' encoding is the caller's (results/results_file.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelmira {

// A place of the plan a header may name: a cut-off or an aid station.
struct NamedPlace {
    std::string name;
    double km = 0.0;
};

// What a column of the header was read as.
enum class ColumnRole {
    Unread,      // not a time the plan needs (順位, 氏名, ...): its cells are never looked at
    Split,       // the time from the start to a split point
    Finish,      // the finish time the plan uses
    OtherFinish  // a finish time left aside: the gross one where the net one is there too
};

// Where a split point lies: at km, or half-way whatever the distance.
struct SplitPlace {
    double km = 0.0;
    bool half = false;
    friend bool operator==(const SplitPlace&, const SplitPlace&) = default;
};

struct ResultsColumn {
    std::string header;  // as the file has it, one line
    ColumnRole role = ColumnRole::Unread;
    SplitPlace place;    // Split only
    bool net = false;    // Finish / OtherFinish: named net (ネット, Net, Chip)
    bool gross = false;  // named gross (グロス, Gun)
};

// Why a row was skipped.
enum class SkipReason { Missing, Unreadable, OutOfOrder, PastFinish, Cells, kCount };

struct SkippedRows {
    std::size_t count = 0;
    std::size_t firstLine = 0;  // 1-based line of the first such row
};

// Why a text is refused.
enum class ResultsProblem { None, NoHeader, NoFinish, NoSplits, NoRows };

struct ResultsTable {
    std::vector<ResultsColumn> columns;  // every column of the header, in order
    // the split points by distance, half-way where it is known, each once; the columns'
    // times are kept in this order
    std::vector<SplitPlace> points;
    std::vector<std::string> pointNames;  // the header of each point's column
    // the rows read: per row the times at the points then the finish, seconds
    // (points.size() + 1 floats a row); NaN for a split not timed
    std::vector<float> times;
    std::size_t rows = 0;
    std::size_t untimed = 0;  // splits not timed in the rows read
    SkippedRows skipped[static_cast<int>(SkipReason::kCount)];
    std::size_t headerLine = 0;  // 1-based
    int year = 0;                // from a title above the header (「2023年」), 0 if none
    bool netChosen = false;      // both net and gross finish columns: the net one is read
    ResultsProblem problem = ResultsProblem::None;
    std::size_t problemLine = 0;  // the line the problem is seen on (1-based)
    SkipReason problemReason = SkipReason::Missing;  // NoRows: why the first row was skipped

    std::size_t Stride() const { return points.size() + 1; }
    float Finish(std::size_t row) const { return times[row * Stride() + points.size()]; }
    float At(std::size_t row, std::size_t point) const { return times[row * Stride() + point]; }
    std::size_t SkippedCount() const;
};

// A text read: the header is the first line (of the first 100) that names a finish
// column and a split point; lines above it are titles. "順位,氏名,5km,中間,ゴール\n1,A,0:20:00,0:42:00,1:25:00" -> one point at
// 5 km, one half-way, one row {1200, 2520, 5100}.
ResultsTable ReadResults(std::string_view text, const std::vector<NamedPlace>& places = {});

// A time cell in seconds: "1:02:03" -> 3723, "25:41:09" -> 92469, "41:30" -> 2490,
// "3723" -> 3723, "1:02:03.4" -> 3723.4; a negative value for no time (empty, "-", DNF)
// and for text that is no time ("abc", "1:75:00").
inline constexpr double kNoTime = -1.0;
inline constexpr double kBadTime = -2.0;
double TimeCellSeconds(std::string_view cell);

// What a header cell names: "10 km" -> split at 10, "中間" -> half, "ゴール" -> finish,
// "氏名" -> unread. The places are the plan's own named points.
ResultsColumn ReadHeaderCell(std::string_view cell, const std::vector<NamedPlace>& places = {});

}  // namespace kelmira
