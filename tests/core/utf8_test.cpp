// The one UTF-8 reader of the core: well-formed characters of each length, and the
// broken bytes pasted text may hold, which must neither throw nor read past the end.
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kelmira {
namespace {

TEST(Utf8, ReadsEachLengthAndForgivesBrokenBytes) {
    const struct { std::string_view text; char32_t code; std::size_t size; } cases[] = {
        {"a", U'a', 1},
        {"\xC3\xA9", U'\u00E9', 2},          // é
        {"\xE6\x97\xA5", U'\u65E5', 3},      // 日
        {"\xEF\xBC\x95", U'\uFF15', 3},      // ５, full-width
        {"\xF0\x9F\x8F\x83", U'\U0001F3C3', 4},  // a runner
        {"\x80", 0x00, 2},                   // a stray continuation byte claims two
        {"\xE6\x97", 0x197, 3},              // cut short: decoded from what is there
        {"\xF0", 0x00, 4},
    };
    for (const auto& c : cases) {
        const Utf8Char read = Utf8At(c.text, 0);
        EXPECT_EQ(read.code, c.code) << c.text;
        EXPECT_EQ(read.size, c.size) << c.text;
    }
}

}  // namespace
}  // namespace kelmira
