// The first step of reading a race guide (cutoff_guide.h): a line made plain, then cut
// into the marks that matter — distances, named places, times of day and spans from the
// gun — each with the cell of the line it stands in. Bare numbers are kept for a header's
// distance column; row numbers and ids (第3関門, 12CP) and paces (6'40"/km) are dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelmira::detail {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool StartsAt(std::string_view s, std::size_t i, std::string_view word) {
    return s.substr(i, word.size()) == word;
}

// The full-width forms as ASCII, ASCII letters in lower case, the ideographic space a
// space, ㎞ as km, the typographic primes of a pace as ' and ". Tabs stay: they part cells.
// "１８．２ｋｍ\t１１：２０" -> "18.2km\t11:20".
std::string GuideNormalized(std::string_view line);

enum class Form { Colon, Kanji, Hours };  // 11:20, 11時20分, 2時間20分 / 27h

struct TimeMark {
    Form form = Form::Colon;
    double h = 0, m = 0, s = 0;  // as written, before any day or 午後 is applied
    bool elapsed = false;        // スタートから, 制限時間, 時間, h
    bool nextDay = false;        // 翌, +1
    int half = 0;                // -1 午前, +1 午後
    bool hourOnly = false;
    bool bad = false;
    bool bare() const { return form == Form::Colon && !elapsed && !nextDay && half == 0 && h < 24; }
};

enum class Kind { Km, Half, Finish, Number, Time };

struct Token {
    Kind kind = Kind::Number;
    int cell = 0;
    double km = 0.0;
    TimeMark time;
};

// The marks of a normalized line, in their order; a note (※ …) ends the line.
// "第2関門 18.2km 11:20" -> Km 18.2 (cell 1), Time 11:20 (cell 2).
std::vector<Token> GuideTokens(std::string_view normalized);

}  // namespace kelmira::detail
