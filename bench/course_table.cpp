/*
 * Walks the text once, line by line, cutting views off its front, and copies into strings only the
 * rows it keeps. Column positions found in a header row hold for the rows below it until a line
 * that is not a table row clears them. A row that fails a check is skipped without ending the
 * read.
 */
#include "bench/course_table.h"

#include <cmath>
#include <optional>

#include "core/text_to_float.h"

namespace kelmira {

namespace {

// The text up to the next separator, and the rest after it.
std::string_view Take(std::string_view& text, char separator) {
    const std::size_t at = text.find(separator);
    const std::string_view head = text.substr(0, at);
    text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    return head;
}

std::vector<std::string_view> Cells(std::string_view line, char separator) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> cells;
    while (true) {
        // Asked before Take, which leaves an empty rest both after the last cell and after a
        // trailing separator: "a|" gives "a" and "", and an empty line gives one empty cell.
        const bool last = line.find(separator) == std::string_view::npos;
        cells.push_back(Take(line, separator));
        if (last) break;
    }
    return cells;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A positive finite number of the cell, or nothing.
std::optional<double> Positive(std::string_view cell) {
    const std::optional<double> value = TextToFloat(cell);
    // Infinity is greater than zero, so the comparison alone would let it through.
    if (!value || !std::isfinite(*value) || !(*value > 0.0)) return std::nullopt;
    return value;
}

}  // namespace

std::vector<NamedCourse> ReadCourseTable(std::string_view readme) {
    std::vector<NamedCourse> named;
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t column = kNone, distance = kNone;  // in the table's header, once it is read
    while (!readme.empty()) {
        std::string_view line = Trimmed(Take(readme, '\n'));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() < 2 || line.front() != '|') {
            column = distance = kNone;  // a table ends with its lines
            continue;
        }
        // Without its leading bar the row's first column is cells[0], and header and data rows
        // count alike.
        const std::vector<std::string_view> cells = Cells(line.substr(1), '|');
        if (column == kNone || distance == kNone) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (Trimmed(cells[i]) == "course") column = i;
                if (Trimmed(cells[i]) == "distance km") distance = i;
            }
            continue;
        }
        if (column >= cells.size() || distance >= cells.size()) continue;
        const std::optional<double> km = Positive(Trimmed(cells[distance]));
        if (!km) continue;
        const std::string_view file = Trimmed(cells[0]);
        // Five characters means a name before the extension, and keeps size() - 4 from wrapping on
        // a shorter cell.
        if (file.size() < 5 || file.substr(file.size() - 4) != ".csv") continue;
        std::string_view course = Trimmed(cells[column]);
        // With no space, find gives npos and the whole cell stays; an empty cell gives an empty
        // course, and the row is still kept.
        course = course.substr(0, course.find(' '));
        named.push_back({std::string(file), *km, std::string(course)});
    }
    return named;
}

}  // namespace kelmira
