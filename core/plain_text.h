// Pasted text made plain for the readers of cut-offs: one splitting into lines and one
// normal form of a line, so that every reader sees the same characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelmira {

// The lines of a pasted text, views into it: a byte-order mark dropped, cut at each LF,
// a CR ending a line dropped. "\xEF\xBB\xBFa\r\nb" -> {"a", "b"}.
std::vector<std::string_view> TextLines(std::string_view text);

// Typed text with the full-width forms of ASCII as ASCII and the ideographic space a
// space, as a Japanese input method types digits, colons and full stops; every other
// character, and bytes that are no UTF-8, as they are. What every reader of typed
// numbers and times outside the main window takes first, and the first step of PlainLine.
// "４２．１９５" -> "42.195", "４：５０" -> "4:50", "ゴール" -> "ゴール".
std::string HalfWidth(std::string_view text);

// A line in the one form the readers take: the full-width forms as ASCII, ASCII letters
// in lower case, the ideographic space a space, 、 a comma, ㎞ as km, the typographic
// primes of a pace as ' and ", a stray CR a space. Tabs stay: they part cells. Bytes
// that are no UTF-8 stay as they are and never read as ASCII.
// "１８．２ｋｍ\t１１：２０" -> "18.2km\t11:20".
std::string PlainLine(std::string_view line);

}  // namespace kelmira
