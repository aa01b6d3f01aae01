// The first step of reading a race guide (cutoff_guide.h): a plain line (PlainLine) cut
// into the marks that matter — distances, named places, times of day and spans from the
// gun, days, other races of the same event, the start — each with the cell of the line
// it stands in. Bare numbers are kept for a table's distance column; row numbers and ids
// (第3関門, 12CP, 41-47), km-posts in a name (湾岸12.5KP), counts (1,800人) and paces
// (6'40"/km) are dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmira::detail {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool StartsAt(std::string_view s, std::size_t i, std::string_view word) {
    return s.substr(i, word.size()) == word;
}

// A day as a guide names it: a weekday (0 Sunday to 6 Saturday), a date (with its month
// where given), or both; -1 and 0 where not named. 「土曜」 -> {6}; 「5/3」 -> {-1, 5, 3}.
struct GuideDay {
    int weekday = -1;
    int month = 0;
    int date = 0;
    bool given() const { return weekday >= 0 || date > 0; }
    friend bool operator==(const GuideDay&, const GuideDay&) = default;
};

enum class Form { Colon, Kanji, Hours };  // 11:20, 11時20分, 2時間20分 / 27h

struct TimeMark {
    Form form = Form::Colon;
    double h = 0, m = 0, s = 0;  // as written, before any day or 午後 is applied
    bool elapsed = false;        // スタートから, 制限時間 before a span or H:MM, 時間, h
    std::optional<int> daysLater;  // the day said, after the gun's day: 翌 and +1 1, 翌々 2, 3日目 2
    int half = 0;                // -1 午前, +1 午後
    bool hourOnly = false;
    bool bad = false;
    GuideDay day;                // 土曜の22:30, 14日18時
    // nothing says what it is: 2:20 could be a time of day or a span
    bool bare() const {
        return form == Form::Colon && !elapsed && !daysLater && half == 0 && h < 24 && !day.given();
    }
};

// Km: a number with its unit; Number: a bare number; Category: another race of the
// event (10kmの部, [70K], ハーフの部), km 0 where its name gives no distance; Start: the
// start or the gun named as an event (スタート, 号砲); End: the race's end (終了).
enum class Kind { Km, Half, Finish, Number, Time, Day, Category, Start, End };

struct Token {
    Kind kind = Kind::Number;
    int cell = 0;
    double km = 0.0;
    TimeMark time;
    GuideDay day;
};

// The cells of a line, by byte: parted by tabs where it has any, each tab one border
// (an empty cell counts, as a browser copies it), by runs of spaces otherwise (spaces in
// front of the first cell part nothing). The cell of every byte, and one past the end.
std::vector<int> Cells(std::string_view plain);

// The marks of a plain line, in their order; a note (※ …) ends the line.
// "第2関門 18.2km 11:20" -> Km 18.2 (cell 1), Time 11:20 (cell 2).
std::vector<Token> GuideTokens(std::string_view plain);

}  // namespace kelmira::detail
