// The race plan as text: times, margins, paces and distances; the table as TSV, CSV
// and terminal text.
#include "core/race_plan_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <variant>
#include <vector>

#include "core/cutoff.h"
#include "tests/core/comma_locale.h"

namespace kelmira {
namespace {

// Compares exact strings, so a change of one second, space or sign in the plan's output fails
// here. Small tables first pin the single-value formatters. The later tests then run the whole
// path: Forward turns a lap into a Calculation, MakeRacePlan joins it with PlanSettings into rows,
// and PlanTsv, PlanCsv or PlanText prints them. Times are TDateTime values counted in days, built
// by At from clock parts or by Secs from seconds. The tests share no state except the C locale,
// which one of them changes and puts back.
TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m),
                      static_cast<std::uint16_t>(s), 0);
}
// Gives what At cannot, since its parts are unsigned: negative spans, fractions of a second, and
// counts of seconds longer than a day.
TDateTime Secs(double seconds) { return TDateTime(seconds / kSecondsPerDay); }

// ---- times and distances ----

TEST(PlanTimes, SpanKeepsHoursPastADay) {
    // The two values near 1500 s fix the order of steps: 1499.9996 becomes 1500.000 at the
    // millisecond and then shows 25:00, while 1499.94 stays below and is cut to 24:59. Cutting
    // first would show a whole second, stored slightly low as a fraction of a day, one second
    // short.
    const struct { TDateTime span; const char* text; } cases[] = {
        {At(3, 32, 28), "03:32:28"},
        {Secs(1499.94), "00:24:59"},       // cut, as the main list shows it
        {Secs(1499.9996), "00:25:00"},     // rounded to the millisecond first
        {TDateTime(1.0) + At(1, 10, 0), "25:10:00"},
        {Secs(100.0 * 3600.0), "100:00:00"},
        {Secs(0.0), "00:00:00"},
        {Secs(-90.0), "-00:01:30"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpanText(c.span), c.text) << c.span.days();
}

TEST(PlanTimes, MarginCarriesItsSign) {
    // The sign is chosen from the seconds that are shown, not from the raw value: -0.4 s is cut to
    // zero and gets a plus. Hours are not padded here, unlike in SpanText.
    const struct { TDateTime margin; const char* text; } cases[] = {
        {At(0, 12, 0), "+0:12:00"}, {Secs(-510.0), "-0:08:30"}, {Secs(0.0), "+0:00:00"},
        {Secs(-0.4), "+0:00:00"},  // nothing shows, so no sign of lateness either
        {At(15, 57, 0), "+15:57:00"}, {Secs(-1.0), "-0:00:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(MarginText(c.margin), c.text) << c.margin.days();
}

TEST(PlanTimes, TimeOfDayMarksLaterDays) {
    // The day number is the count of whole days since the midnight of the gun's day, plus one, so
    // 3 days and 5 hours is day 4. A minute before that midnight must fall to day 0 and 23:59,
    // which needs rounding down and not towards zero.
    const struct { TDateTime at; const char* text; int day; } cases[] = {
        {At(10, 5, 0), "10:05:00", 1},
        {TDateTime(1.0) + At(5, 0, 0), "翌05:00:00", 2},
        {TDateTime(1.0), "翌00:00:00", 2},                 // midnight is already the next day
        {TDateTime(1.0) - Secs(1.0), "23:59:59", 1},
        {TDateTime(2.0) + At(5, 0, 0), "翌々05:00:00", 3},
        {TDateTime(3.0) + At(5, 0, 0), "4日目05:00:00", 4},   // the gun's day is the first
        {TDateTime(9.0) + At(23, 0, 0), "10日目23:00:00", 10},
        {Secs(-60.0), "前日23:59:00", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeOfDayText(c.at), c.text) << c.at.days();
        EXPECT_EQ(RaceDay(c.at), c.day) << c.text;  // the day number JSON gives beside it
    }
}

TEST(PlanTimes, PaceRoundsToTheSecondLikeTheLap) {
    // Halves go to the even second: 299.5 gives 300, shown as 5:00, but 298.5 gives 298, shown as
    // 4:58. Minutes run on past 59, so 3900 s is 65:00.
    const struct { double seconds; const char* text; } cases[] = {
        {294.0, "4:54"}, {299.988, "5:00"}, {299.5, "5:00"}, {298.5, "4:58"}, {303.018, "5:03"},
        {3900.0, "65:00"}, {0.0, "0:00"}, {-6.0, "-0:06"},
    };
    for (const auto& c : cases) EXPECT_EQ(PaceText(Secs(c.seconds)), c.text) << c.seconds;
}

TEST(PlanTimes, DistancesInKmAndMiles) {
    // Kilometres keep up to four decimals and miles up to two, with trailing zeros dropped: 26
    // miles is 41.842944 km, shown as 41.8429.
    const struct { double km; const char* kmText; const char* mileText; } cases[] = {
        {5.0, "5", "3.11"},           {42.195, "42.195", "26.22"}, {21.0975, "21.0975", "13.11"},
        {kMileKm, "1.6093", "1"},     {26 * kMileKm, "41.8429", "26"}, {0.0, "0", "0"},
        {100.0, "100", "62.14"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KmText(c.km), c.kmText) << c.km;
        EXPECT_EQ(MileText(c.km), c.mileText) << c.km;
    }
}

TEST(PlanTimes, FullStopUnderACommaLocale) {
    // Copied into a string because a later setlocale call may overwrite the text its pointer
    // refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!test::SetCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    // These are EXPECT and not ASSERT so that a failure still reaches the line that restores the
    // locale, which the whole process shares.
    EXPECT_EQ(KmText(42.195), "42.195");
    EXPECT_EQ(MileText(21.0975), "13.11");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Csv, FieldsQuotedPerRfc4180) {
    // Only a comma, a quote, a CR or an LF brings quotes, and a quote inside is doubled, so 5"
    // becomes "5""". Other text passes through unchanged.
    const struct { const char* field; const char* text; } cases[] = {
        {"5km", "5km"}, {"", ""}, {"a,b", "\"a,b\""}, {"5\"", "\"5\"\"\""}, {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""}, {"翌05:00:00", "翌05:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvField(c.field), c.text) << c.field;
}

// ---- whole tables ----

Calculation Forward(const char* distance, TDateTime lap, TDateTime loss) {
    // If Calculate refuses the input, std::get throws and the calling test fails there, before any
    // table is compared.
    return std::get<Calculation>(Calculate(Direction::GoalFromLap, {distance, 1, lap, {}, loss}));
}

// 10 km at 4:30 per km, a 0:30 loss, 09:00 gun, split by mile, -2 %, three cut-offs:
// the mile and even columns are there, two cut-offs are missed under the negative split.
RacePlan TenKmByMile() {
    // The gun time is left at its PlanSettings default, which the expected times of day put at
    // 09:00.
    PlanSettings settings;
    settings.every = SplitEvery::Mile;
    // Running time is 2700 s, so -2 makes the halves 1363.5 s and 1336.5 s, 1 % either side of
    // even. That gives the paces 4:33 and 4:27, and half-way at 30 + 1363.5 s, shown as 00:23:13.
    settings.strategy = -2.0;
    settings.cutoffs = ReadCutoffList("中間点 9:23\n8km 9:36\nゴール 9:46\n");
    return MakeRacePlan(Forward("10", At(0, 4, 30), At(0, 0, 30)), settings);
}

TEST(PlanTable, TabSeparated) {
    // A section is the difference of the two shown times, so the column adds up: 43:58 less 36:47
    // is 7:11 at mile 6, though the exact section is nearer 7:10. The first section includes the
    // start loss but its pace does not. The required pace also leaves the loss out: (23:00 - 0:30)
    // / 5 is 4:30.
    EXPECT_EQ(PlanTsv(TenKmByMile()),
              "地点\tkm\tマイル\t号砲から\tイーブン\t区間\t区間ペース\t必要ペース\t時刻\t関門\t余裕\t判定\n"
              "1マイル\t1.6093\t1\t00:07:48\t00:07:44\t00:07:48\t4:33\t\t09:07:48\t\t\t\n"
              "2マイル\t3.2187\t2\t00:15:07\t00:14:59\t00:07:19\t4:33\t\t09:15:07\t\t\t\n"
              "3マイル\t4.828\t3\t00:22:26\t00:22:13\t00:07:19\t4:33\t\t09:22:26\t\t\t\n"
              "中間点\t5\t3.11\t00:23:13\t00:23:00\t00:00:47\t4:33\t4:30\t09:23:13\t09:23:00\t-0:00:13\t関門アウト\n"
              "4マイル\t6.4374\t4\t00:29:37\t00:29:28\t00:06:24\t4:27\t\t09:29:37\t\t\t\n"
              "関門\t8\t4.97\t00:36:35\t00:36:30\t00:06:58\t4:27\t4:26\t09:36:35\t09:36:00\t-0:00:35\t関門アウト\n"
              "5マイル\t8.0467\t5\t00:36:47\t00:36:42\t00:00:12\t4:27\t\t09:36:47\t\t\t\n"
              "6マイル\t9.6561\t6\t00:43:58\t00:43:57\t00:07:11\t4:27\t\t09:43:58\t\t\t\n"
              "ゴール\t10\t6.21\t00:45:30\t00:45:30\t00:01:32\t4:27\t4:33\t09:45:30\t09:46:00\t+0:00:30\t\n");
}

TEST(PlanTable, CommaSeparated) {
    // Same plan as the tab-separated test, so the two expectations must change together. No cell
    // here holds a comma or a quote, so none is quoted.
    EXPECT_EQ(PlanCsv(TenKmByMile()),
              "地点,km,マイル,号砲から,イーブン,区間,区間ペース,必要ペース,時刻,関門,余裕,判定\n"
              "1マイル,1.6093,1,00:07:48,00:07:44,00:07:48,4:33,,09:07:48,,,\n"
              "2マイル,3.2187,2,00:15:07,00:14:59,00:07:19,4:33,,09:15:07,,,\n"
              "3マイル,4.828,3,00:22:26,00:22:13,00:07:19,4:33,,09:22:26,,,\n"
              "中間点,5,3.11,00:23:13,00:23:00,00:00:47,4:33,4:30,09:23:13,09:23:00,-0:00:13,関門アウト\n"
              "4マイル,6.4374,4,00:29:37,00:29:28,00:06:24,4:27,,09:29:37,,,\n"
              "関門,8,4.97,00:36:35,00:36:30,00:06:58,4:27,4:26,09:36:35,09:36:00,-0:00:35,関門アウト\n"
              "5マイル,8.0467,5,00:36:47,00:36:42,00:00:12,4:27,,09:36:47,,,\n"
              "6マイル,9.6561,6,00:43:58,00:43:57,00:07:11,4:27,,09:43:58,,,\n"
              "ゴール,10,6.21,00:45:30,00:45:30,00:01:32,4:27,4:33,09:45:30,09:46:00,+0:00:30,\n");
}

TEST(PlanTable, EvenPlanHasNoEvenColumnAndKmPlanNoMileColumn) {
    // The defaults give 5 km splits and no strategy. The 5 km split falls on half-way and appears
    // once, under the half-way name. The cut-off columns stay even when no cut-off is set.
    PlanSettings settings;
    const RacePlan plan = MakeRacePlan(Forward("10", At(0, 5, 0), {}), settings);
    EXPECT_EQ(PlanTsv(plan),
              "地点\tkm\t号砲から\t区間\t区間ペース\t必要ペース\t時刻\t関門\t余裕\t判定\n"
              "中間点\t5\t00:25:00\t00:25:00\t5:00\t\t09:25:00\t\t\t\n"
              "ゴール\t10\t00:50:00\t00:25:00\t5:00\t\t09:50:00\t\t\t\n");
}

// The example of the docs: a marathon at 5:00 per km, 5:00 start loss, 09:00 gun, -2 %,
// cut-offs at 10 km 10:10, half-way 10:50 and 30 km 12:00.
TEST(PlanTable, TerminalTextOfTheMarathonExample) {
    PlanSettings settings;
    settings.strategy = -2.0;
    settings.cutoffs = ReadCutoffList("10km 10:10\n中間点 10:50\n30km 12:00\n");
    const Calculation done = Forward("42.195", At(0, 5, 0), At(0, 5, 0));
    // Japanese characters count as two columns in the padding, and empty cells at the end of a row
    // are dropped without trailing spaces. The required pace at half-way is cut, not rounded: 6300
    // s over 21.0975 km is 298.6 s, shown as 4:58, so that holding the shown pace still makes the
    // cut-off.
    EXPECT_EQ(PlanText(MakeRacePlan(done, settings)),
              "地点         km  号砲から  イーブン      区間  区間ペース  必要ペース      時刻      関門      余裕        判定\n"
              "5km           5  00:30:15  00:30:00  00:30:15        5:03              09:30:15\n"
              "10km         10  00:55:30  00:55:00  00:25:15        5:03        6:30  09:55:30  10:10:00  +0:14:30\n"
              "15km         15  01:20:45  01:20:00  00:25:15        5:03              10:20:45\n"
              "20km         20  01:46:00  01:45:00  00:25:15        5:03              10:46:00\n"
              "中間点  21.0975  01:51:32  01:50:29  00:05:32        5:03        4:58  10:51:32  10:50:00  -0:01:32  関門アウト\n"
              "25km         25  02:10:51  02:10:00  00:19:19        4:57              11:10:51\n"
              "30km         30  02:35:36  02:35:00  00:24:45        4:57        5:50  11:35:36  12:00:00  +0:24:24\n"
              "35km         35  03:00:21  03:00:00  00:24:45        4:57              12:00:21\n"
              "40km         40  03:25:06  03:25:00  00:24:45        4:57              12:25:06\n"
              "ゴール   42.195  03:35:58  03:35:58  00:10:52        4:57              12:35:58\n"
              "\n"
              "号砲 09:00:00\n"
              "配分 -2%\n"
              "ネットタイム 03:30:58\n"
              "平均ペース 5:00/km\n"
              "平均速度 12.0km/h\n"
              "スタートロス 00:05:00\n"
              "ゴール時刻 12:35:58\n");

    // the half-way cut-off is missed only because of the start loss: without it, made
    const RacePlan noLoss = MakeRacePlan(Forward("42.195", At(0, 5, 0), {}), settings);
    for (const PlanRow& row : noLoss.rows) {
        // Rows without a cut-off have nothing to be late for, so only the three with one are
        // checked.
        if (CarriesCutoff(row)) {
            EXPECT_FALSE(row.late) << row.km;
        }
    }
    // Row 4 is half-way, after 5, 10, 15 and 20 km. The margin is taken from the shown times:
    // 10:50:00 less 10:46:32 is 3:28, where the exact gap of 207.46 s would be cut to 3:27.
    EXPECT_EQ(MarginText(*noLoss.rows[4].margin), "+0:03:28");
}

}  // namespace
}  // namespace kelmira
