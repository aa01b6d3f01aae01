// Clock-time arithmetic: the time value of the whole program and the operations
// on it that every calculation and every displayed time goes through.
//
// A TDateTime is a count of days. As a clock value its whole part is a date and
// its fraction the time of day; only the time of day ever shows.
#pragma once

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kelmira {

inline constexpr std::int64_t kDaySeconds = 86'400;
inline constexpr double kSecondsPerDay = kDaySeconds;
inline constexpr double kMillisecondsPerDay = 86'400'000.0;

// A count of days that serves both as a time of day and as a span: the
// calculation adds a loss to a running time and keeps a step that may be
// negative. Constructed explicitly so that a count of seconds is never
// silently taken for a count of days.
class TDateTime {
public:
    constexpr TDateTime() = default;
    explicit constexpr TDateTime(double days) : days_(days) {}

    constexpr double days() const { return days_; }

    friend constexpr TDateTime operator+(TDateTime a, TDateTime b) { return TDateTime(a.days_ + b.days_); }
    friend constexpr TDateTime operator-(TDateTime a, TDateTime b) { return TDateTime(a.days_ - b.days_); }
    friend constexpr bool operator==(TDateTime, TDateTime) = default;
    friend constexpr auto operator<=>(TDateTime, TDateTime) = default;

private:
    double days_ = 0.0;
};

// Hours, minutes, seconds and milliseconds of a time of day.
struct ClockParts {
    std::uint16_t hours = 0;
    std::uint16_t minutes = 0;
    std::uint16_t seconds = 0;
    std::uint16_t milliseconds = 0;
    friend constexpr bool operator==(const ClockParts&, const ClockParts&) = default;
};

// A count of seconds split into a clock time, or the mark that it is a day or more.
struct ClockSplit {
    std::uint16_t hours = 0;
    std::uint16_t minutes = 0;
    std::uint16_t seconds = 0;
    bool overDay = false;
    friend constexpr bool operator==(const ClockSplit&, const ClockSplit&) = default;
};

// Raised when a clock time cannot be encoded (a part out of range).
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Round to nearest, ties to the even neighbour: 58.5 -> 58, 59.5 -> 60.
// Independent of the floating-point environment.
double RoundHalfEven(double x);

// The time of day of v, rounded to the millisecond; the date is dropped and a
// negative value is read by its magnitude. 0.25 days -> 06:00:00.000.
// A value with no time of day (NaN, infinity) decodes as 00:00:00.000.
ClockParts DecodeTime(TDateTime v);

// The time of day as a value with a zero date part. 12:00:00.000 -> 0.5.
// Throws ConvertError for hours > 23, minutes or seconds > 59, milliseconds > 999.
TDateTime EncodeTime(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds,
                     std::uint16_t milliseconds);

// v with its date dropped: the fraction of the day, rounded to the millisecond.
// Two values that show the same clock time give the same time of day.
TDateTime TimeOfDay(TDateTime v);

// Whole seconds of v's time of day, cut (not rounded) after the millisecond
// rounding: 23:59:59 -> 86'399.
std::int32_t SecondsOfDay(TDateTime v);

// A real count of seconds as hours, minutes and whole seconds, with the seconds
// rounded half to even and carried: 12'658.5 s -> 03:30:58, 3'599.5 s -> 01:00:00.
// A count of a day or more, or one that is negative or not a number, is overDay:
// no clock time follows from it.
ClockSplit SplitSeconds(double totalSeconds);

// v's time of day as "HH:NN:SS": 1.25 days -> "06:00:00".
std::string ClockText(TDateTime v);

// The whole seconds a span shows (the split list, the plan's times): rounded to the
// millisecond, ties to even, then cut toward zero. 1499.94 s -> 1499. Held within
// int64_t; NaN shows 0 (Showable tells the texts to say neither).
std::int64_t ShownSeconds(TDateTime span);

// No span the program shows comes near this; past it a text shows no figure.
inline constexpr double kMaxShownDays = 1e6;

// Whether a span has a figure to show: finite and under kMaxShownDays either way.
// 25 h -> true; NaN, infinity, 1e300 days -> false.
bool Showable(TDateTime span);

}  // namespace kelmira
