/*
 * Shifting a date and finding its weekday both go through one count of days since 1970-01-01, so
 * month ends and leap years need no cases of their own there. Reading a date works the other way:
 * digits are taken from fixed places, then checked against a table of month lengths. No state is
 * kept, and only reading validates; the other functions take the date they are given as it is.
 */
#include "core/race_date.h"

#include <cstdio>

#include "core/words.h"

namespace kelmira {

namespace {

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table, so it must already be 1 to 12.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a civil date (Howard Hinnant's days_from_civil).
long long DaysFromCivil(int y, int m, int d) {
    // January and February count with the year before, which puts the leap day at the year's end:
    // 2028-02-29 belongs to 2027.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The civil date of a count of days since 1970-01-01 (civil_from_days).
RaceDate CivilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // The divisions take out leap days first, or a leap year's last day would spill over: day 1460
    // gives 1459 / 365 = 3, not 4.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

}  // namespace

bool ValidDate(const RaceDate& date) {
    // The month is tested before DaysInMonth uses it.
    if (date.year < kFirstYear || date.year > kLastYear || date.month < 1 || date.month > 12) return false;
    return date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

RaceDate AddDays(const RaceDate& date, int days) {
    return CivilFromDays(DaysFromCivil(date.year, date.month, date.day) + days);
}

int Weekday(const RaceDate& date) {
    const long long z = DaysFromCivil(date.year, date.month, date.day);
    // 1970-01-01 was a Thursday (4)
    return static_cast<int>(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);
}

std::optional<RaceDate> ReadIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Digits only, so a sign or a space gives none.
    const auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int n = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!y || !m || !d) return std::nullopt;
    const RaceDate date{*y, *m, *d};
    if (!ValidDate(date)) return std::nullopt;
    return date;
}

std::string IsoDateText(const RaceDate& date) {
    char text[32];  // room the compiler can prove for any three ints
    // Zero padding keeps a valid date readable by ReadIsoDate.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string DayText(const RaceDate& date) {
    std::string text = std::to_string(date.month) + '/' + std::to_string(date.day) + '(';
    text += words::kWeekdays[Weekday(date)];
    text += ')';
    return text;
}

}  // namespace kelmira
