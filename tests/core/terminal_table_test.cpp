// The one rule for the width of a text in a terminal, and the tables written by it.
#include "core/terminal_table.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kelmira {
namespace {

TEST(TerminalTable, WideCharactersTakeTwoColumnsAndTheDashOne) {
    const struct { const char* text; std::size_t columns; } cases[] = {
        {"", 0},
        {"5km", 3},
        {"中間点", 6},
        {"翌05:00:00", 10},
        {"—", 1},            // ambiguous: narrow, as terminals show it
        {"ｶﾅ", 2},           // half-width kana
        {"４２．１９５", 12},  // full-width forms
        {"ゴール", 6},
        {"\xE0\xB0", 1},     // a broken sequence is one character
    };
    for (const auto& c : cases) EXPECT_EQ(TerminalColumns(c.text), c.columns) << c.text;
}

// A row whose figure is 「—」 ends in the same column as the figures above it.
TEST(TerminalTable, EveryFigureEndsInItsColumnsLastPlace) {
    const std::string text = TerminalTable({{"地点", "区間ペース", "必要ペース"},
                                            {"5km", "4:56", "5:37"},
                                            {"中間点", "4:56", "—"},
                                            {"ゴール", "4:59", ""}});
    EXPECT_EQ(text,
              "地点    区間ペース  必要ペース\n"
              "5km           4:56        5:37\n"
              "中間点        4:56           —\n"
              "ゴール        4:59\n");
}

}  // namespace
}  // namespace kelmira
