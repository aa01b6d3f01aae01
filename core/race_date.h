// The gun's day, when the race has one: a date of the proleptic Gregorian calendar with
// its weekday, so that the plan can name the day of every time of day ("5/4(日)").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmira {

struct RaceDate {
    int year = 2000;
    int month = 1;
    int day = 1;
    friend constexpr bool operator==(const RaceDate&, const RaceDate&) = default;
};

// The years a race date may name: wide enough for any race, small enough for any arithmetic.
inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2999;

// Whether it is a day of the calendar within those years: 2028-02-29 yes, 2027-02-29 no.
bool ValidDate(const RaceDate& date);

// The date `days` later (or earlier when negative): 2026-12-31 + 1 -> 2027-01-01.
RaceDate AddDays(const RaceDate& date, int days);

// 0 for Sunday to 6 for Saturday: 2026-05-03 -> 0.
int Weekday(const RaceDate& date);

// "YYYY-MM-DD" exactly, a valid date: "2026-05-03" -> 2026-05-03; "2026-5-3", "2027-02-29" -> none.
std::optional<RaceDate> ReadIsoDate(std::string_view text);
std::string IsoDateText(const RaceDate& date);

// The day as a runner reads it beside a time: "5/4(月)".
std::string DayText(const RaceDate& date);

}  // namespace kelmira
