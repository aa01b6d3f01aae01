/*
 * Pins down how fractional days and seconds become clock times, mostly through tables of inputs
 * with expected results. Two policies are kept apart: SplitSeconds rounds to the nearest second
 * with ties to even and flags what has no clock time, while SecondsOfDay and ClockText settle the
 * value to a millisecond and then cut. The closing tests feed EncodeTime results back through the
 * decoding functions and check its limits.
 */
#include "core/clock_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelmira {
namespace {

// Keeps fractions finer than a millisecond, such as 59.9996 s, which the whole-number parts of
// EncodeTime cannot express.
TDateTime Seconds(double s) { return TDateTime(s / kSecondsPerDay); }

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    // Halves are exact in binary, so these are true ties. 1e300 exceeds the built-in integer
    // types, so rounding by way of an integer would break it.
    const struct { double in, out; } cases[] = {
        {58.5, 58}, {59.5, 60}, {60.5, 60}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {-3.5, -4},
        {58.4999, 58}, {58.5001, 59}, {0.0, 0}, {1e300, 1e300},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

struct SplitCase {
    // Becomes part of the gtest test name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    double seconds;
    ClockSplit expected;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of SplitCase.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitSecondsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitSecondsTest, SplitsRoundsAndCarries) {
    EXPECT_EQ(SplitSeconds(GetParam().seconds), GetParam().expected);
}

// The whole struct is compared, so an over-day result must also leave the other fields at their
// defaults.
constexpr ClockSplit kOver{.overDay = true};

// At 23:59:59.5 the tie goes to 60, which carries through minute and hour to 24. NaN fails every
// ordered comparison, so an upper-bound check alone would miss it.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitSecondsTest,
    testing::Values(
        SplitCase{"zero", 0.0, {0, 0, 0, false}},
        SplitCase{"tie_goes_to_the_even_second", 3 * 3600 + 30 * 60 + 58.5, {3, 30, 58, false}},
        SplitCase{"tie_up_to_an_even_second", 57.5, {0, 0, 58, false}},
        SplitCase{"just_above_a_tie_rounds_up", 58.500001, {0, 0, 59, false}},
        SplitCase{"sixty_seconds_carry_into_the_minute", 59.5, {0, 1, 0, false}},
        SplitCase{"half_after_a_minute_rounds_down", 60.5, {0, 1, 0, false}},
        SplitCase{"carry_runs_on_into_the_hour", 59 * 60 + 59.5, {1, 0, 0, false}},
        SplitCase{"last_second_of_the_day", 23 * 3600 + 59 * 60 + 59.4, {23, 59, 59, false}},
        SplitCase{"carry_reaching_24_hours_is_over_a_day", 23 * 3600 + 59 * 60 + 59.5, kOver},
        SplitCase{"exactly_a_day", 86400.0, kOver},
        SplitCase{"more_than_a_day", 90000.0, kOver},
        SplitCase{"infinity", std::numeric_limits<double>::infinity(), kOver},
        SplitCase{"not_a_number", std::numeric_limits<double>::quiet_NaN(), kOver},
        SplitCase{"negative_has_no_clock_time", -1.0, kOver}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SecondsOfDay, CountsWholeSecondsOfTheTimeOfDay) {
    // 59.9996 s is 59999.6 ms, which rounds to 60000 and gives 60, while 59.999 s stays at 59.
    const struct { TDateTime value; std::int32_t expected; } cases[] = {
        {EncodeTime(23, 59, 59, 0), 23 * 3600 + 59 * 60 + 59},
        {EncodeTime(19, 0, 0, 0), 19 * 3600},
        {TDateTime(40'000.0) + EncodeTime(19, 0, 0, 0), 19 * 3600},  // a date part changes nothing
        {EncodeTime(0, 0, 59, 999), 59},                               // cut, not rounded
        {Seconds(59.9996), 60},                                         // rounded to the ms first
        {TDateTime(-0.25), 6 * 3600},                                   // read by its magnitude
        {TDateTime(0.0), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SecondsOfDay(c.value), c.expected) << c.value.days();
}

TEST(ClockText, ShowsTheTimeOfDayCutToTheSecond) {
    const struct { TDateTime value; const char* expected; } cases[] = {
        {Seconds(59.9996), "00:01:00"},
        {Seconds(59.9994), "00:00:59"},
        {TDateTime(1.25), "06:00:00"},
        {EncodeTime(23, 59, 59, 999), "23:59:59"},
        {Seconds(86'400.0 + 90.0), "00:01:30"},  // past midnight: the next day's clock
        {TDateTime(-6.0 / kSecondsPerDay), "00:00:06"},
        {TDateTime(std::numeric_limits<double>::quiet_NaN()), "00:00:00"},
        {TDateTime(std::numeric_limits<double>::infinity()), "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(ClockText(c.value), c.expected) << c.value.days();
}

// Doubles this large hold little or no fraction of a day, so only the HH:MM:SS length is checked.
TEST(ClockText, HugeValuesStillGiveAClockTime) {
    for (double days : {1e15, 1e20, -1e300, std::numeric_limits<double>::max()}) {
        EXPECT_EQ(ClockText(TDateTime(days)).size(), 8u) << days;
    }
}

TEST(EncodeTime, EveryWholeSecondOfTheDayRoundTrips) {
    for (int s = 0; s < 86'400; ++s) {
        const auto h = static_cast<std::uint16_t>(s / 3600);
        const auto m = static_cast<std::uint16_t>(s / 60 % 60);
        const auto sec = static_cast<std::uint16_t>(s % 60);
        const TDateTime v = EncodeTime(h, m, sec, 0);
        ASSERT_EQ(SecondsOfDay(v), s);
        ASSERT_EQ(DecodeTime(v), (ClockParts{h, m, sec, 0}));
        // Adding 12,345 days leaves fewer bits for the fraction, so TimeOfDay has to recover the
        // time despite that loss.
        ASSERT_EQ(TimeOfDay(TDateTime(12'345.0) + v), v) << s;
    }
}

TEST(EncodeTime, RefusesPartsOutOfRange) {
    // Each row puts one part exactly at its first invalid value and leaves the others valid.
    const ClockParts bad[] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}};
    for (const auto& p : bad) {
        try {
            EncodeTime(p.hours, p.minutes, p.seconds, p.milliseconds);
            ADD_FAILURE() << "accepted " << p.hours << ":" << p.minutes << ":" << p.seconds;
        } catch (const ConvertError& e) {
            EXPECT_STREQ(e.what(), "時刻に変換できない値が渡されました");
        }
    }
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), TDateTime(0.5));
}

}  // namespace
}  // namespace kelmira
