/*
 * Checks calendar dates on their own and as race plans show them. Two tables cover weekday, day
 * arithmetic and display text, then strict reading of ISO dates and writing them back. The last
 * test takes a 58-hour race from calculation through settings to a plan, and compares its clock
 * texts with and without a date.
 */
#include "core/race_date.h"

#include <gtest/gtest.h>

#include "core/plan_race.h"
#include "core/race_plan.h"
#include "core/race_plan_text.h"

namespace kelmira {
namespace {

TEST(RaceDate, WeekdaysAndDaysLater) {
    // Weekdays count from Sunday as 0, so Thursday is 4. A negative count steps back: 365 days
    // before 2999-12-31 is 2998-12-31, as 2999 has no leap day.
    const struct { RaceDate date; int weekday; int later; RaceDate then; const char* text; } cases[] = {
        {{2026, 5, 3}, 0, 1, {2026, 5, 4}, "5/3(日)"},
        {{2026, 12, 31}, 4, 1, {2027, 1, 1}, "12/31(木)"},
        {{2028, 2, 28}, 1, 1, {2028, 2, 29}, "2/28(月)"},   // a leap year
        {{2027, 2, 28}, 0, 1, {2027, 3, 1}, "2/28(日)"},
        {{1900, 1, 1}, 1, 9, {1900, 1, 10}, "1/1(月)"},     // 1900 is no leap year
        {{1970, 1, 1}, 4, -1, {1969, 12, 31}, "1/1(木)"},
        {{2999, 12, 31}, 2, -365, {2998, 12, 31}, "12/31(火)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Weekday(c.date), c.weekday) << IsoDateText(c.date);
        EXPECT_EQ(AddDays(c.date, c.later), c.then) << IsoDateText(c.date);
        EXPECT_EQ(DayText(c.date), c.text);
    }
}

TEST(RaceDate, ReadOnlyAsWrittenAndOnTheCalendar) {
    // Years 1900 to 2999 are read; the refused rows for 1899 and 3000 sit just outside both ends.
    const struct { const char* text; std::optional<RaceDate> date; } cases[] = {
        {"2026-05-03", RaceDate{2026, 5, 3}}, {"2028-02-29", RaceDate{2028, 2, 29}},
        {"2027-02-29", std::nullopt},          {"2026-5-3", std::nullopt},
        {"2026-13-01", std::nullopt},          {"2026-04-31", std::nullopt},
        {"1899-12-31", std::nullopt},          {"3000-01-01", std::nullopt},
        {"2026/05/03", std::nullopt},          {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadIsoDate(c.text), c.date) << c.text;
        if (c.date) {
            EXPECT_EQ(IsoDateText(*c.date), c.text);
        }
    }
}

// A dated race names the day and weekday of every time of day, the gun's own day too.
TEST(RaceDate, APlanPastADayNamesEachDay) {
    // Times are in days, hence 58 hours as 58/24. std::get throws if the calculation was refused.
    const Calculation done =
        std::get<Calculation>(CalculatePlan(Direction::LapFromGoal, {"250", 1, {}, TDateTime(58.0 / 24.0), {}}));
    PlanSettings settings;
    settings.gun = EncodeTime(11, 0, 0, 0);
    // Without split or half-way rows, the 50 km cut-off is row 0 and the finish row 1.
    settings.every = SplitEvery::CutoffsOnly;
    settings.cutoffs = ReadCutoffList("50km 翌8:00");
    settings.date = RaceDate{2026, 5, 3};
    const RacePlan plan = MakeRacePlan(done, settings);
    ASSERT_EQ(plan.rows.size(), 2u);
    const std::vector<std::string> cutoff = PlanCells(plan, plan.rows[0]);
    // An even pace reaches 50 km after 58 h × 50/250 = 11:36, so an 11:00 gun gives 22:36.
    EXPECT_NE(std::find(cutoff.begin(), cutoff.end(), "5/3(日) 22:36:00"), cutoff.end());
    EXPECT_NE(std::find(cutoff.begin(), cutoff.end(), "5/4(月) 08:00:00"), cutoff.end());
    // 11:00 plus 58 hours is 69 hours, two days and 21:00.
    EXPECT_EQ(PlanClockText(plan, plan.summary.finishTimeOfDay), "5/5(火) 21:00:00");
    settings.date.reset();
    // The same finish time goes to a plan without a date, so the day mark replaces the date.
    EXPECT_EQ(PlanClockText(MakeRacePlan(done, settings), plan.summary.finishTimeOfDay), "翌々21:00:00");
}

}  // namespace
}  // namespace kelmira
