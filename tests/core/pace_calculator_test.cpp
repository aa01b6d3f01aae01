/*
 * Checks both directions of the pace calculation against literal clock texts: GoalFromLap turns a
 * lap into a running time, LapFromGoal turns a goal back into a lap, plus a second lap with the
 * start loss taken off. Named cases drive one parameterised test per direction, with Run building
 * the expected lines. The plain tests after them cover rounding ties, refused or overflowing
 * input, and the bound on the number of split lines.
 */
#include "core/pace_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kelmira {
namespace {

using Lines = std::vector<std::string>;

TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m),
                      static_cast<std::uint16_t>(s), 0);
}

// The 5 km lines of a run: one clock text per 5 km, then the goal line.
Lines Run(std::vector<const char*> fiveKm, const char* goal) {
    Lines lines;
    int km = 0;
    for (const char* clock : fiveKm) {
        km += 5;
        char head[24];
        // Kilometres are padded to three characters, so 5 gets two leading spaces, and the
        // comparison with SplitLines is exact down to these blanks.
        std::snprintf(head, sizeof head, "%3d Km > ", km);
        lines.push_back(head + std::string(clock));
    }
    lines.push_back("ゴール > " + std::string(goal));
    return lines;
}

// 25 minutes for each 5 km at 5 minutes per km; the last of the eight lines is 40 km, the highest
// multiple of 5 below 42.195.
const std::vector<const char*> kMarathonEven = {"00:25:00", "00:50:00", "01:15:00", "01:40:00",
                                                "02:05:00", "02:30:00", "02:55:00", "03:20:00"};

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores. goal is the running time alone, while the last entry of lines is the finish clock
// with the start loss added.
struct ForwardCase {
    const char* name;
    PaceInput in;
    const char* goal;
    Lines lines;
};

// GoogleTest finds this through argument-dependent lookup and prints the name of a failing case
// instead of the raw bytes of the struct.
void PrintTo(const ForwardCase& c, std::ostream* os) { *os << c.name; }

class GoalFromLapTest : public testing::TestWithParam<ForwardCase> {};

TEST_P(GoalFromLapTest, GivesGoalAndSplits) {
    const ForwardCase& c = GetParam();
    const PaceResult r = GoalFromLap(c.in);
    ASSERT_EQ(r.status, psOk);
    EXPECT_EQ(ClockText(r.time), c.goal);
    EXPECT_EQ(r.time, TimeOfDay(r.time)) << "goal carries a date or a fraction of a second";
    EXPECT_EQ(SplitLines(r), c.lines);
    EXPECT_FALSE(r.lossLap.has_value());
}

// 42.195 km at 300 s is 12,658.5 s, a tie that goes to the even 12,658, or 03:30:58; a loss of
// 1:30 then puts the goal line at 03:32:28. At exactly 10 km the 10 km line is left out because
// the goal line stands there. A start loss of 23:50:00 plus 25 minutes wraps to 00:15:00, and that
// is no overflow: only the running time has to stay inside a day.
INSTANTIATE_TEST_SUITE_P(
    Table, GoalFromLapTest,
    testing::Values(
        ForwardCase{"marathon_tie_goes_to_the_even_second", {42.195, 1, At(0, 5, 0), {}, {}},
                    "03:30:58", Run(kMarathonEven, "03:30:58")},
        ForwardCase{"start_loss_shifts_every_line_and_the_goal_line",
                    {42.195, 1, At(0, 5, 0), {}, At(0, 1, 30)}, "03:30:58",
                    Run({"00:26:30", "00:51:30", "01:16:30", "01:41:30", "02:06:30", "02:31:30",
                         "02:56:30", "03:21:30"},
                        "03:32:28")},
        ForwardCase{"five_km_lap_gives_the_same_run", {42.195, 5, At(0, 25, 0), {}, {}},
                    "03:30:58", Run(kMarathonEven, "03:30:58")},
        ForwardCase{"picker_date_part_changes_nothing",
                    {42.195, 1, TDateTime(40'000.0) + At(0, 5, 0), {}, TDateTime(39'000.0)},
                    "03:30:58", Run(kMarathonEven, "03:30:58")},
        ForwardCase{"exactly_10_km_has_only_the_5_km_line", {10.0, 1, At(0, 5, 0), {}, {}},
                    "00:50:00", Run({"00:25:00"}, "00:50:00")},
        ForwardCase{"zero_distance_shows_only_the_loss", {0.0, 1, At(0, 5, 0), {}, At(0, 2, 0)},
                    "00:00:00", Run({}, "00:02:00")},
        ForwardCase{"five_km_or_less_has_no_5_km_line", {5.0, 1, At(0, 4, 0), {}, {}},
                    "00:20:00", Run({}, "00:20:00")},
        ForwardCase{"100_km_just_inside_the_day", {100.0, 1, At(0, 14, 23), {}, {}}, "23:58:20",
                    Run({"01:11:55", "02:23:50", "03:35:45", "04:47:40", "05:59:35", "07:11:30",
                         "08:23:25", "09:35:20", "10:47:15", "11:59:10", "13:11:05", "14:23:00",
                         "15:34:55", "16:46:50", "17:58:45", "19:10:40", "20:22:35", "21:34:30",
                         "22:46:25"},
                        "23:58:20")},
        ForwardCase{"lines_past_midnight_show_the_next_day", {20.0, 5, At(0, 25, 0), {}, At(23, 50, 0)},
                    "01:40:00", Run({"00:15:00", "00:40:00", "01:05:00"}, "01:30:00")}),
    [](const auto& info) { return std::string(info.param.name); });

