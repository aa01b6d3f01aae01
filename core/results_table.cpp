/*
 * Reads pasted or saved results text into a table of split and finish times. ReadResults goes line
 * by line: until a header is found each line is tried as one through HeaderCells and ReadHeader,
 * and after it each line is cut by the header's separator and read as a row. ReadHeaderCell gives
 * a column its role and TimeCellSeconds turns a cell into seconds or a mark. A row is stored whole
 * or counted under one skip reason, so the stored times keep a fixed width: the split points in
 * header order, then the finish.
 */
#include "core/results_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/plain_text.h"

namespace kelmira {

namespace {

// No time in a results table is longer than 100 days; past that a cell is no time.
constexpr double kLongestSeconds = 100.0 * 86400.0;
// The header is looked for in this many lines from the top; above it are titles.
constexpr std::size_t kHeaderSearchLines = 100;
// Stands in the stored times for a split that was not timed, so such a place keeps its slot in the
// row.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

enum class Parting { Tabs, Commas, Spaces };

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool Ascii(std::string_view line) {
    // The cast matters where char is signed: bytes of 0x80 and up would be negative there and pass
    // the test.
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// The cells of a line, views into it (a quoted CSV cell without its quotes).
void Cells(std::string_view line, Parting parting, std::vector<std::string_view>& out) {
    out.clear();
    if (parting == Parting::Spaces) {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && IsSpace(line[i])) ++i;
            const std::size_t from = i;
            while (i < line.size() && !IsSpace(line[i])) ++i;
            if (i > from) out.push_back(line.substr(from, i - from));
        }
        return;
    }
    const char sep = parting == Parting::Tabs ? '\t' : ',';
    std::size_t i = 0;
    // Empty cells are kept, because columns are found by position: "a,,b" gives three cells and
    // "a," gives two.
    while (true) {
        std::size_t from = i;
        std::size_t to;
        if (parting == Parting::Commas && i < line.size() && line[i] == '"') {
            // a quoted cell: to the quote that is not doubled
            ++from;
            std::size_t j = from;
            // A doubled quote is stepped over as a pair. The cell is a view, so the pair stays
            // doubled in it. Without a closing quote the cell runs to the end of the line.
            while (j < line.size() && !(line[j] == '"' && (j + 1 >= line.size() || line[j + 1] != '"'))) {
                j += line[j] == '"' ? 2 : 1;
            }
            to = std::min(j, line.size());
            // The search starts at the closing quote, so a separator inside the quotes does not
            // split the cell, and anything between the quote and the next separator is dropped.
            i = line.find(sep, to);
        } else {
            i = line.find(sep, from);
            to = i == std::string_view::npos ? line.size() : i;
        }
        out.push_back(Trimmed(line.substr(from, to - from)));
        if (i == std::string_view::npos) return;
        ++i;
    }
}

// A run of digits as a whole number, at most `most` digits; false when it is none.
bool Digits(std::string_view s, std::size_t most, std::int64_t& value) {
    // The limit on digits also keeps the sum below from overflowing; callers here ask for 8 at
    // most.
    if (s.empty() || s.size() > most) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// "41" or "41.25": whole digits and a fraction.
bool Decimal(std::string_view s, std::size_t most, double& value) {
    const std::size_t dot = s.find('.');
    std::int64_t whole = 0;
    // Without a dot, find gives npos and substr takes the whole string. An empty whole part fails,
    // so ".5" is no number.
    if (!Digits(s.substr(0, dot), most, whole)) return false;
    value = static_cast<double>(whole);
    if (dot == std::string_view::npos) return true;
    const std::string_view fraction = s.substr(dot + 1);
    // A dot needs one to nine digits after it: "41." is refused.
    if (fraction.empty() || fraction.size() > 9) return false;
    double scale = 0.1;
    for (char c : fraction) {
        if (c < '0' || c > '9') return false;
        value += (c - '0') * scale;
        scale /= 10.0;
    }
    return true;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// A cell that says no one was timed there.
bool NoTimeMark(std::string_view cell) {
    if (cell.empty()) return true;
    // Takes runs of these signs of any length, such as "--" or "***".
    if (std::all_of(cell.begin(), cell.end(), [](char c) { return c == '-' || c == '*' || c == '.'; })) return true;
    static constexpr std::array<std::string_view, 16> kMarks = {
        "dnf", "dns", "dq", "dsq", "na", "n/a", "nt", "—", "―", "ー", "－", "棄権", "途中棄権", "失格", "記録なし", "未計測"};
    // Lower changes only A to Z, so the bytes of the Japanese marks pass through it unchanged.
    const std::string lower = Lower(cell);
    return std::find(kMarks.begin(), kMarks.end(), lower) != kMarks.end();
}

// "5km", "10 km", "5k", "5キロ", "5km地点", "s21.0975": the distance of a split point.
bool SplitDistance(std::string_view cell, double& km) {
    // When this form fails, the scan below finds no leading digit in a cell that starts with "s"
    // and returns false.
    if (cell.size() > 1 && cell[0] == 's' && Decimal(cell.substr(1), 4, km)) return km > 0.0;
    std::size_t end = 0;
    while (end < cell.size() && ((cell[end] >= '0' && cell[end] <= '9') || cell[end] == '.')) ++end;
    if (end == 0 || !Decimal(cell.substr(0, end), 4, km) || !(km > 0.0)) return false;
    std::string_view rest = Trimmed(cell.substr(end));
    bool unit = false;
    // "km" has to be tried before "k": otherwise "5km" would leave "m", which is not among the
    // tails.
    for (std::string_view u : {"km", "k", "キロ"}) {
        if (rest.substr(0, u.size()) == u) {
            rest.remove_prefix(u.size());
            unit = true;
            break;
        }
    }
    // A bare number is not a split point, so a column headed "5" is not read as 5 km.
    if (!unit) return false;
    rest = Trimmed(rest);
    static constexpr std::array<std::string_view, 8> kTails = {
        "", "地点", "通過", "通過タイム", "スプリット", "split", "time", "タイム"};
    return std::find(kTails.begin(), kTails.end(), rest) != kTails.end();
}

bool HalfName(std::string_view cell) {
    if (Contains(cell, "中間") || Contains(cell, "ハーフ")) return true;
    static constexpr std::array<std::string_view, 5> kNames = {"half", "halfway", "half-way", "half way", "half split"};
    // The English names must match the whole cell in lower case, while the Japanese words above
    // may stand anywhere in it.
    return std::find(kNames.begin(), kNames.end(), cell) != kNames.end();
}

bool FinishName(std::string_view cell) {
    for (std::string_view word : {"ゴール", "フィニッシュ", "記録", "タイム", "ネット", "グロス"}) {
        if (Contains(cell, word)) return true;
    }
    static constexpr std::array<std::string_view, 16> kNames = {
        "finish",   "finish time", "official time", "official", "time",     "net",     "net time",  "gross",
        "gross time", "gun",       "gun time",      "chip",     "chip time", "finish_s", "result", "final"};
    return std::find(kNames.begin(), kNames.end(), cell) != kNames.end();
}

// The first year (1900-2099) written in a title line: "第10回 大会 2023年" -> 2023.
int YearIn(std::string_view line) {
    for (std::size_t i = 0; i + 4 <= line.size(); ++i) {
        // The four digits must stand alone: "12023" holds no year, as each run of four in it
        // touches another digit.
        const bool before = i == 0 || line[i - 1] < '0' || line[i - 1] > '9';
        const bool after = i + 4 == line.size() || line[i + 4] < '0' || line[i + 4] > '9';
        std::int64_t y = 0;
        if (before && after && Digits(line.substr(i, 4), 4, y) && y >= 1900 && y <= 2099) return static_cast<int>(y);
    }
    return 0;
}

std::string Plain(std::string_view line) { return Ascii(line) ? Lower(line) : PlainLine(line); }

Parting PartingOf(std::string_view header) {
    // Tabs are looked for first, so a tab-separated header may have commas inside its cells.
    if (Contains(header, "\t")) return Parting::Tabs;
    if (Contains(header, ",")) return Parting::Commas;
    return Parting::Spaces;
}

// The header's cells; in a table parted by spaces, "10 km" is one cell.
std::vector<std::string_view> HeaderCells(std::string_view line, Parting parting) {
    std::vector<std::string_view> cells;
    Cells(line, parting, cells);
    if (parting != Parting::Spaces) return cells;
    std::vector<std::string_view> joined;
    for (std::string_view cell : cells) {
        const bool unit = cell == "km" || cell == "k" || cell == "キロ";
        double km = 0.0;
        if (unit && !joined.empty() && Decimal(joined.back(), 4, km)) {
            // Both cells are views into the same line, so the joined one simply runs from the
            // start of the number to the end of the unit, with the spaces between.
            const char* from = joined.back().data();
            joined.back() = std::string_view(from, static_cast<std::size_t>(cell.data() + cell.size() - from));
        } else {
            joined.push_back(cell);
        }
    }
    return joined;
}

// The header read: each column's role, the finish chosen, the split points in the
// header's order (a place named twice is read once).
bool ReadHeader(const std::vector<std::string_view>& cells, const std::vector<NamedPlace>& places,
                ResultsTable& table) {
    table.columns.clear();
    for (std::string_view cell : cells) table.columns.push_back(ReadHeaderCell(cell, places));
    std::vector<ResultsColumn>& cols = table.columns;
    const auto finishes = std::count_if(cols.begin(), cols.end(), [](const ResultsColumn& c) { return c.role == ColumnRole::Finish; });
    // The columns stay filled on this return: ReadResults looks through them to tell whether the
    // line named any split points.
    if (finishes == 0) return false;
    const bool hasNet = std::any_of(cols.begin(), cols.end(), [](const ResultsColumn& c) { return c.role == ColumnRole::Finish && c.net; });
    const bool hasGross = std::any_of(cols.begin(), cols.end(), [](const ResultsColumn& c) { return c.role == ColumnRole::Finish && c.gross; });
    table.netChosen = hasNet && hasGross;
    bool chosen = false;
    for (ResultsColumn& c : cols) {
        if (c.role != ColumnRole::Finish) continue;
        // Exactly one finish column keeps its role: the first net one if there is any, else the
        // first of all. Headed "グロス" then "ネット", the second is chosen and the first becomes
        // OtherFinish.
        const bool wanted = !chosen && (!hasNet || c.net);
        if (wanted) chosen = true;
        else c.role = ColumnRole::OtherFinish;
    }
    for (ResultsColumn& c : cols) {
        if (c.role != ColumnRole::Split) continue;
        if (std::find(table.points.begin(), table.points.end(), c.place) != table.points.end()) {
            c.role = ColumnRole::Unread;  // the same place again
            continue;
        }
        // Points are appended without clearing first, so the caller has to empty them after each
        // line that is refused as a header.
        table.points.push_back(c.place);
        table.pointNames.push_back(c.header);
    }
    return true;
}

}  // namespace

std::size_t ResultsTable::SkippedCount() const {
    std::size_t n = 0;
    for (const SkippedRows& s : skipped) n += s.count;
    return n;
}

double TimeCellSeconds(std::string_view cell) {
    cell = Trimmed(cell);
    // a time starts with a digit; only other cells may be a mark of no time
    if (cell.empty() || cell[0] < '0' || cell[0] > '9') return NoTimeMark(cell) ? kNoTime : kBadTime;
    std::array<std::string_view, 3> parts;
    std::size_t n = 0;
    while (true) {
        const std::size_t colon = cell.find(':');
        // Reached with a fourth part, as in "1:2:3:4", before it could be written past the array.
        if (n == parts.size()) return kBadTime;
        parts[n++] = cell.substr(0, colon);
        if (colon == std::string_view::npos) break;
        cell.remove_prefix(colon + 1);
    }
    double seconds = 0.0;
    // The last part is the seconds and may have a fraction. Alone it may have 8 digits, as a plain
    // count of seconds; after a colon only 2.
    if (!Decimal(parts[n - 1], n == 1 ? 8 : 2, seconds)) return kBadTime;
    if (n > 1 && !(seconds < 60.0)) return kBadTime;
    std::int64_t minutes = 0;
    std::int64_t hours = 0;
    // Two parts are minutes and seconds, and the minutes may pass 59: "210:58" is 12658 s, the
    // same as "3:30:58". It follows that "3:30" is 210 s, not three and a half hours.
    if (n == 2 && !Digits(parts[0], 5, minutes)) return kBadTime;
    if (n == 3 && (!Digits(parts[0], 4, hours) || !Digits(parts[1], 2, minutes) || minutes >= 60)) return kBadTime;
    const double total = static_cast<double>(hours * 3600 + minutes * 60) + seconds;
    // Eight digits of plain seconds can exceed the limit of 8640000, so the total is checked here
    // for all three forms.
    return total <= kLongestSeconds ? total : kBadTime;
}

// The order of the tests decides: given places first, then laps, distances, half-way and finish.
// "中間タイム" holds a finish word too, and is a split only because HalfName comes before FinishName.
ResultsColumn ReadHeaderCell(std::string_view cell, const std::vector<NamedPlace>& places) {
    ResultsColumn column;
    column.header = std::string(Trimmed(cell));
    const std::string plain(Trimmed(Plain(column.header)));
    for (const NamedPlace& place : places) {
        // Both sides go through the same folding, so a name matches whatever the case of its ASCII
        // letters when both are plain ASCII.
        if (!place.name.empty() && Trimmed(Plain(place.name)) == plain && place.km > 0.0) {
            column.role = ColumnRole::Split;
            column.place = {place.km, false};
            return column;
        }
    }
    double km = 0.0;
    // Has to come before the finish words, since "ラップタイム" contains タイム and would be read as a
    // finish.
    if (Contains(plain, "ラップ") || Contains(plain, "lap")) return column;  // a section's own time
    if (SplitDistance(plain, km)) {
        column.role = ColumnRole::Split;
        column.place = {km, false};
    } else if (HalfName(plain)) {
        column.role = ColumnRole::Split;
        // The half-way point carries no distance, as the header does not tell the race's length;
        // the flag marks it instead.
        column.place = {0.0, true};
    } else if (FinishName(plain)) {
        column.role = ColumnRole::Finish;
        // Net and gross are noted apart from the role, so that ReadHeader can prefer net once it
        // has seen all columns.
        column.net = Contains(plain, "ネット") || Contains(plain, "net") || Contains(plain, "chip");
        column.gross = Contains(plain, "グロス") || Contains(plain, "gross") || Contains(plain, "gun");
    }
    return column;
}

ResultsTable ReadResults(std::string_view text, const std::vector<NamedPlace>& places) {
    ResultsTable table;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
    std::size_t line = 0;
    Parting parting = Parting::Tabs;
    std::vector<std::size_t> where;  // the column of each point, then of the finish
    int titleYear = 0;
    std::vector<std::string_view> cells;
    std::string plain;
    std::vector<double> row;
    bool header = false;
    std::size_t splitsLine = 0;  // a line naming split points but no finish
    std::size_t finishLine = 0;  // a line naming a finish but no split point

    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // A last line without a line feed takes the rest of the text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        ++line;
        // full-width digits and the ideographic space as ASCII; a plain ASCII line as it is
        std::string_view lineText = raw;
        if (!Ascii(raw)) {
            plain = PlainLine(raw);
            lineText = plain;
        }
        // Blank lines are passed over but have been counted, so the line numbers reported match
        // the text as given.
        if (Trimmed(lineText).empty()) continue;

        if (!header) {
            if (line > kHeaderSearchLines) break;
            parting = PartingOf(lineText);
            const std::string lower = Lower(lineText);
            // These cells are views into lineText, which may lie in plain and be overwritten by
            // the next line. The table is not left pointing at them, as each column holds its
            // header as a string.
            const std::vector<std::string_view> headerCells = HeaderCells(lineText, parting);
            // a header names a finish and split points; a line naming only one of them
            // (a title saying 記録) is a title, unless no header comes
            const bool finish = ReadHeader(headerCells, places, table);
            if (!finish || table.points.empty()) {
                const bool splits = std::any_of(table.columns.begin(), table.columns.end(),
                                                [](const ResultsColumn& c) { return c.role == ColumnRole::Split; });
                // Only the first such line is remembered, to be named if no header turns up.
                if (splits && splitsLine == 0) splitsLine = line;
                if (finish && finishLine == 0) finishLine = line;
                // ReadHeader has already written this line's columns and points, and leftovers
                // would mix into the next try.
                table.columns.clear();
                table.points.clear();
                table.pointNames.clear();
                table.netChosen = false;
                // The first year found above the header is kept; a year in the header line itself
                // is not looked for.
                if (titleYear == 0) titleYear = YearIn(lower);
                continue;
            }
            header = true;
            table.headerLine = line;
            table.year = titleYear;
            // Repeated places were set to Unread, so each point finds exactly one column here, and
            // where follows the order of points.
            for (const SplitPlace& p : table.points) {
                for (std::size_t c = 0; c < table.columns.size(); ++c) {
                    if (table.columns[c].role == ColumnRole::Split && table.columns[c].place == p) where.push_back(c);
                }
            }
            // One column has the Finish role by now, so where ends with it and has one entry more
            // than there are points. The row loop relies on the finish being last.
            for (std::size_t c = 0; c < table.columns.size(); ++c) {
                if (table.columns[c].role == ColumnRole::Finish) where.push_back(c);
            }
            continue;
        }

        Cells(lineText, parting, cells);
        const std::size_t width = table.columns.size();
        // pasted with spaces, a name in two words makes one cell more: the times are
        // counted from the right
        std::size_t shift = 0;
        // With 6 columns and 7 cells the shift is 1, so the time meant for column 3 is read from
        // cell 4.
        if (parting == Parting::Spaces && cells.size() > width) shift = cells.size() - width;
        // kCount stands for "no reason to skip" throughout the row's checks.
        SkipReason reason = SkipReason::kCount;
        // With spaces an empty cell leaves no trace, so a short line cannot be matched to its
        // columns. Tabs and commas keep empty cells, and there a cell beyond the end of the line
        // counts as not timed.
        if (parting == Parting::Spaces && cells.size() < width) reason = SkipReason::Cells;
        row.clear();
        std::size_t timed = 0;  // split points with a time
        for (std::size_t k = 0; k < where.size() && reason == SkipReason::kCount; ++k) {
            const std::size_t c = where[k] + shift;
            const double t = c < cells.size() ? TimeCellSeconds(cells[c]) : kNoTime;
            if (t == kBadTime) reason = SkipReason::Unreadable;
            else if (t == kNoTime && k + 1 == where.size()) reason = SkipReason::Missing;  // no finish
            else row.push_back(t == kNoTime ? kNaN : t);
            if (t >= 0.0 && k + 1 < where.size()) ++timed;
        }
        // A finish without a single split has no share to give, so the row is skipped as Missing.
        if (reason == SkipReason::kCount && timed == 0) reason = SkipReason::Missing;
        if (reason == SkipReason::kCount) {
            const double finish = row.back();
            double previous = 0.0;
            for (std::size_t k = 0; k + 1 < row.size(); ++k) {
                if (std::isnan(row[k])) continue;  // a split not timed: left out, never guessed
                // A split equal to the finish is refused as well, which keeps every stored share
                // below 1.
                if (!(row[k] < finish)) {
                    reason = SkipReason::PastFinish;
                    break;
                }
                // Starting from 0, this also refuses a split of 0:00:00. Equal times at two points
                // fail too, and untimed splits are passed over, so the comparison is with the last
                // timed one.
                if (!(row[k] > previous)) {
                    reason = SkipReason::OutOfOrder;
                    break;
                }
                previous = row[k];
            }
            if (reason == SkipReason::kCount && !(finish > 0.0)) reason = SkipReason::OutOfOrder;
        }
        if (reason != SkipReason::kCount) {
            SkippedRows& s = table.skipped[static_cast<int>(reason)];
            if (s.count++ == 0) s.firstLine = line;
            // The count is 1 only right after the very first skip, so this notes the first skipped
            // line, and only if no row was kept before it.
            if (table.rows == 0 && table.SkippedCount() == 1) {
                table.problemLine = line;
                table.problemReason = reason;
            }
            continue;
        }
        // Each kept row adds exactly where.size() values, NaN included, so a row's place in times
        // follows from its number.
        for (double t : row) table.times.push_back(static_cast<float>(t));
        // The split points of this row less the timed ones; the 1 taken off is the finish.
        table.untimed += where.size() - 1 - timed;
        ++table.rows;
    }

    if (!header) {
        // the line that came nearest to a header: splits without a finish, then a finish alone
        table.problem = splitsLine != 0   ? ResultsProblem::NoFinish
                        : finishLine != 0 ? ResultsProblem::NoSplits
                                          : ResultsProblem::NoHeader;
        table.problemLine = splitsLine != 0 ? splitsLine : finishLine != 0 ? finishLine : 1;
        table.points.clear();
        table.pointNames.clear();
    } else if (table.rows == 0) {
        table.problem = ResultsProblem::NoRows;
        // When rows were skipped, problemLine already names the first of them; the header is named
        // only if no row followed it.
        if (table.SkippedCount() == 0) table.problemLine = table.headerLine;
    }
    return table;
}

}  // namespace kelmira
