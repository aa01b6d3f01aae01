// The race plan's values: the even plan against the main window's split list, the
// strategy, cut-offs and their margins, times past midnight, and mile splits.
#include "core/race_plan.h"
#include "core/plan_race.h"
#include "core/race_plan_text.h"
#include "core/words.h"
#include "tests/core/plan_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace kelmira {
namespace {

TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m),
                      static_cast<std::uint16_t>(s), 0);
}

double Sec(TDateTime t) { return t.days() * kSecondsPerDay; }

// A calculation as the window makes it, through Calculate.
Calculation Calc(Direction direction, const char* distance, std::uint16_t lapKm, TDateTime lap, TDateTime goal,
                 TDateTime loss) {
    const auto done = Calculate(direction, {distance, lapKm, lap, goal, loss});
    if (!std::holds_alternative<Calculation>(done)) throw std::runtime_error("refused");
    return std::get<Calculation>(done);
}
Calculation Forward(const char* distance, std::uint16_t lapKm, TDateTime lap, TDateTime loss = {}) {
    return Calc(Direction::GoalFromLap, distance, lapKm, lap, {}, loss);
}
Calculation Reverse(const char* distance, std::uint16_t lapKm, TDateTime goal, TDateTime loss = {}) {
    return Calc(Direction::LapFromGoal, distance, lapKm, {}, goal, loss);
}

using test::Settings;

Cutoff CutAt(double km, TDateTime closes, int day = 0) { return {CutoffPlace::Km, km, closes, day, {}}; }
Cutoff CutHalf(TDateTime closes) { return {CutoffPlace::Half, 0.0, closes, 0, {}}; }
Cutoff CutFinish(TDateTime closes) { return {CutoffPlace::Finish, 0.0, closes, 0, {}}; }

// ---- the even plan is the main window's list ----

struct EvenCase {
    const char* name;
    Calculation done;
};
void PrintTo(const EvenCase& c, std::ostream* os) { *os << c.name; }

class EvenPlanTest : public testing::TestWithParam<EvenCase> {};

