// Reading UTF-8 one character at a time, forgiving of broken bytes: the text a user
// pastes is read as it comes, never refused or thrown on.
#pragma once

#include <cstddef>
#include <string_view>

namespace kelmira {

// One character of a UTF-8 text: its code point and the bytes its lead byte claims.
// A stray continuation byte claims two; a sequence cut short by the end of the text
// is decoded from the bytes there are, so `size` may reach past the end.
struct Utf8Char {
    char32_t code = 0;
    std::size_t size = 1;
};

// The character that starts at byte `at` (at < text.size()):
// "日" (E6 97 A5) -> {0x65E5, 3}; "a" -> {0x61, 1}.
Utf8Char Utf8At(std::string_view text, std::size_t at);

}  // namespace kelmira
