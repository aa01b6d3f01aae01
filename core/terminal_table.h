// A table as a terminal shows it: one line a row, the first column read from the left and
// every other lined up on the right, two spaces between, with one rule for how many
// columns a character takes. The plan's and the prediction's text tables both use it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelmira {

// The columns a terminal gives a UTF-8 text: two for the wide East Asian characters (kana,
// kanji, hangul, the full-width forms), one for every other, 「—」 and the half-width kana
// among them. "5km" -> 3; "中間点" -> 6; "—" -> 1.
std::size_t TerminalColumns(std::string_view text);

// The rows, each cell padded to its column's width; no line ends in spaces.
// {{"地点", "km"}, {"5km", "5"}} -> "地点  km\n5km    5\n".
std::string TerminalTable(const std::vector<std::vector<std::string>>& rows);

}  // namespace kelmira