// Every row at a multiple of 5 km, in every split mode, shows the main list's line for
// it character for character (and holds its very value); the finish is the goal line.
TEST_P(EvenPlanTest, RowsAtFiveKmMultiplesAreTheMainList) {
    const Calculation& done = GetParam().done;
    const std::vector<std::string> main = SplitLines(done.result);
    for (const SplitEvery every : {SplitEvery::Km5, SplitEvery::Km1, SplitEvery::Mile}) {
        const RacePlan plan = MakeRacePlan(done, Settings(every));
        std::size_t fiveKmRows = 0;
        for (const PlanRow& row : plan.rows) {
            if (row.kind == RowKind::Finish) continue;
            const double k = row.km / 5.0;
            if (k != std::floor(k)) continue;
            ++fiveKmRows;
            const auto index = static_cast<std::size_t>(k) - 1;
            ASSERT_LT(index, done.result.splits.size()) << row.km;
            char head[24];
            std::snprintf(head, sizeof head, "%3d Km > ", static_cast<int>(row.km));
            EXPECT_EQ(head + SpanText(row.fromGun), main[index]) << "split every " << int(every);
            EXPECT_EQ(row.fromGun, done.result.splits[index].clock) << row.km;
            EXPECT_FALSE(row.evenFromGun.has_value());
        }
        if (every != SplitEvery::Mile) {
            EXPECT_EQ(fiveKmRows, done.result.splits.size());
        }
        ASSERT_EQ(plan.rows.back().kind, RowKind::Finish);
        EXPECT_EQ("ゴール > " + SpanText(plan.rows.back().fromGun), main.back());
        EXPECT_EQ(plan.rows.back().fromGun, done.result.finish);
        EXPECT_EQ(plan.summary.finishFromGun, done.result.finish);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothCommands, EvenPlanTest,
    testing::Values(
        EvenCase{"forward_marathon_per_km", Forward("42.195", 1, At(0, 5, 0))},
        EvenCase{"forward_marathon_per_km_with_loss", Forward("42.195", 1, At(0, 5, 0), At(0, 1, 30))},
        EvenCase{"forward_marathon_per_5_km_with_loss", Forward("42.195", 5, At(0, 24, 53), At(0, 2, 30))},
        EvenCase{"forward_odd_lap_per_km_with_loss", Forward("42.195", 1, At(0, 4, 47), At(0, 0, 43))},
        EvenCase{"forward_100_km_just_inside_the_day", Forward("100", 1, At(0, 14, 23))},
        EvenCase{"forward_10_km_half_on_a_5_km_point", Forward("10", 5, At(0, 22, 30), At(0, 0, 20))},
        EvenCase{"forward_5_km_has_no_5_km_row", Forward("5", 1, At(0, 4, 0), At(0, 0, 10))},
        EvenCase{"reverse_unrounded_step_cut_to_00_24_59", Reverse("42.195", 1, At(3, 30, 58))},
        EvenCase{"reverse_per_km_with_loss", Reverse("42.195", 1, At(3, 30, 0), At(0, 2, 0))},
        EvenCase{"reverse_per_5_km_with_loss", Reverse("42.195", 5, At(3, 30, 0), At(0, 2, 0))},
        EvenCase{"reverse_half_marathon_with_loss", Reverse("21.0975", 1, At(1, 44, 59), At(0, 0, 47))},
        EvenCase{"reverse_100_km_per_5_km_with_loss", Reverse("100", 5, At(11, 7, 13), At(0, 3, 11))}),
    [](const auto& info) { return std::string(info.param.name); });

// The same over many distances and times: rows at 5 km multiples hold the list's value.
TEST(EvenPlan, FiveKmRowsHoldTheListValueOverASweep) {
    int checked = 0;
    for (int tenths = 3; tenths <= 1200; tenths += 37) {
        const std::string distance = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        for (const int loss : {0, 47, 300}) {
            const Calculation cases[] = {
                Forward(distance.c_str(), 1, At(0, 4, tenths % 7), TDateTime(loss / kSecondsPerDay)),
                Forward(distance.c_str(), 5, At(0, 27, 13), TDateTime(loss / kSecondsPerDay)),
                Reverse(distance.c_str(), 1, TDateTime((tenths * 31 + 607) / kSecondsPerDay), TDateTime(loss / kSecondsPerDay)),
            };
            for (const Calculation& done : cases) {
                const RacePlan plan = MakeRacePlan(done, Settings(SplitEvery::Km1));
                for (const PlanRow& row : plan.rows) {
                    if (row.kind == RowKind::Finish || std::fmod(row.km, 5.0) != 0.0) continue;
                    const auto index = static_cast<std::size_t>(row.km / 5.0) - 1;
                    ASSERT_EQ(row.fromGun, done.result.splits.at(index).clock) << distance << " at " << row.km;
                    ++checked;
                }
                ASSERT_EQ(plan.rows.back().fromGun, done.result.finish) << distance;
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

// ---- strategy ----

struct Spelt {
    const char* place;
    const char* fromGun;
    const char* even;
    const char* segment;
    const char* pace;
};

void ExpectRows(const RacePlan& plan, const std::vector<Spelt>& rows) {
    ASSERT_EQ(plan.rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PlanRow& row = plan.rows[i];
        SCOPED_TRACE(rows[i].place);
        EXPECT_EQ(PlaceText(row, plan.every), rows[i].place);
        EXPECT_EQ(SpanText(row.fromGun), rows[i].fromGun);
        ASSERT_TRUE(row.evenFromGun.has_value());
        EXPECT_EQ(SpanText(*row.evenFromGun), rows[i].even);
        EXPECT_EQ(SpanText(row.segment), rows[i].segment);
        EXPECT_EQ(PaceText(row.pacePerKm), rows[i].pace);
    }
}

// -2 %: the second half's pace is 2 % faster than the first half's; the finish does not change.
TEST(Strategy, NegativeSplitOfTwoPerCentForAMarathon) {
    const Calculation done = Forward("42.195", 1, At(0, 5, 0));  // 03:30:58
    const RacePlan plan = MakeRacePlan(done, Settings(SplitEvery::Km5, -2.0));
    ExpectRows(plan, {
                         {"5km", "00:25:15", "00:25:00", "00:25:15", "5:03"},
                         {"10km", "00:50:30", "00:50:00", "00:25:15", "5:03"},
                         {"15km", "01:15:45", "01:15:00", "00:25:15", "5:03"},
                         {"20km", "01:41:00", "01:40:00", "00:25:15", "5:03"},
                         {"中間点", "01:46:32", "01:45:29", "00:05:32", "5:03"},
                         {"25km", "02:05:51", "02:05:00", "00:19:19", "4:57"},
                         {"30km", "02:30:36", "02:30:00", "00:24:45", "4:57"},
                         {"35km", "02:55:21", "02:55:00", "00:24:45", "4:57"},
                         {"40km", "03:20:06", "03:20:00", "00:24:45", "4:57"},
                         {"ゴール", "03:30:58", "03:30:58", "00:10:52", "4:57"},
                     });
}

TEST(Strategy, PositiveSplitOfTwoPerCentForAMarathon) {
    const Calculation done = Forward("42.195", 1, At(0, 5, 0));
    const RacePlan plan = MakeRacePlan(done, Settings(SplitEvery::Km5, 2.0));
    ExpectRows(plan, {
                         {"5km", "00:24:45", "00:25:00", "00:24:45", "4:57"},
                         {"10km", "00:49:30", "00:50:00", "00:24:45", "4:57"},
                         {"15km", "01:14:15", "01:15:00", "00:24:45", "4:57"},
                         {"20km", "01:39:00", "01:40:00", "00:24:45", "4:57"},
                         {"中間点", "01:44:26", "01:45:29", "00:05:26", "4:57"},
                         {"25km", "02:04:08", "02:05:00", "00:19:42", "5:03"},
                         {"30km", "02:29:23", "02:30:00", "00:25:15", "5:03"},
                         {"35km", "02:54:38", "02:55:00", "00:25:15", "5:03"},
                         {"40km", "03:19:53", "03:20:00", "00:25:15", "5:03"},
                         {"ゴール", "03:30:58", "03:30:58", "00:11:05", "5:03"},
                     });
}

// Over both commands, with and without a loss, and every strategy step: the finish
// stays the main window's, and the second half takes (1 + s/100) times the first.
TEST(Strategy, FinishStaysAndHalvesDifferByTheStrategy) {
    const Calculation cases[] = {
        Forward("42.195", 1, At(0, 5, 0)),
        Forward("42.195", 5, At(0, 24, 53), At(0, 2, 30)),
        Reverse("42.195", 1, At(3, 30, 58), At(0, 5, 0)),
        Reverse("100", 1, At(11, 40, 0), At(0, 3, 0)),
    };
    for (const Calculation& done : cases) {
        for (double s = kStrategyMin; s <= kStrategyMax; s += kStrategyStep) {
            if (s == 0.0) continue;  // the even plan is the main list (EvenPlanTest)
            const RacePlan plan = MakeRacePlan(done, Settings(SplitEvery::Km1, s));
            const PlanRow* half = nullptr;
            for (const PlanRow& row : plan.rows) {
                if (row.kind == RowKind::Half) half = &row;
            }
            ASSERT_NE(half, nullptr);
            EXPECT_EQ(plan.rows.back().fromGun, done.result.finish) << s;
            const double first = Sec(half->fromGun - done.loss);
            const double second = Sec(done.result.finish - half->fromGun);
            EXPECT_NEAR(second / first, 1.0 + s / 100.0, 1e-12) << s;
            // and the paces within each half are the two paces of the strategy
            const double p1 = Sec(plan.rows.front().pacePerKm);
            const double p2 = Sec(plan.rows.back().pacePerKm);
            EXPECT_NEAR(p2 / p1, 1.0 + s / 100.0, 1e-9) << s;
            EXPECT_TRUE(plan.rows.back().evenFromGun.has_value());
        }
    }
}

TEST(Strategy, OnlyStepsWithinTheBoundsFit) {
    const struct { double given; bool fits; double used; } cases[] = {
        {0.0, true, 0.0},    {-2.0, true, -2.0},  {0.5, true, 0.5},     {10.0, true, 10.0},
        {-10.0, true, -10.0}, {-2.3, false, -2.5}, {-2.25, false, -2.0}, {10.5, false, 10.0},
        {-40.0, false, -10.0}, {-0.1, false, 0.0}, {NAN, false, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrategyFits(c.given), c.fits) << c.given;
        EXPECT_EQ(FittedStrategy(c.given), c.used) << c.given;
        EXPECT_FALSE(std::signbit(FittedStrategy(c.given)) && FittedStrategy(c.given) == 0.0) << c.given;
    }
    const RacePlan plan = MakeRacePlan(Forward("10", 1, At(0, 5, 0)), Settings(SplitEvery::Km5, -2.3));
    EXPECT_EQ(plan.strategy, -2.5);
}

// ---- cut-offs ----

struct CutCase {
    const char* name;
    TDateTime loss;
    Cutoff cutoff;
    const char* margin;
    bool late;
    const char* required;
    RowKind kind;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutoffTest : public testing::TestWithParam<CutCase> {};

// 12 km at 5:00 per km from a 09:00 gun, split by km: 5 km at 09:25:00 plus the loss,
// 7.5 km at 09:37:30, the half-way point (6 km) at 09:30:00, the finish at 10:00:00, each plus the loss.
TEST_P(CutoffTest, MarginVerdictAndRequiredPace) {
    const CutCase& c = GetParam();
    const RacePlan plan = MakeRacePlan(Forward("12", 1, At(0, 5, 0), c.loss), Settings(SplitEvery::Km1, 0.0, {c.cutoff}));
    std::vector<const PlanRow*> carrying;
    for (const PlanRow& row : plan.rows) {
        if (CarriesCutoff(row)) carrying.push_back(&row);
    }
    ASSERT_EQ(carrying.size(), 1u);
    const PlanRow& row = *carrying.front();
    EXPECT_EQ(row.kind, c.kind);
    EXPECT_EQ(MarginText(*row.margin), c.margin);
    EXPECT_EQ(row.late, c.late);
    EXPECT_EQ(ShownSeconds(*row.margin), ShownSeconds(*row.closesFromGun) - ShownSeconds(row.fromGun));
    ASSERT_TRUE(row.requiredPace.has_value());
    EXPECT_EQ(PaceText(*row.requiredPace), c.required);
    EXPECT_TRUE(plan.refusedCutoffs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CutoffTest,
    testing::Values(
        CutCase{"made", {}, CutAt(5, At(9, 30, 0)), "+0:05:00", false, "6:00", RowKind::Split},
        CutCase{"just_made_margin_zero", {}, CutAt(5, At(9, 25, 0)), "+0:00:00", false, "5:00", RowKind::Split},
        CutCase{"missed_by_a_second", {}, CutAt(5, At(9, 24, 59)), "-0:00:01", true, "4:59", RowKind::Split},
        CutCase{"made_with_a_loss", At(0, 1, 0), CutAt(5, At(9, 30, 0)), "+0:04:00", false, "5:48", RowKind::Split},
        CutCase{"just_made_with_a_loss", At(0, 1, 0), CutAt(5, At(9, 26, 0)), "+0:00:00", false, "5:00", RowKind::Split},
        CutCase{"missed_only_for_the_loss", At(0, 1, 0), CutAt(5, At(9, 25, 0)), "-0:01:00", true, "4:48", RowKind::Split},
        CutCase{"own_row_between_splits", {}, CutAt(7.5, At(9, 40, 0)), "+0:02:30", false, "5:20", RowKind::Cutoff},
        CutCase{"own_row_missed_with_a_loss", At(0, 3, 0), CutAt(7.5, At(9, 40, 0)), "-0:00:30", true, "4:56", RowKind::Cutoff},
        CutCase{"half_way_place", {}, CutHalf(At(9, 30, 0)), "+0:00:00", false, "5:00", RowKind::Half},
        CutCase{"half_way_by_its_km", {}, CutAt(6, At(9, 31, 0)), "+0:01:00", false, "5:10", RowKind::Half},
        CutCase{"finish_place", At(0, 0, 30), CutFinish(At(10, 0, 0)), "-0:00:30", true, "4:57", RowKind::Finish},
        CutCase{"finish_by_its_km", {}, CutAt(12, At(10, 10, 0)), "+0:10:00", false, "5:50", RowKind::Finish}),
    [](const auto& info) { return std::string(info.param.name); });

// A cut-off at the place of another row is carried by that row; its kind stays.
TEST(Cutoffs, MergeIntoTheRowAtTheirPlace) {
    const Calculation done = Forward("42.195", 1, At(0, 5, 0));
    const RacePlan plan = MakeRacePlan(
        done, Settings(SplitEvery::Km5, 0.0,
                       {CutAt(10, At(10, 10, 0)), CutHalf(At(10, 50, 0)), CutAt(21.0975, At(10, 40, 0)),
                        CutAt(12.5, At(10, 5, 0)), CutFinish(At(15, 0, 0)), CutAt(42.195, At(14, 0, 0)),
                        CutAt(42.2, At(16, 0, 0)), CutAt(0, At(9, 1, 0)), CutAt(-1, At(9, 1, 0))}));
    // 8 split rows, the half-way row, one cut-off row of its own, the finish
    ASSERT_EQ(plan.rows.size(), 11u);
    std::vector<std::string> shown;
    for (const PlanRow& row : plan.rows) {
        shown.push_back(PlaceText(row, plan.every) + (CarriesCutoff(row) ? " " + TimeOfDayText(plan.gun + *row.closesFromGun) : ""));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5km", "10km 10:10:00", "関門 10:05:00", "15km", "20km",
                                              "中間点 10:40:00", "25km", "30km", "35km", "40km", "ゴール 14:00:00"}));
    // the ones that cannot stand are left out and named, in their order
    ASSERT_EQ(plan.refusedCutoffs.size(), 3u);
    EXPECT_EQ(plan.refusedCutoffs[0].km, 42.2);
    EXPECT_EQ(plan.refusedCutoffs[1].km, 0.0);
    EXPECT_EQ(plan.refusedCutoffs[2].km, -1.0);
}

// A cut-off's name shows where its row is named: alone on a cut-off's own row, after the
// place of a row it merges into, and in every text of the plan.
TEST(Cutoffs, NamesShowInTheirRows) {
    const Calculation done = Forward("42.195", 1, At(0, 5, 0));
    Cutoff bridge = CutAt(12.5, At(10, 5, 0));
    bridge.name = "県庁前交差点";
    Cutoff ten = CutAt(10, At(10, 10, 0));
    ten.name = "みどり橋";
    const RacePlan plan = MakeRacePlan(done, Settings(SplitEvery::Km5, 0.0, {bridge, ten, CutFinish(At(15, 0, 0))}));
    std::vector<std::string> places;
    for (const PlanRow& row : plan.rows) {
        if (CarriesCutoff(row)) places.push_back(PlaceText(row, plan.every) + "|" + PlainPlaceText(row, plan.every));
    }
    EXPECT_EQ(places, (std::vector<std::string>{"10km みどり橋|10km", "県庁前交差点|関門", "ゴール|ゴール"}));
    EXPECT_NE(PlanTsv(plan).find("県庁前交差点\t12.5\t"), std::string::npos) << PlanTsv(plan);
}

// Within the race and at least 10 m past the start line; a hair from the line the
// required pace would be no number at all.
TEST(Cutoffs, FitOnlyWithinTheRaceAndPastTheStartLine) {
    using enum CutoffFault;
    const struct { Cutoff cutoff; double distance; CutoffFault fault; } cases[] = {
        {CutAt(42.195, {}), 42.195, None},
        {CutAt(42.2, {}), 42.195, Beyond},
        {CutAt(0.01, {}), 42.195, None},
        {CutAt(0.00999, {}), 42.195, NearStart},
        {CutAt(0.001, {}), 42.195, NearStart},
        {CutAt(5e-20, {}), 100.0, NearStart},
        {CutAt(1e-10, {}), 100.0, NearStart},
        {CutAt(0, {}), 42.195, NearStart},
        {CutAt(-5, {}), 42.195, NearStart},
        {CutAt(NAN, {}), 42.195, NearStart},
        {CutAt(1e300, {}), 42.195, Beyond},
        {CutHalf({}), 42.195, None},
        {CutFinish({}), 42.195, None},
        {CutHalf({}), 0.015, NearStart},   // half-way is 7.5 m out
        {CutFinish({}), 0.005, NearStart},
        {CutHalf({}), 0.0, Beyond},        // no race to be in
        {CutAt(5, {}), NAN, Beyond},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CutoffRefusal(c.cutoff, c.distance), c.fault) << c.cutoff.km << " in " << c.distance;
        EXPECT_EQ(CutoffFits(c.cutoff, c.distance), c.fault == None) << c.cutoff.km << " in " << c.distance;
    }
}

// A cut-off a hair from the start line is left out of the plan, not planned with a
// pace of trillions of minutes.
TEST(Cutoffs, AHairFromTheStartLineIsLeftOut) {
    const Cutoff hair = CutAt(5e-20, At(3, 0, 0), true);
    const RacePlan plan = MakeRacePlan(Reverse("100", 1, At(11, 40, 0), At(0, 3, 0)),
                                       Settings(SplitEvery::Km5, 0.0, {hair}));
    ASSERT_EQ(plan.refusedCutoffs.size(), 1u);
    EXPECT_EQ(plan.refusedCutoffs[0], hair);
    for (const PlanRow& row : plan.rows) EXPECT_FALSE(CarriesCutoff(row)) << row.km;
}

// A cut-off that closes before the runner crosses the start line has no pace to make it.
TEST(Cutoffs, NoRequiredPaceBeforeTheStartLine) {
    const RacePlan plan = MakeRacePlan(Forward("10", 1, At(0, 5, 0), At(0, 3, 0)),
                                       Settings(SplitEvery::Km5, 0.0, {CutAt(2, At(9, 2, 0))}));
    const PlanRow& row = plan.rows.front();
    ASSERT_TRUE(CarriesCutoff(row));
    EXPECT_TRUE(row.late);
    EXPECT_FALSE(row.requiredPace.has_value());
}

// ---- past midnight ----

// 100 km at 7:00 per km with a 3:00 loss from a 20:00 gun: the night passes midnight at 30–35 km.
Calculation Hundred() { return Forward("100", 1, At(0, 7, 0), At(0, 3, 0)); }

TEST(NextDay, ClosingTimesCountFromTheGun) {
    const struct { const char* name; TDateTime gun; Cutoff cutoff; const char* fromGun; } cases[] = {
        {"翌03:00 after a 20:00 gun", At(20, 0, 0), CutAt(50, At(3, 0, 0), 1), "07:00:00"},
        {"03:00 unmarked is the next day too", At(20, 0, 0), CutAt(50, At(3, 0, 0)), "07:00:00"},
        {"翌05:30", At(20, 0, 0), CutAt(80, At(5, 30, 0), 1), "09:30:00"},
        {"19:00 with a 20:00 gun is the next day, not an hour before", At(20, 0, 0), CutAt(50, At(19, 0, 0)), "23:00:00"},
        {"the gun's own time is the next day", At(20, 0, 0), CutAt(50, At(20, 0, 0)), "24:00:00"},
        {"翌 on a time after the gun adds a day", At(6, 0, 0), CutAt(50, At(7, 0, 0), 1), "25:00:00"},
        {"翌々 on a time before the gun", At(5, 0, 0), CutAt(150, At(5, 0, 0), 2), "48:00:00"},
        {"4日目", At(5, 0, 0), CutAt(150, At(4, 0, 0), 3), "71:00:00"},
        {"same day after the gun", At(9, 0, 0), CutAt(10, At(10, 10, 0)), "01:10:00"},
        {"a second after the gun", At(9, 0, 0), CutAt(10, At(9, 0, 1)), "00:00:01"},
        {"midnight after an evening gun", At(20, 0, 0), CutAt(10, At(0, 0, 0)), "04:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpanText(ClosesFromGun(c.cutoff, c.gun)), c.fromGun) << c.name;
}

TEST(NextDay, HundredKmFromAnEveningGun) {
    const RacePlan plan = MakeRacePlan(
        Hundred(), Settings(SplitEvery::Km5, 0.0,
                            {CutAt(50, At(3, 0, 0), 1), CutAt(80, At(5, 30, 0), 1), CutAt(35, At(23, 50, 0)),
                             CutAt(60, At(19, 0, 0))},
                            At(20, 0, 0)));
    struct Expected {
        const char* place;
        const char* timeOfDay;
        const char* closes;
        const char* margin;
        const char* required;
        bool late;
    };
    // the passing time at 35 km crosses midnight while its 23:50 cut-off does not: late
    const std::vector<Expected> cut = {
        {"35km", "翌00:08:00", "23:50:00", "-0:18:00", "6:29", true},
        {"中間点", "翌01:53:00", "翌03:00:00", "+1:07:00", "8:20", false},
        {"60km", "翌03:03:00", "翌19:00:00", "+15:57:00", "22:57", false},
        {"80km", "翌05:23:00", "翌05:30:00", "+0:07:00", "7:05", false},
    };
    std::size_t next = 0;
    for (const PlanRow& row : plan.rows) {
        if (!CarriesCutoff(row)) continue;
        ASSERT_LT(next, cut.size());
        const Expected& e = cut[next++];
        SCOPED_TRACE(e.place);
        EXPECT_EQ(PlaceText(row, plan.every), e.place);
        EXPECT_EQ(TimeOfDayText(row.timeOfDay), e.timeOfDay);
        EXPECT_EQ(TimeOfDayText(plan.gun + *row.closesFromGun), e.closes);
        EXPECT_EQ(MarginText(*row.margin), e.margin);
        EXPECT_EQ(PaceText(*row.requiredPace), e.required);
        EXPECT_EQ(row.late, e.late);
    }
    EXPECT_EQ(next, cut.size());
    // the rows before midnight are today, those after it the next day
    EXPECT_EQ(TimeOfDayText(plan.rows[5].timeOfDay), "23:33:00");  // 30 km
    EXPECT_EQ(TimeOfDayText(plan.rows.back().timeOfDay), "翌07:43:00");
    EXPECT_EQ(TimeOfDayText(plan.summary.finishTimeOfDay), "翌07:43:00");
    EXPECT_EQ(SpanText(plan.summary.net), "11:40:00");
}

// ---- races past a day ----

Calculation PastADay(const char* distance, TDateTime goal) {
    return std::get<Calculation>(CalculatePlan(Direction::LapFromGoal, {distance, 1, {}, goal, {}}));
}

// Each split choice of a long race: how many rows, and where the first and the last split fall.
TEST(PastADay, SplitChoicesForALongRace) {
    const Calculation done = PastADay("250", TDateTime(58.0 / 24.0));
    const std::vector<Cutoff> cutoffs{CutAt(100, At(9, 0, 0), true), CutAt(170.5, At(5, 0, 0))};
    const struct { SplitEvery every; std::size_t rows; double firstKm; } cases[] = {
        {SplitEvery::Km1, 249 + 1 + 1, 1.0},       // 中間点 and 100 km on split rows; 170.5 km its own
        {SplitEvery::Km5, 49 + 1 + 1, 5.0},        // 中間点 125 km and 100 km merge into split rows; 170.5 its own
        {SplitEvery::Km10, 24 + 1 + 1 + 1, 10.0},  // 125 km and 170.5 km between the rows
        {SplitEvery::Mile, 155 + 1 + 2 + 1, kMileKm},  // 中間点 and both cut-offs between the miles
        {SplitEvery::CutoffsOnly, 2 + 1, 100.0},   // the cut-offs and the finish, no half-way row
    };
    for (const auto& c : cases) {
        const RacePlan plan = MakeRacePlan(done, Settings(c.every, 0.0, cutoffs, At(6, 0, 0)));
        SCOPED_TRACE(static_cast<int>(c.every));
        ASSERT_TRUE(plan.refused.empty());
        EXPECT_EQ(plan.rows.size(), c.rows);
        EXPECT_DOUBLE_EQ(plan.rows.front().km, c.firstKm);
        EXPECT_EQ(plan.rows.back().kind, RowKind::Finish);
        EXPECT_EQ(SpanText(plan.rows.back().fromGun), "58:00:00");
        EXPECT_EQ(std::count_if(plan.rows.begin(), plan.rows.end(), CarriesCutoff), 2);
    }
}

// Every time of day after the gun's day carries its day's mark, the finish too.
TEST(PastADay, EveryLaterTimeOfDayCarriesItsDay) {
    const RacePlan plan = MakeRacePlan(PastADay("250", TDateTime(58.0 / 24.0)), Settings(SplitEvery::Km10, 0.0, {}, At(11, 0, 0)));
    for (const PlanRow& row : plan.rows) {
        const std::string shown = TimeOfDayText(row.timeOfDay);
        const double days = std::floor(row.fromGun.days() + 11.0 / 24.0);
        const char* mark = days == 0 ? "" : days == 1 ? "翌" : days == 2 ? "翌々" : "4日目";
        EXPECT_EQ(shown.rfind(mark, 0), 0u) << shown << " at " << row.km;
        if (days == 1) {
            EXPECT_NE(shown.rfind("翌々", 0), 0u) << shown;
        }
    }
    // 11:00 + 58 h: 21:00 on the third day
    EXPECT_EQ(TimeOfDayText(plan.summary.finishTimeOfDay), "翌々21:00:00");
    EXPECT_EQ(TimeOfDayText(plan.rows.back().timeOfDay), "翌々21:00:00");
}

// ---- miles ----

// A marathon split by mile: 26 mile rows (26 mi = 41.843 km is below 42.195 km), the
// half-way row between the 13th and the 14th mile, then the finish: 28 rows.
TEST(Miles, MarathonSplitByMile) {
    const RacePlan plan = MakeRacePlan(Forward("42.195", 1, At(0, 5, 0), At(0, 1, 0)), Settings(SplitEvery::Mile));
    ASSERT_EQ(plan.rows.size(), 28u);
    int mile = 0;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const PlanRow& row = plan.rows[i];
        if (i == 13) {
            EXPECT_EQ(row.kind, RowKind::Half);
            EXPECT_EQ(MileText(row.km), "13.11");
            EXPECT_EQ(KmText(row.km), "21.0975");
            continue;
        }
        if (i == 27) {
            EXPECT_EQ(row.kind, RowKind::Finish);
            EXPECT_EQ(MileText(row.km), "26.22");
            continue;
        }
        ++mile;
        EXPECT_EQ(row.kind, RowKind::Split);
        EXPECT_EQ(row.km, mile * kMileKm);
        EXPECT_EQ(PlaceText(row, plan.every), std::to_string(mile) + "マイル");
        EXPECT_EQ(MileText(row.km), std::to_string(mile));
    }
    EXPECT_EQ(mile, 26);
    // 1 mile at 5:00 per km is 8:02.8 after the 1:00 loss; the pace is per km
    EXPECT_EQ(SpanText(plan.rows[0].fromGun), "00:09:02");
    EXPECT_EQ(PaceText(plan.rows[0].pacePerKm), "5:00");
    EXPECT_EQ(KmText(plan.rows[0].km), "1.6093");
    EXPECT_EQ(SpanText(plan.rows[26].fromGun), "03:30:12");  // 26 mi: 41.842944 km
}

// ---- summary and edges ----

TEST(Summary, NetPaceSpeedLossAndFinish) {
    const RacePlan plan = MakeRacePlan(Forward("42.195", 1, At(0, 5, 0), At(0, 5, 0)), Settings(SplitEvery::Km5, -2.0));
    EXPECT_EQ(SpanText(plan.summary.net), "03:30:58");
    EXPECT_EQ(PaceText(plan.summary.pacePerKm), "5:00");
    EXPECT_NEAR(plan.summary.kmPerHour, 42.195 / (12'658.0 / 3600.0), 1e-12);
    EXPECT_EQ(SpanText(plan.summary.loss), "00:05:00");
    EXPECT_EQ(SpanText(plan.summary.finishFromGun), "03:35:58");
    EXPECT_EQ(TimeOfDayText(plan.summary.finishTimeOfDay), "12:35:58");
}

// A goal at or before the start loss leaves no time to run: every pace would be zero
// or run backwards, so there is no plan, only the reason.
TEST(Edges, NoRunningTimeIsRefused) {
    const struct { const char* name; Calculation done; } cases[] = {
        {"zero distance", Forward("0", 1, At(0, 5, 0), At(0, 2, 0))},
        {"zero lap", Forward("42.195", 1, At(0, 0, 0), At(0, 2, 0))},
        {"goal at the loss", Reverse("42.195", 1, At(0, 5, 0), At(0, 5, 0))},
        {"goal before the loss", Reverse("10", 1, At(0, 1, 0), At(0, 2, 0))},
        {"zero goal with a loss", Reverse("42.195", 1, At(0, 0, 0), At(0, 5, 0))},
        {"a subnormal race", Reverse("1e-300", 1, At(0, 0, 0), At(0, 5, 0))},
    };
    for (const auto& c : cases) {
        for (const double strategy : {0.0, 2.5, -10.0}) {
            const RacePlan plan =
                MakeRacePlan(c.done, Settings(SplitEvery::Km1, strategy, {CutAt(1, At(9, 30, 0))}));
            EXPECT_EQ(plan.refused, words::kPlanNoRunning) << c.name;
            EXPECT_TRUE(plan.rows.empty()) << c.name;
        }
    }
    // one second to run is a plan
    EXPECT_TRUE(MakeRacePlan(Reverse("0.005", 1, At(0, 5, 1), At(0, 5, 0)), Settings(SplitEvery::Km1)).refused.empty());
}

// A race so short that the half-way point is the finish still plans: the finish alone.
TEST(Edges, ARaceTooShortForOtherRowsHasTheFinishAlone) {
    for (const double distance : {1e-6, 1e-300, 4.9e-324}) {
        Calculation done = Reverse("10", 1, At(0, 50, 0), At(0, 0, 30));
        done.distance = distance;
        done.result.splits.clear();
        const RacePlan plan = MakeRacePlan(done, Settings(SplitEvery::Km1, 2.0, {CutFinish(At(10, 0, 0))}));
        ASSERT_EQ(plan.rows.size(), 1u) << distance;
        EXPECT_EQ(plan.rows[0].kind, RowKind::Finish);
        EXPECT_EQ(SpanText(plan.rows[0].fromGun), "00:50:00");
        EXPECT_EQ(plan.refusedCutoffs.size(), 1u);  // the finish is not 10 m out
        for (const std::string& cell : PlanCells(plan, plan.rows[0])) EXPECT_EQ(cell.find('-'), std::string::npos) << cell;
    }
}

TEST(Edges, SplitRowsStopAtTheBound) {
    const RacePlan plan = MakeRacePlan(Forward("12000.5", 1, At(0, 0, 7)), Settings(SplitEvery::Km1));
    EXPECT_EQ(plan.rows.size(), kMaxPlanSplitRows + 2);  // and the half-way row (6000.25 km) and the finish
    EXPECT_EQ(plan.rows.back().fromGun, plan.summary.finishFromGun);
}

// The segments add up, row by row, to the time from the gun that the table shows.
TEST(Segments, AddUpToTheTimeFromTheGun) {
    const RacePlan plan = MakeRacePlan(Reverse("42.195", 1, At(3, 30, 58), At(0, 1, 7)), Settings(SplitEvery::Km1, -3.5));
    std::int64_t sum = 0;
    for (const PlanRow& row : plan.rows) {
        sum += ShownSeconds(row.segment);
        EXPECT_EQ(sum, ShownSeconds(row.fromGun)) << row.km;
    }
}

}  // namespace
}  // namespace kelmira
