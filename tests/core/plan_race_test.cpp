/*
 * Checks race plans that may run past 24 hours, through tables of cases run one by one.
 * CalculatePlan gets the same requests as Calculate where the times stay within a day and must
 * give equal answers; beyond that its goal, lap and last split are compared as text, and past its
 * limits it must answer with a Refused. The last tests cover the duration text such times are
 * typed and shown in, read by ReadDuration and written by DurationText, which must undo each
 * other.
 */
#include "core/plan_race.h"

#include <gtest/gtest.h>

#include <string>

#include "core/duration_text.h"
#include "core/race_plan_text.h"
#include "core/words.h"

namespace kelmira {
namespace {

// A TDateTime counts in days, so seconds are divided by the length of a day.
TDateTime Secs(double s) { return TDateTime(s / kSecondsPerDay); }
// Plain arithmetic with no range check on the hours, so times past a day can be built: 28:30:00 is
// 102,600 s, or 1.1875 days.
TDateTime Hms(int h, int m, int s) { return Secs(h * 3600.0 + m * 60.0 + s); }

TEST(PlanRace, WithinADayItIsTheMainWindowsCalculation) {
    // Each request fills in the time its direction starts from, the lap or the goal, and leaves
    // the other as {}.
    const struct { Direction direction; PaceRequest request; } cases[] = {
        {Direction::GoalFromLap, {"42.195", 1, Hms(0, 5, 0), {}, Secs(28)}},
        {Direction::LapFromGoal, {"42.195", 1, {}, Hms(3, 30, 58), Secs(41)}},
        {Direction::LapFromGoal, {"100", 5, {}, Hms(23, 59, 59), {}}},
        {Direction::GoalFromLap, {"21.0975", 5, Hms(0, 25, 1), {}, {}}},
        {Direction::LapFromGoal, {"0.5", 1, {}, Hms(0, 0, 1), Secs(3)}},  // a loss over the goal
    };
    for (const auto& c : cases) {
        const auto plan = CalculatePlan(c.direction, c.request);
        const auto main = Calculate(c.direction, c.request);
        ASSERT_TRUE(std::holds_alternative<Calculation>(plan)) << c.request.distanceText;
        const Calculation& a = std::get<Calculation>(plan);
        // std::get throws if Calculate refused the request, so a case added here must be one that
        // both functions accept.
        const Calculation& b = std::get<Calculation>(main);
        // Compared without a tolerance: the plan has to arrive at the same values, not merely at
        // times that read alike.
        EXPECT_EQ(a.goal, b.goal) << c.request.distanceText;
        EXPECT_EQ(a.lap, b.lap) << c.request.distanceText;
        EXPECT_EQ(a.result.splits, b.result.splits) << c.request.distanceText;
        EXPECT_EQ(a.result.finish, b.result.finish) << c.request.distanceText;
        EXPECT_TRUE(WithinDay(a));
    }
}

TEST(PlanRace, PastADayHoursRunOnAndTheSplitsFollow) {
    // The last split lies 5 km before the finish in the 250 km case: 245 laps of 835 s are 204,575
    // s, or 56:49:35. With a loss, the goal leaves it out and the splits carry it: 20 laps of
    // 4,800 s make 26:40:00, while 19 laps plus the 60 s loss make 25:21:00.
    const struct { Direction direction; PaceRequest request; const char* goal; const char* lap; const char* lastSplit; } cases[] = {
        // 102,600 s over 161 km: 637.27 s a km, shown as 10:37
        {Direction::LapFromGoal, {"161", 1, {}, Hms(28, 30, 0), {}}, "28:30:00", "10:37", "28:19:22"},
        {Direction::GoalFromLap, {"250", 1, Hms(0, 13, 55), {}, {}}, "57:59:10", "13:55", "56:49:35"},
        // per 5 km: 100 km at 1:20:00 a lap is 26:40:00, the split list on the laps
        {Direction::GoalFromLap, {"100", 5, Hms(1, 20, 0), {}, Hms(0, 1, 0)}, "26:40:00", "80:00", "25:21:00"},
        {Direction::LapFromGoal, {"1000", 1, {}, Hms(239, 59, 59), {}}, "239:59:59", "14:24", "238:47:59"},
    };
    for (const auto& c : cases) {
        const auto answer = CalculatePlan(c.direction, c.request);
        ASSERT_TRUE(std::holds_alternative<Calculation>(answer)) << c.request.distanceText;
        const Calculation& done = std::get<Calculation>(answer);
        EXPECT_EQ(SpanText(done.goal), c.goal);
        EXPECT_EQ(PaceText(done.lap), c.lap);
        // Stops the test here, since back() on an empty list is undefined.
        ASSERT_FALSE(done.result.splits.empty());
        EXPECT_EQ(SpanText(done.result.splits.back().clock), c.lastSplit) << c.request.distanceText;
        EXPECT_FALSE(WithinDay(done));
    }
}

TEST(PlanRace, PastTheLimitsItIsRefusedWithTheLimitNamed) {
    // The 240 h limit is itself refused: 1000 km at 14:24 is exactly 864,000 s. The 1500 km case
    // takes just 1,500 s, so the distance limit holds for short times too.
    const struct { const char* name; Direction direction; PaceRequest request; const char* message; } cases[] = {
        {"over 1000 km", Direction::LapFromGoal, {"1000.001", 1, {}, Hms(200, 0, 0), {}}, words::kPlanTooFar},
        {"over 1000 km within a day", Direction::GoalFromLap, {"1500", 1, Secs(1), {}, {}}, words::kPlanTooFar},
        {"a goal of 240 h", Direction::LapFromGoal, {"500", 1, {}, Hms(240, 0, 0), {}}, words::kPlanGoalTooLong},
        {"a lap that makes 240 h", Direction::GoalFromLap, {"1000", 1, Hms(0, 14, 24), {}, {}}, words::kPlanGoalTooLong},
        {"a pace of an hour a km", Direction::GoalFromLap, {"30", 1, Hms(1, 0, 0), {}, {}}, words::kPlanPaceTooSlow},
        {"a goal slower than 59:59 a km", Direction::LapFromGoal, {"2", 1, {}, Hms(2, 0, 0), {}}, words::kPlanPaceTooSlow},
        {"a loss of 240 h", Direction::LapFromGoal, {"160", 1, {}, Hms(30, 0, 0), Hms(240, 0, 0)}, words::kPlanLossTooLong},
    };
    for (const auto& c : cases) {
        const auto answer = CalculatePlan(c.direction, c.request);
        ASSERT_TRUE(std::holds_alternative<Refused>(answer)) << c.name;
        EXPECT_EQ(std::get<Refused>(answer).why, Refusal::OverLimit) << c.name;
        // Every case shares the OverLimit reason, so the message is what tells one limit from
        // another.
        EXPECT_EQ(std::get<Refused>(answer).message, c.message) << c.name;
    }
    // the distance's own faults are said as the main window says them
    const auto letters = CalculatePlan(Direction::LapFromGoal, {"abc", 1, {}, Hms(30, 0, 0), {}});
    EXPECT_EQ(std::get<Refused>(letters).why, Refusal::NotANumber);
    // Zero reads as a number, so it is refused as a bad distance and not as NotANumber. The 30 h
    // goal is one a plan accepts, which leaves the distance as the sole fault.
    const auto zero = CalculatePlan(Direction::LapFromGoal, {"0", 1, {}, Hms(30, 0, 0), {}});
    EXPECT_EQ(std::get<Refused>(zero).why, Refusal::BadDistance);
}

TEST(Durations, ReadHoursPastADayUpToTheMost) {
    constexpr std::int64_t most = kPlanMostSeconds;
    // The pair settles what two-part text means: 5:30 is 330 s as minutes and seconds, 19,800 s as
    // hours and minutes. Minutes and seconds after the first part need two digits below 60, and
    // the most allowed is itself accepted.
    const struct { const char* text; DurationPair pair; std::optional<std::int64_t> seconds; } cases[] = {
        {"28:30:00", DurationPair::HoursMinutes, 102'600},
        {"239:59:59", DurationPair::HoursMinutes, most},
        {"240:00:00", DurationPair::HoursMinutes, std::nullopt},
        {"3:30:58", DurationPair::HoursMinutes, 12'658},
        {"5:30", DurationPair::MinutesSeconds, 330},
        {"5:30", DurationPair::HoursMinutes, 19'800},
        {"５：３０", DurationPair::MinutesSeconds, 330},  // as an input method types it
        {"1:60:00", DurationPair::HoursMinutes, std::nullopt},
        {"1:00:60", DurationPair::HoursMinutes, std::nullopt},
        {"1:0:00", DurationPair::HoursMinutes, std::nullopt},
        {"1000:00:00", DurationPair::HoursMinutes, std::nullopt},
        {"-1:00:00", DurationPair::HoursMinutes, std::nullopt},
        {"", DurationPair::HoursMinutes, std::nullopt},
        {"1:00:00:00", DurationPair::HoursMinutes, std::nullopt},
        {"28", DurationPair::HoursMinutes, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadDuration(c.text, c.pair, most), c.seconds) << c.text;
}

TEST(Durations, WrittenWithHoursPastADay) {
    const struct { std::int64_t seconds; const char* text; } cases[] = {
        {102'600, "28:30:00"}, {3725, "01:02:05"}, {kPlanMostSeconds, "239:59:59"}, {0, "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DurationText(c.seconds), c.text);
        // Reading the text back must give the same seconds; for zero that is a value of 0,
        // distinct from the nullopt of a refusal.
        EXPECT_EQ(ReadDuration(c.text, DurationPair::HoursMinutes, kPlanMostSeconds), c.seconds);
    }
}

}  // namespace
}  // namespace kelmira
