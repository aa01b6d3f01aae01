// The one width folding of typed text (what the command line and the plan and prediction
// windows read numbers and times through), and the pasted line's form that builds on it.
#include "core/plain_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kelmira {
namespace {

TEST(HalfWidth, FullWidthFormsOfAsciiBecomeAsciiAndNothingElseChanges) {
    const struct { std::string_view typed, read; } cases[] = {
        {"４２．１９５", "42.195"},
        {"４：５０", "4:50"},
        {"１３：００：００", "13:00:00"},
        {"－５", "-5"},
        {"１ｅ２", "1e2"},
        {"３０＝１２：００", "30=12:00"},
        {"\xE3\x80\x80" "42.195\xE3\x80\x80", " 42.195 "},  // ideographic spaces
        {"42.195", "42.195"},
        {"ゴール", "ゴール"},                 // kana stay
        {"4\xE3\x80\x81" "5", "4\xE3\x80\x81" "5"},  // 、 is no comma in a number: left for the reader to refuse
        {"Ｋｍ", "Km"},                      // letters keep their case: the readers decide
        {"\xEF\xBC", "\xEF\xBC"},            // a full-width form cut short stays bytes
        {"\xEF\xBC\x90\xEF", "0\xEF"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HalfWidth(c.typed), c.read) << c.typed;
}

TEST(PlainLine, FoldsWidthAsHalfWidthDoesThenTheGuidesOwnForms) {
    const struct { std::string_view line, plain; } cases[] = {
        {"１８．２ｋｍ\t１１：２０", "18.2km\t11:20"},
        {"ＧＯＡＬ\xE3\x80\x80" "5\xE3\x80\x81" "6", "goal 5,6"},
        {"4\xE2\x80\xB2" "50\xE2\x80\xB3", "4'50\""},
        {"42\xE3\x8E\x9E", "42km"},
        {"a\rb", "a b"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainLine(c.line), c.plain) << c.line;
}

}  // namespace
}  // namespace kelmira
