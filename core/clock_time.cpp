#include "core/clock_time.h"

#include <cmath>
#include <cstdio>

#include "core/checked_number.h"
#include "core/words.h"

namespace kelmira {

namespace {

// v minus its whole part; keeps the sign of v, as the date part is cut toward zero.
double Fraction(double days) { return days - std::trunc(days); }

}  // namespace

double RoundHalfEven(double x) {
    const double away = std::round(x);  // ties away from zero
    if (std::fabs(x - std::trunc(x)) != 0.5) return away;
    return 2.0 * std::round(x / 2.0);  // a tie: the even neighbour
}

ClockParts DecodeTime(TDateTime v) {
    // round to the millisecond, ties to even
    const double rounded = RoundHalfEven(v.days() * kMillisecondsPerDay);
    if (!std::isfinite(rounded)) return {};
    // magnitude, then drop the date; fmod is exact, so this holds for any size and
    // leaves less than a day of milliseconds, always within int64_t
    const auto ms = static_cast<std::int64_t>(std::fmod(std::fabs(rounded), kMillisecondsPerDay));
    return ClockParts{
        static_cast<std::uint16_t>(ms / 3'600'000),
        static_cast<std::uint16_t>(ms / 60'000 % 60),
        static_cast<std::uint16_t>(ms / 1000 % 60),
        static_cast<std::uint16_t>(ms % 1000),
    };
}

TDateTime EncodeTime(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds,
                     std::uint16_t milliseconds) {
    if (hours > 23 || minutes > 59 || seconds > 59 || milliseconds > 999) {
        throw ConvertError(words::kTimeConvert);
    }
    const std::int64_t ms = hours * 3'600'000LL + minutes * 60'000LL + seconds * 1000LL + milliseconds;
    return TDateTime(static_cast<double>(ms) / kMillisecondsPerDay);
}

TDateTime TimeOfDay(TDateTime v) {
    const ClockParts p = DecodeTime(TDateTime(Fraction(v.days())));
    return EncodeTime(p.hours, p.minutes, p.seconds, p.milliseconds);
}

std::int32_t SecondsOfDay(TDateTime v) {
    const ClockParts p = DecodeTime(TDateTime(Fraction(v.days())));
    // milliseconds are dropped: cut, not rounded, to the whole second
    return std::int32_t{p.hours} * 3600 + std::int32_t{p.minutes} * 60 + std::int32_t{p.seconds};
}

ClockSplit SplitSeconds(double totalSeconds) {
    // also catches NaN and infinity, which compare false
    if (!(totalSeconds >= 0.0 && totalSeconds < kSecondsPerDay)) return ClockSplit{.overDay = true};

    double h = std::trunc(totalSeconds / 3600.0);
    double m = std::trunc((totalSeconds - 3600.0 * h) / 60.0);
    double s = RoundHalfEven(totalSeconds - 3600.0 * h - 60.0 * m);
    // carry a rounded-up minute, and only then a full hour
    if (s >= 60.0) {
        s = 0.0;
        m += 1.0;
        if (m >= 60.0) {
            m = 0.0;
            h += 1.0;
        }
    }
    if (h >= 24.0) return ClockSplit{.overDay = true};
    // each part is now below 60 (hours below 24): within uint16_t
    return ClockSplit{static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m),
                      static_cast<std::uint16_t>(s), false};
}

std::string ClockText(TDateTime v) {
    const ClockParts p = DecodeTime(v);
    char text[24];  // room the compiler can prove; decode keeps each part to two digits
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", unsigned{p.hours}, unsigned{p.minutes},
                  unsigned{p.seconds});
    return text;
}

std::int64_t ShownSeconds(TDateTime span) {
    // round to the millisecond, ties to even; then cut to the second, toward zero
    const double ms = RoundHalfEven(span.days() * kMillisecondsPerDay);
    return SaturatedInt64(std::trunc(ms / 1000.0));
}

bool Showable(TDateTime span) { return std::fabs(span.days()) < kMaxShownDays; }  // NaN fails too

}  // namespace kelmira