// The loss lap is expected twice: lossLapSeconds for the stored value, which keeps its fraction
// and sign, and lossLapShown for its clock text, which has neither.
struct ReverseCase {
    const char* name;
    PaceInput in;
    const char* lap;
    Lines lines;
    double lossLapSeconds;
    const char* lossLapShown;
};

void PrintTo(const ReverseCase& c, std::ostream* os) { *os << c.name; }

class LapFromGoalTest : public testing::TestWithParam<ReverseCase> {};

TEST_P(LapFromGoalTest, GivesLapSplitsAndLossLap) {
    const ReverseCase& c = GetParam();
    const PaceResult r = LapFromGoal(c.in);
    ASSERT_EQ(r.status, psOk);
    EXPECT_EQ(ClockText(r.time), c.lap);
    EXPECT_EQ(r.time, TimeOfDay(r.time));
    EXPECT_EQ(SplitLines(r), c.lines);
    ASSERT_TRUE(r.lossLap.has_value());
    // Compared in seconds with a small tolerance, because the value is a fraction of a day and the
    // table gives it rounded.
    EXPECT_NEAR(r.lossLap->days() * kSecondsPerDay, c.lossLapSeconds, 0.005);
    EXPECT_EQ(ClockText(*r.lossLap), c.lossLapShown);
}

// A goal of 12,600 s less 120 s lost leaves 12,480 s, or 1,478.85 s per 5 km. The first line is
// 120 + 1,478.85 = 1,598.85 s, shown as 00:26:38 with the fraction cut.
const std::vector<const char*> kMarathonLoss2 = {"00:26:38", "00:51:17", "01:15:56", "01:40:35",
                                                 "02:05:14", "02:29:53", "02:54:31", "03:19:10"};

// The lap ignores the loss and is rounded: 12,600 / 42.195 = 298.6 s gives 00:04:59. The splits
// step by the unrounded loss lap, so a lap shown as 00:05:00 can still put the 5 km line at
// 00:24:59. With a goal of 60 s and a loss of 120 s the step is -6 s per km, and the 5 km line
// falls back to 120 - 30 = 90 s.
INSTANTIATE_TEST_SUITE_P(
    Table, LapFromGoalTest,
    testing::Values(
        ReverseCase{"per_km_with_a_start_loss", {42.195, 1, {}, At(3, 30, 0), At(0, 2, 0)},
                    "00:04:59", Run(kMarathonLoss2, "03:30:00"), 295.77, "00:04:55"},
        ReverseCase{"per_5_km_with_a_start_loss", {42.195, 5, {}, At(3, 30, 0), At(0, 2, 0)},
                    "00:24:53", Run(kMarathonLoss2, "03:30:00"), 1478.85, "00:24:38"},
        ReverseCase{"rounded_lap_but_unrounded_step", {42.195, 1, {}, At(3, 30, 58), {}}, "00:05:00",
                    Run({"00:24:59", "00:49:59", "01:14:59", "01:39:59", "02:04:59", "02:29:59",
                         "02:54:59", "03:19:59"},
                        "03:30:58"),
                    299.988, "00:04:59"},
        ReverseCase{"ten_km_with_half_a_minute_lost", {10.0, 1, {}, At(0, 50, 0), At(0, 0, 30)},
                    "00:05:00", Run({"00:25:15"}, "00:50:00"), 297.0, "00:04:57"},
        ReverseCase{"loss_longer_than_the_goal_gives_a_negative_loss_lap",
                    {10.0, 1, {}, At(0, 1, 0), At(0, 2, 0)}, "00:00:06", Run({"00:01:30"}, "00:01:00"),
                    -6.0, "00:00:06"}),
    [](const auto& info) { return std::string(info.param.name); });

