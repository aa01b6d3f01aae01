// Every place where the core turns a double into an integer, held at the values that
// make a bare conversion undefined: huge, infinite, NaN, the smallest subnormal and the
// edges of int64_t. Each has a defined answer, and a text shows no figure it cannot mean.
#include "core/checked_number.h"
#include "core/clock_time.h"
#include "core/race_plan_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace kelmira {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr double kTwoTo63 = 9'223'372'036'854'775'808.0;
// the largest double below 2^63, and its negative: still in range
const double kBelowTwoTo63 = std::nextafter(kTwoTo63, 0.0);

TEST(SaturatedInt64, CutsTowardZeroAndHoldsTheRange) {
    const struct { double x; std::int64_t expected; } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.0, 0},
        {kTiny, 0},
        {-kTiny, 0},
        {1e300, kMax},
        {-1e300, kMin},
        {kInf, kMax},
        {-kInf, kMin},
        {kNaN, 0},
        {kTwoTo63, kMax},  // INT64_MAX itself rounds to 2^63 as a double: one past the range
        {-kTwoTo63, kMin},  // exactly INT64_MIN
        {kBelowTwoTo63, 9'223'372'036'854'774'784},
        {-kBelowTwoTo63, -9'223'372'036'854'774'784},
    };
    for (const auto& c : cases) EXPECT_EQ(SaturatedInt64(c.x), c.expected) << c.x;
}

// The seconds a span shows, and every text made from them. Days in, so the int64 edge
// of the seconds lies at 2^63 / 86'400 days.
TEST(ShownSeconds, HoldsEveryDoubleAndTheTextsSayNoFigure) {
    const double edgeDays = kTwoTo63 / kSecondsPerDay;
    const struct {
        double days;
        std::int64_t seconds;
        const char* span;
        const char* margin;
        const char* timeOfDay;
    } cases[] = {
        {0.5, 43'200, "12:00:00", "+12:00:00", "12:00:00"},
        {kTiny, 0, "00:00:00", "+0:00:00", "00:00:00"},
        {-kTiny, 0, "00:00:00", "+0:00:00", "00:00:00"},
        {1e300, kMax, "—", "—", "—"},
        {-1e300, kMin, "—", "—", "—"},
        {kInf, kMax, "—", "—", "—"},
        {-kInf, kMin, "—", "—", "—"},
        {kNaN, 0, "—", "—", "—"},
        {edgeDays, kMax, "—", "—", "—"},
        {-edgeDays, kMin, "—", "—", "—"},
        {kMaxShownDays, 86'400'000'000, "—", "—", "—"},  // past what a text shows, still a count
    };
    for (const auto& c : cases) {
        const TDateTime span(c.days);
        EXPECT_EQ(ShownSeconds(span), c.seconds) << c.days;
        EXPECT_EQ(SpanText(span), c.span) << c.days;
        EXPECT_EQ(MarginText(span), c.margin) << c.days;
        EXPECT_EQ(TimeOfDayText(span), c.timeOfDay) << c.days;
    }
}

// A pace over a day per km is no pace a runner means; the figure stops there.
TEST(PaceText, ShowsNoFigureOverADayPerKm) {
    const struct { double days; const char* text; } cases[] = {
        {300.0 / kSecondsPerDay, "5:00"},
        {1.0, "1440:00"},
        {std::nextafter(1.0, 2.0), "—"},
        {10'770'000'000'000.0 * 60 / kSecondsPerDay, "—"},  // a cut-off a hair past the start line
        {kTiny, "0:00"},
        {1e300, "—"},
        {-1e300, "—"},
        {kInf, "—"},
        {-kInf, "—"},
        {kNaN, "—"},
        {kTwoTo63 / kSecondsPerDay, "—"},
    };
    for (const auto& c : cases) EXPECT_EQ(PaceText(TDateTime(c.days)), c.text) << c.days;
}

// The clock conversions were bounded before they convert; these hold them there.
TEST(ClockConversions, StayDefinedAtEveryDouble) {
    for (const double days : {1e300, -1e300, kInf, -kInf, kNaN, kTiny, -kTiny, kTwoTo63, -kTwoTo63}) {
        const ClockParts parts = DecodeTime(TDateTime(days));
        EXPECT_LT(parts.hours, 24) << days;
        EXPECT_LT(parts.minutes, 60) << days;
        EXPECT_LT(parts.seconds, 60) << days;
        EXPECT_LT(parts.milliseconds, 1000) << days;
        const std::int32_t seconds = SecondsOfDay(TDateTime(days));
        EXPECT_GE(seconds, 0) << days;
        EXPECT_LT(seconds, 86'400) << days;
        if (!std::isfinite(days)) {
            EXPECT_EQ(parts, ClockParts{}) << days;
        }
    }
    for (const double seconds : {1e300, -1e300, kInf, -kInf, kNaN, kTwoTo63, -kTwoTo63}) {
        EXPECT_TRUE(SplitSeconds(seconds).overDay) << seconds;
    }
    EXPECT_EQ(SplitSeconds(kTiny), ClockSplit{});
}

}  // namespace
}  // namespace kelmira
