/*
 * Runs typed input through Calculate in both directions and checks which alternative of the
 * returned variant comes back: a Refused with its reason and message, or a Calculation. A
 * Calculation is then read field by field through ClockText, or handed to PaceBandText and
 * compared as one whole text.
 */
#include "core/pace_request.h"

#include <gtest/gtest.h>

#include <string>

#include "core/pace_band.h"

namespace kelmira {
namespace {

TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(s), 0);
}

TEST(PaceRequest, RefusalCarriesTheMessageToShow) {
    // Each request lists the distance text, the km per lap, then the lap, goal and loss times; {}
    // is a zero time. The last case goes over a day because 100 km at 15 minutes per km is 25
    // hours.
    const struct { const char* name; Direction direction; PaceRequest request; Refusal why; std::string message; } cases[] = {
        {"letters", Direction::GoalFromLap, {"abc", 1, At(0, 5, 0), {}, {}}, Refusal::NotANumber,
         "'abc' は浮動小数点数ではありません."},
        // the typed text is data: no pattern reads its percent signs or quotes
        {"pattern characters", Direction::LapFromGoal, {"%1%s'\"\\", 1, {}, At(3, 0, 0), {}}, Refusal::NotANumber,
         "'%1%s'\"\\' は浮動小数点数ではありません."},
        {"empty", Direction::GoalFromLap, {"", 1, At(0, 5, 0), {}, {}}, Refusal::NotANumber, "'' は浮動小数点数ではありません."},
        {"negative forward", Direction::GoalFromLap, {"-3", 1, At(0, 5, 0), {}, {}}, Refusal::BadDistance,
         "正しい距離を入力してください。"},
        {"zero reverse", Direction::LapFromGoal, {"0", 1, {}, At(3, 0, 0), {}}, Refusal::BadDistance,
         "正しい距離を入力してください。"},
        {"over a day", Direction::GoalFromLap, {"100", 1, At(0, 15, 0), {}, {}}, Refusal::OverDay, "計算値オーバー"},
    };
    for (const auto& c : cases) {
        const auto answer = Calculate(c.direction, c.request);
        const auto* refused = std::get_if<Refused>(&answer);
        // Stops the test here, since the next lines dereference the pointer, which is null when
        // the answer is a Calculation.
        ASSERT_TRUE(refused) << c.name;
        EXPECT_EQ(refused->why, c.why) << c.name;
        EXPECT_EQ(refused->message, c.message) << c.name;
    }
}

// The computed time takes the place of the one it replaces; the other stays as given.
TEST(PaceRequest, CalculationHoldsTheTimesAsTheyStandAfterIt) {
    // Spaces around the number are accepted. 42.195 × 300 s is 12658.5 s, shown as 03:30:58: the
    // 09:09:09 passed in is replaced, and the loss is not added to the goal.
    const auto forward = Calculate(Direction::GoalFromLap, {" 42.195 ", 1, At(0, 5, 0), At(9, 9, 9), At(0, 1, 30)});
    const auto& goal = std::get<Calculation>(forward);
    EXPECT_EQ(goal.distance, 42.195);
    EXPECT_EQ(ClockText(goal.lap), "00:05:00");
    EXPECT_EQ(ClockText(goal.goal), "03:30:58");
    EXPECT_EQ(ClockText(goal.loss), "00:01:30");
    EXPECT_FALSE(goal.result.lossLap.has_value());

    // 12658 s / 42.195 × 5 is 1499.94 s, which must show as 00:25:00, not 00:24:59.
    const auto reverse = Calculate(Direction::LapFromGoal, {"42.195", 5, At(9, 9, 9), At(3, 30, 58), At(0, 1, 30)});
    const auto& lap = std::get<Calculation>(reverse);
    EXPECT_EQ(lap.direction, Direction::LapFromGoal);
    EXPECT_EQ(lap.LapKm, 5);
    EXPECT_EQ(ClockText(lap.lap), "00:25:00");
    EXPECT_EQ(ClockText(lap.goal), "03:30:58");
    ASSERT_TRUE(lap.result.lossLap.has_value());
}

TEST(PaceRequest, PaceBandIsHeadingThenSplitList) {
    const auto forward = Calculate(Direction::GoalFromLap, {"42.195", 1, At(0, 5, 0), {}, At(0, 1, 30)});
    // The heading's goal leaves the loss out, while the list adds it to every line: 25:00 + 1:30
    // gives 00:26:30 at 5 km, and 03:30:58 becomes 03:32:28 at the finish.
    EXPECT_EQ(PaceBandText(std::get<Calculation>(forward)),
              "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:01:30\n"
              "平均 12.0Km/h\n"
              "  5 Km > 00:26:30\n 10 Km > 00:51:30\n 15 Km > 01:16:30\n 20 Km > 01:41:30\n"
              " 25 Km > 02:06:30\n 30 Km > 02:31:30\n 35 Km > 02:56:30\n 40 Km > 03:21:30\n"
              "ゴール > 03:32:28\n");
    const auto reverse = Calculate(Direction::LapFromGoal, {"10", 1, {}, At(0, 50, 0), {}});
    // The reverse heading carries the extra lap field even when the loss is zero. The 10 km point
    // is the finish itself, so it gets no split line.
    EXPECT_EQ(PaceBandText(std::get<Calculation>(reverse)),
              "10Km LAP 00:05:00/1Km ゴール 00:50:00 ロス 00:00:00 ロス込LAP 00:05:00\n"
              "平均 12.0Km/h\n"
              "  5 Km > 00:25:00\n"
              "ゴール > 00:50:00\n");
}

}  // namespace
}  // namespace kelmira