// The order of the arithmetic decides ties: the goal multiplies the lap's seconds
// by the distance before dividing by the lap length (905 × 43.5 / 5 is exactly
// 7,873.5, a tie to the even second, where 43.5 / 5 × 905 is 7,873.4999…), and the
// lap divides the goal by the distance first (1,917 / 10.8 × 5 is exactly 887.5,
// where 1,917 × 5 / 10.8 is 887.4999…).
TEST(PaceCalculator, OperationOrderDecidesTies) {
    // The third case is a tie as well: 24,497 / 14.96 × 5 is 8,187.5 s, which goes to the even
    // 8,188, or 02:16:28.
    const struct { const char* name; PaceResult result; const char* time; } cases[] = {
        {"goal from a 5 km lap", GoalFromLap({43.5, 5, At(0, 15, 5), {}, {}}), "02:11:14"},
        {"lap per 5 km from the goal", LapFromGoal({10.8, 5, {}, At(0, 31, 57), {}}), "00:14:48"},
        {"lap per 5 km from the goal, longer", LapFromGoal({14.96, 5, {}, At(6, 48, 17), {}}), "02:16:28"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.result.status, psOk) << c.name;
        EXPECT_EQ(ClockText(c.result.time), c.time) << c.name;
    }
}

TEST(PaceCalculator, RefusesOrOverflowsWithoutPartialResults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 86,399.5 km at one second each is still under a day until the tie rounds up to 86,400, so
    // the check must hold for the rounded time. In the last case the goal is zero and the plain
    // lap fits, but the loss divided by the tiny distance does not, and that alone must refuse the
    // whole result.
    const struct {
        const char* name;
        PaceResult result;
        PaceStatus expected;
    } cases[] = {
        {"forward 100 km at 00:15:00 is 25 hours", GoalFromLap({100.0, 1, At(0, 15, 0), {}, {}}), psOverDay},
        {"forward carry reaching 24 hours", GoalFromLap({86'399.5, 1, At(0, 0, 1), {}, {}}), psOverDay},
        {"forward negative distance", GoalFromLap({-1.0, 1, At(0, 5, 0), {}, {}}), psBadDistance},
        {"forward NaN distance", GoalFromLap({nan, 1, At(0, 5, 0), {}, {}}), psBadDistance},
        {"reverse zero distance", LapFromGoal({0.0, 1, {}, At(3, 30, 0), {}}), psBadDistance},
        {"reverse negative distance", LapFromGoal({-42.195, 1, {}, At(3, 30, 0), {}}), psBadDistance},
        {"reverse NaN distance", LapFromGoal({nan, 1, {}, At(3, 30, 0), {}}), psBadDistance},
        {"reverse lap of a day or more", LapFromGoal({0.5, 1, {}, At(23, 59, 59), {}}), psOverDay},
        {"reverse subnormal distance", LapFromGoal({5e-324, 1, {}, At(3, 30, 0), {}}), psOverDay},
        {"reverse loss over a subnormal distance", LapFromGoal({5e-324, 1, {}, {}, At(0, 1, 0)}), psOverDay},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.status, c.expected) << c.name;
        EXPECT_TRUE(c.result.splits.empty()) << c.name;
        EXPECT_FALSE(c.result.lossLap.has_value()) << c.name;
    }
}

TEST(SplitLines, StopsAtTheBound) {
    // Lines stand strictly below the distance: 10,000 km ends at 9,995 with 1,999 lines, and
    // 10,005 km is the first multiple of 5 to reach 2,000. Longer distances, even an infinite one,
    // must stop there too instead of looping on.
    const struct { double distance; std::size_t lines; const char* last; } cases[] = {
        {10'000.0, 1999, "9995 Km > 00:00:00"},
        {10'005.0, 2000, "10000 Km > 00:00:00"},
        {1e300, 2000, "10000 Km > 00:00:00"},
        {std::numeric_limits<double>::infinity(), 2000, "10000 Km > 00:00:00"},
    };
    for (const auto& c : cases) {
        const std::vector<Split> splits = SplitPoints(c.distance, {}, {});
        ASSERT_EQ(splits.size(), c.lines) << c.distance;
        EXPECT_EQ(KilometreLine(splits.back()), c.last);
    }
}

TEST(SplitLines, AbsurdDistancesStillEndInAGoalLine) {
    // A zero lap keeps the running time at zero over any finite distance, so the day limit does
    // not step in before the bound on lines is reached. The one line beyond kMaxSplitLines is the
    // goal line.
    const PaceResult forward = GoalFromLap({1e300, 1, {}, {}, {}});
    ASSERT_EQ(forward.status, psOk);
    EXPECT_EQ(SplitLines(forward).size(), kMaxSplitLines + 1);
    EXPECT_EQ(SplitLines(forward).back(), "ゴール > 00:00:00");

    // 12,600 s spread over 1e300 km rounds to a lap of zero, which is accepted, while the goal
    // line still shows the goal as given.
    const PaceResult reverse = LapFromGoal({1e300, 5, {}, At(3, 30, 0), {}});
    ASSERT_EQ(reverse.status, psOk);
    EXPECT_EQ(ClockText(reverse.time), "00:00:00");
    EXPECT_EQ(SplitLines(reverse).size(), kMaxSplitLines + 1);
    EXPECT_EQ(SplitLines(reverse).back(), "ゴール > 03:30:00");
}

}  // namespace
}  // namespace kelmira
