// The pacing model: shares of the finish time against their closed forms on the flat,
// the fade by finish time, the trail cost on a hilly course, and the 実績型 plan made
// with it (finish kept, rows beside the even plan, cut-off margins late in the race).
#include "core/pacing_model.h"
#include "core/race_plan.h"
#include "core/race_plan_text.h"
#include "core/words.h"
#include "tests/common/course_maker.h"
#include "tests/core/plan_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace kelmira {
namespace {

using testing_course::MakeCourse;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHour = 3600.0;

TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m),
                      static_cast<std::uint16_t>(s), 0);
}
double Sec(TDateTime t) { return t.days() * kSecondsPerDay; }

CourseProfile Fit(const Course& course, double km) {
    auto fitted = FitCourse(course, km);
    if (!std::holds_alternative<CourseProfile>(fitted)) throw std::runtime_error(std::get<CourseRefused>(fitted).message);
    return std::get<CourseProfile>(std::move(fitted));
}

Calculation Reverse(const char* distance, TDateTime goal, TDateTime loss = {}) {
    const auto done = Calculate(Direction::LapFromGoal, {distance, 1, {}, goal, loss});
    if (!std::holds_alternative<Calculation>(done)) throw std::runtime_error("refused");
    return std::get<Calculation>(done);
}

// no fade and a trail cost of the flat: only the course's road cost is left
constexpr PacingParams kNoFade{0.0, 0.0, 1.0, 20.0, 0.0, 0.0, 0.0};

// Two hills of 500 m in 20 km, ±10 %: 50 m of climb per km, a trail effort.
CourseProfile TrailHills() {
    return Fit(MakeCourse({{0, 0}, {5, 500}, {10, 0}, {15, 500}, {20, 0}}, 20.0, 2001), 20.0);
}

// ---- shares on the flat ----

struct EvenCase {
    const char* name;
    double distance;
    double km;
    double share;
};
void PrintTo(const EvenCase& c, std::ostream* os) { *os << c.name; }
class EvenShareTest : public testing::TestWithParam<EvenCase> {};

// With no fade the flat is even, whatever the finish time; places outside the race
// and races that cannot be laid out in steps give defined shares.
TEST_P(EvenShareTest, NoFadeOnTheFlatIsEven) {
    const EvenCase& c = GetParam();
    const PacingCurve curve = MakePacingCurve(c.distance, nullptr, kNoFade);
    for (const double seconds : {0.0, 3 * kHour, 40 * kHour, kNaN}) {
        EXPECT_NEAR(ShareAt(curve, seconds, c.km), c.share, 1e-12) << seconds;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pacing, EvenShareTest,
    testing::Values(EvenCase{"the start line", 42.195, 0.0, 0.0}, EvenCase{"before the start", 42.195, -1.0, 0.0},
                    EvenCase{"no place", 42.195, kNaN, 0.0},
                    EvenCase{"inside a step", 42.195, 12.345, 12.345 / 42.195},
                    EvenCase{"in the last, short step", 42.195, 42.15, 42.15 / 42.195},
                    EvenCase{"the finish", 42.195, 42.195, 1.0}, EvenCase{"past the finish", 42.195, 50.0, 1.0},
                    EvenCase{"a race of one step", 0.05, 0.02, 0.4},
                    EvenCase{"a race of no length", 0.0, 1.0, 1.0}, EvenCase{"a race of NaN km", kNaN, 1.0, 1.0},
                    EvenCase{"a race too long for steps: even", 1e9, 5e8, 0.5}));

struct FadeCase {
    const char* name;
    double fade;   // F
    double shape;  // k
    double x;      // share of the distance
};
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }
class FadeShareTest : public testing::TestWithParam<FadeCase> {};

// On the flat the pace at x is 1 + F x^k, so the share of the time to x is
// (x + F x^(k+1)/(k+1)) / (1 + F/(k+1)), to the model's reading of x^(k+1) linear
// within each km (kPacingNodeKm): a ten-thousandth of the time, half a second in 5 h.
TEST_P(FadeShareTest, TheFadeIntegratedOverTheDistance) {
    const FadeCase& c = GetParam();
    const double distance = 42.195;
    const PacingParams params{c.fade, 0.0, c.shape, 20.0, 0.0, 0.0, 0.0};
    const PacingCurve curve = MakePacingCurve(distance, nullptr, params);
    const double k1 = c.shape + 1.0;
    const double expected = (c.x + c.fade * std::pow(c.x, k1) / k1) / (1.0 + c.fade / k1);
    EXPECT_NEAR(ShareAt(curve, 3 * kHour, c.x * distance), expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Pacing, FadeShareTest,
                         testing::Values(FadeCase{"linear fade at half-way", 0.2, 1.0, 0.5},
                                         FadeCase{"late fade at 30 km", 0.3, 3.0, 30.0 / 42.195},
                                         FadeCase{"early fade at 5 km", 0.5, 0.5, 5.0 / 42.195},
                                         FadeCase{"a negative split at 40 km", -0.1, 1.0, 40.0 / 42.195},
                                         FadeCase{"a fade beyond its bound is held there", 2.9, 0.7, 0.61}));

struct FadeForCase {
    const char* name;
    double seconds;
    double fade;
};
void PrintTo(const FadeForCase& c, std::ostream* os) { *os << c.name; }
class FadeForTest : public testing::TestWithParam<FadeForCase> {};

// F = a + b log2(T / 3 h), held within its bounds; no finish time is a 3 h one.
TEST_P(FadeForTest, GrowsByTheDoublingsOfTheFinishTime) {
    const PacingParams params{0.05, 0.25, 1.0, 20.0, 0.0, 0.0, 0.0};
    EXPECT_NEAR(FadeFor(params, GetParam().seconds), GetParam().fade, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Pacing, FadeForTest,
                         testing::Values(FadeForCase{"3 h", 3 * kHour, 0.05}, FadeForCase{"6 h", 6 * kHour, 0.30},
                                         FadeForCase{"1:30", 1.5 * kHour, -0.20},
                                         FadeForCase{"24 h", 24 * kHour, 0.80},
                                         FadeForCase{"a second: held at the least", 1.0, kMinFade},
                                         FadeForCase{"ten years: held at the most", 3650 * 24 * kHour, kMaxFade},
                                         FadeForCase{"no time", 0.0, 0.05}, FadeForCase{"NaN", kNaN, 0.05},
                                         FadeForCase{"infinite", std::numeric_limits<double>::infinity(), kMaxFade}));

// ---- the fitted model ----

// The second half against the first on a flat marathon: longer than the first, and the
// longer the slower the runner (real finishers under 3 h took about 1.05 times as long,
// those of 5 to 6 h about 1.27 times, on a course whose hills come late).
TEST(FittedPacing, SlowerRunnersFadeMore) {
    const PacingCurve curve = MakePacingCurve(42.195, nullptr);
    const auto ratio = [&](double seconds) {
        const double half = ShareAt(curve, seconds, 42.195 / 2.0);
        return (1.0 - half) / half;
    };
    EXPECT_GT(ratio(2.75 * kHour), 1.0);
    EXPECT_LT(ratio(2.75 * kHour), 1.12);
    EXPECT_GT(ratio(5.5 * kHour), 1.08);
    EXPECT_LT(ratio(5.5 * kHour), 1.40);
    EXPECT_GT(ratio(5.5 * kHour), ratio(4 * kHour));
    EXPECT_GT(ratio(4 * kHour), ratio(2.75 * kHour));
}

// Every share rises from 0 to 1 along a trail course and a road one, for a fast and a
// slow finish.
TEST(FittedPacing, SharesRiseToTheFinish) {
    const CourseProfile trail = TrailHills();
    const CourseProfile road = Fit(MakeCourse(testing_course::HundredKmHills(), 100.0, 10'001), 100.0);
    for (const CourseProfile* course : {&trail, &road}) {
        const PacingCurve curve = MakePacingCurve(course->distanceKm, course);
        for (const double seconds : {2 * kHour, 30 * kHour}) {
            double before = 0.0;
            for (double km = 0.05; km < course->distanceKm; km += 0.05) {
                const double share = ShareAt(curve, seconds, km);
                EXPECT_GT(share, before) << km;
                before = share;
            }
            EXPECT_LT(before, 1.0);
            EXPECT_EQ(ShareAt(curve, seconds, course->distanceKm), 1.0);
        }
    }
}

// A course that climbs 50 m per km is a trail effort, one of 10 m per km is not; on the
// trail the climbs are hiked: the first climb (to 5 km) takes a larger share of the
// time than the road curve gives it, and the descent after it is not free either.
TEST(FittedPacing, OnATrailClimbsAreHikedAndDescentsCost) {
    const CourseProfile trail = TrailHills();
    const CourseProfile road = Fit(MakeCourse(testing_course::HundredKmHills(), 100.0, 10'001), 100.0);
    EXPECT_TRUE(IsTrailEffort(kFittedPacing, trail));
    EXPECT_FALSE(IsTrailEffort(kFittedPacing, road));
    PacingParams noFade = kFittedPacing;
    noFade.fadeAt3h = noFade.fadePerDoubling = 0.0;
    const PacingCurve model = MakePacingCurve(20.0, &trail, noFade);
    EXPECT_TRUE(model.trail);
    const double climb = ShareAt(model, 0.0, 5.0);
    const double roadClimb = CostTo(trail, 5.0) / CostTo(trail, 20.0);
    EXPECT_GT(climb, roadClimb);
    const PacingCurve fitted = MakePacingCurve(20.0, &trail);
    const double up = ShareAt(fitted, 3 * kHour, 5.0), down = ShareAt(fitted, 3 * kHour, 10.0) - up;
    EXPECT_GT(up, down);
    EXPECT_GT(down, 0.25 * up);  // the road curve runs -10 % at a third of +10 %'s cost
    EXPECT_GT(TrailCost(kFittedPacing, -10.0), 1.0);
    EXPECT_GT(TrailCost(kFittedPacing, 10.0), TrailCost(kFittedPacing, 5.0));
}

// A course fitted to another distance is not this race's: the race runs on the flat.
TEST(FittedPacing, ACourseOfAnotherDistanceIsNotUsed) {
    const CourseProfile trail = TrailHills();
    const PacingCurve other = MakePacingCurve(21.0, &trail);
    const PacingCurve flat = MakePacingCurve(21.0, nullptr);
    EXPECT_FALSE(other.trail);
    for (const double km : {3.0, 10.5, 20.0}) EXPECT_EQ(ShareAt(other, 2 * kHour, km), ShareAt(flat, 2 * kHour, km));
}

// A profile made by hand with fewer samples than its distance has (two, for 10 km): each
// step is held to the samples there are, and the shares still rise to the finish.
TEST(FittedPacing, AProfileOfFewSamples) {
    CourseProfile sparse;
    sparse.distanceKm = 10.0;
    sparse.elevation = {0.0, 100.0};
    const PacingCurve curve = MakePacingCurve(10.0, &sparse);
    ASSERT_EQ(curve.costTo.size(), 101u);
    double before = 0.0;
    for (double km = 0.5; km < 10.0; km += 0.5) {
        const double share = ShareAt(curve, kHour, km);
        EXPECT_GT(share, before) << km;
        before = share;
    }
}

TEST(FittedPacing, SharesAtListsEachPlaceInOrder) {
    const PacingCurve curve = MakePacingCurve(42.195, nullptr);
    const std::vector<double> kms{30.0, 5.0, 42.195};
    const std::vector<double> shares = SharesAt(curve, 4 * kHour, kms);
    ASSERT_EQ(shares.size(), 3u);
    for (std::size_t i = 0; i < kms.size(); ++i) EXPECT_EQ(shares[i], ShareAt(curve, 4 * kHour, kms[i]));
}

// ---- the 実績型 plan ----

struct TypicalCase {
    const char* name;
    Calculation done;
    SplitEvery every;
    bool onCourse;
};
void PrintTo(const TypicalCase& c, std::ostream* os) { *os << c.name; }
class TypicalPlanTest : public testing::TestWithParam<TypicalCase> {};

// Each row is the start loss plus the model's share of the running time; the finish is
// the goal line to the bit; every row carries the even plan's time, that of the same
// settings without the model; a percentage beside it is not used.
TEST_P(TypicalPlanTest, TheModelsSharesOfTheRunningTime) {
    const TypicalCase& c = GetParam();
    const CourseProfile trail = TrailHills();
    const CourseProfile* course = c.onCourse ? &trail : nullptr;
    PlanSettings settings = test::Settings(c.every, 3.0, {{CutoffPlace::Km, 10.0, At(11, 0, 0), 0, {}}});
    settings.typical = true;
    const RacePlan plan = MakeRacePlan(c.done, settings, course);
    PlanSettings evenSettings = settings;
    evenSettings.typical = false;
    evenSettings.strategy = 0.0;
    const RacePlan even = MakeRacePlan(c.done, evenSettings, course);
    ASSERT_TRUE(plan.refused.empty());
    EXPECT_TRUE(plan.typical);
    EXPECT_EQ(plan.strategy, 0.0);
    ASSERT_EQ(plan.rows.size(), even.rows.size());

    const PacingCurve curve = MakePacingCurve(c.done.distance, course);
    const double loss = Sec(c.done.loss), running = Sec(c.done.result.finish) - loss;
    std::int64_t shownBefore = 0;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const PlanRow& row = plan.rows[i];
        EXPECT_NEAR(Sec(row.fromGun), loss + running * ShareAt(curve, running, row.km), 1e-6) << row.km;
        ASSERT_TRUE(row.evenFromGun) << row.km;
        EXPECT_EQ(*row.evenFromGun, even.rows[i].fromGun) << row.km;
        const std::int64_t shown = ShownSeconds(row.fromGun);
        EXPECT_GT(shown, shownBefore) << row.km;
        EXPECT_NEAR(Sec(row.segment), static_cast<double>(shown - shownBefore), 1e-6) << row.km;
        shownBefore = shown;
    }
    EXPECT_EQ(plan.rows.back().fromGun, c.done.result.finish);
    EXPECT_EQ(plan.summary.finishTimeOfDay, even.summary.finishTimeOfDay);
}

INSTANTIATE_TEST_SUITE_P(
    Pacing, TypicalPlanTest,
    testing::Values(TypicalCase{"flat 20 km by 1 km", Reverse("20", At(1, 40, 0)), SplitEvery::Km1, false},
                    TypicalCase{"flat 20 km by the mile, with a loss", Reverse("20", At(2, 10, 7), At(0, 3, 11)),
                                SplitEvery::Mile, false},
                    TypicalCase{"trail 20 km by 5 km", Reverse("20", At(3, 5, 0)), SplitEvery::Km5, true},
                    TypicalCase{"trail 20 km by 1 km, with a loss", Reverse("20", At(4, 0, 0), At(0, 1, 0)),
                                SplitEvery::Km1, true}));

// A 5:30 marathon fades: to finish in 5:30 the runner passes 30 km minutes before the
// even plan's time (real finishers of 5 to 6 h at Boston: about 13 minutes), so a
// cut-off there leaves the more margin by as much.
TEST(TypicalPlan, AFadingRunnerIsAheadOfTheEvenPlanLate) {
    const Calculation done = Reverse("42.195", At(5, 30, 0));
    PlanSettings settings = test::Settings(SplitEvery::Km5, 0.0, {{CutoffPlace::Km, 30.0, At(13, 30, 0), 0, {}}});
    const RacePlan even = MakeRacePlan(done, settings);
    settings.typical = true;
    const RacePlan typical = MakeRacePlan(done, settings);
    const auto at30 = [](const RacePlan& plan) {
        return *std::find_if(plan.rows.begin(), plan.rows.end(), [](const PlanRow& r) { return r.km == 30.0; });
    };
    const double ahead = Sec(at30(even).fromGun) - Sec(at30(typical).fromGun);
    EXPECT_GT(ahead, 4 * 60.0);
    EXPECT_LT(ahead, 20 * 60.0);
    EXPECT_NEAR(Sec(*at30(typical).margin) - Sec(*at30(even).margin), ahead, 1.0);
}

// The table has the even column and the summary names the strategy.
TEST(TypicalPlan, TheTextsNameIt) {
    PlanSettings settings = test::Settings(SplitEvery::Km5);
    settings.typical = true;
    const RacePlan plan = MakeRacePlan(Reverse("42.195", At(4, 0, 0)), settings);
    const std::vector<std::string> headings = PlanHeadings(plan);
    EXPECT_NE(std::find(headings.begin(), headings.end(), words::kColEven), headings.end());
    EXPECT_EQ(PlanCells(plan, plan.rows.front()).size(), headings.size());
    const std::vector<std::string> summary = PlanSummaryLines(plan);
    EXPECT_EQ(summary[1], std::string(words::kSumStrategy) + " " + words::kSumTypical);
}

}  // namespace
}  // namespace kelmira

namespace kelmira {
namespace {

// ---- aid stations ----

struct AidTextCase {
    const char* text;
    std::optional<AidStation> read;
};
void PrintTo(const AidTextCase& c, std::ostream* os) { *os << c.text; }
class AidTextTest : public testing::TestWithParam<AidTextCase> {};

// KM or KM=STOP as the command line and the race file write them; each read station's
// text reads back to it.
TEST_P(AidTextTest, ReadsAndWritesBack) {
    const AidTextCase& c = GetParam();
    const std::optional<AidStation> read = ReadAidStation(c.text);
    EXPECT_EQ(read, c.read);
    if (read) {
        EXPECT_EQ(ReadAidStation(AidStationText(*read)), read);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Aid, AidTextTest,
    testing::Values(AidTextCase{"50", AidStation{50.0, std::nullopt}},
                    AidTextCase{"61.2=5:00", AidStation{61.2, At(0, 5, 0)}},
                    AidTextCase{"80=1:02:03", AidStation{80.0, At(1, 2, 3)}},
                    AidTextCase{"80=00:00", AidStation{80.0, At(0, 0, 0)}},
                    AidTextCase{"80=3:00:00", AidStation{80.0, At(3, 0, 0)}},
                    AidTextCase{"80=3:00:01", std::nullopt},  // longer than any stop
                    AidTextCase{"80=5:60", std::nullopt}, AidTextCase{"80=5", std::nullopt},
                    AidTextCase{"80=5:0", std::nullopt}, AidTextCase{"80=", std::nullopt},
                    AidTextCase{"80=-1:00", std::nullopt}, AidTextCase{"0", std::nullopt},
                    AidTextCase{"-5", std::nullopt}, AidTextCase{"nan", std::nullopt},
                    AidTextCase{"=5:00", std::nullopt}, AidTextCase{"1e999", std::nullopt}));

TEST(AidStations, TheDefaultStopGrowsWithTheRace) {
    EXPECT_EQ(DefaultAidStop(42.195), TDateTime());
    EXPECT_EQ(ShownSeconds(DefaultAidStop(100.0)), 240);
    EXPECT_EQ(ShownSeconds(DefaultAidStop(160.9344)), 386);
    EXPECT_EQ(ShownSeconds(DefaultAidStop(1000.0)), 600);
    EXPECT_EQ(DefaultAidStop(kNaN), TDateTime());
}

PlanSettings TypicalWith(std::vector<AidStation> stations, std::vector<Cutoff> cutoffs = {}) {
    PlanSettings settings = test::Settings(SplitEvery::Km5, 0.0, std::move(cutoffs), At(5, 0, 0));
    settings.typical = true;
    settings.aidStations = std::move(stations);
    return settings;
}

const PlanRow& RowAt(const RacePlan& plan, double km) {
    for (const PlanRow& row : plan.rows) {
        if (std::fabs(row.km - km) < 1e-9) return row;
    }
    throw std::runtime_error("no row at " + std::to_string(km));
}

// 100 km in 11:40 with a 10-minute stop at 33.3 km and a cut-off at 50 km (the default
// 4:00 stop): the model spreads 11:26 of moving; a row shows the arrival, the stops
// before it behind; the station's row its departure; the cut-off is judged on arrival;
// the finish stays the goal line and the segments add up to it.
TEST(AidStations, ThePlanStopsThere) {
    const Calculation done = Reverse("100", At(11, 40, 0));
    const std::vector<Cutoff> cutoffs{{CutoffPlace::Km, 50.0, At(10, 49, 0), 0, {}}};
    const RacePlan plan = MakeRacePlan(done, TypicalWith({{33.3, At(0, 10, 0)}}, cutoffs));
    ASSERT_TRUE(plan.refused.empty());
    const PacingCurve curve = MakePacingCurve(100.0, nullptr);
    const double moving = 11 * kHour + 40 * 60 - 600 - 240;
    const auto model = [&](double km) { return moving * ShareAt(curve, moving, km); };

    const PlanRow& aid = RowAt(plan, 33.3);
    EXPECT_EQ(aid.kind, RowKind::Aid);
    EXPECT_NEAR(Sec(aid.fromGun), model(33.3), 1e-6);
    EXPECT_EQ(*aid.stop, At(0, 10, 0));
    EXPECT_NEAR(Sec(*aid.departsFromGun), model(33.3) + 600, 1e-6);
    EXPECT_NEAR(Sec(RowAt(plan, 35.0).fromGun), model(35.0) + 600, 1e-6);
    const PlanRow& cut = RowAt(plan, 50.0);
    EXPECT_NEAR(Sec(cut.fromGun), model(50.0) + 600, 1e-6);
    EXPECT_NEAR(Sec(*cut.departsFromGun), model(50.0) + 840, 1e-6);
    EXPECT_EQ(ShownSeconds(*cut.margin), ShownSeconds(*cut.closesFromGun) - ShownSeconds(cut.fromGun));
    EXPECT_NEAR(Sec(RowAt(plan, 55.0).fromGun), model(55.0) + 840, 1e-6);
    // the pace after a stop runs from the departure
    EXPECT_NEAR(Sec(RowAt(plan, 55.0).pacePerKm), (model(55.0) - model(50.0)) / 5.0, 1e-6);
    EXPECT_EQ(plan.rows.back().fromGun, done.result.finish);
    EXPECT_FALSE(plan.rows.back().departsFromGun);
    std::int64_t sum = 0;
    for (const PlanRow& row : plan.rows) sum += ShownSeconds(row.segment);
    EXPECT_EQ(sum, ShownSeconds(done.result.finish));

    // the texts: a departure column, the aid station's place, and what arrival means
    const std::vector<std::string> headings = PlanHeadings(plan);
    const auto departs = std::find(headings.begin(), headings.end(), std::string(words::kColDeparts));
    ASSERT_NE(departs, headings.end());
    const std::vector<std::string> cells = PlanCells(plan, aid);
    EXPECT_EQ(cells[0], words::kPlanAid);
    EXPECT_EQ(cells[static_cast<std::size_t>(departs - headings.begin())], SpanText(*aid.departsFromGun));
    const std::vector<std::string> summary = PlanSummaryLines(plan);
    EXPECT_NE(std::find(summary.begin(), summary.end(), std::string(words::kSumStops)), summary.end());
}

// The even and percentage strategies run without stops: aid stations change none of
// their rows, and add no row, no departure.
TEST(AidStations, OtherStrategiesDoNotStop) {
    const Calculation done = Reverse("100", At(11, 40, 0));
    for (const double strategy : {0.0, -2.0}) {
        PlanSettings settings = test::Settings(SplitEvery::Km5, strategy, {{CutoffPlace::Km, 50.0, At(15, 0, 0), 0, {}}});
        const RacePlan without = MakeRacePlan(done, settings);
        settings.aidStations = {{33.3, At(0, 10, 0)}, {70.0, std::nullopt}};
        const RacePlan with = MakeRacePlan(done, settings);
        ASSERT_EQ(with.rows.size(), without.rows.size());
        for (std::size_t i = 0; i < with.rows.size(); ++i) {
            EXPECT_EQ(with.rows[i].fromGun, without.rows[i].fromGun);
            EXPECT_FALSE(with.rows[i].departsFromGun);
        }
        EXPECT_EQ(PlanHeadings(with), PlanHeadings(without));
    }
}

// Stations that do not stand in the race are left out and listed; stops that take the
// whole running time leave no plan.
TEST(AidStations, RefusedStationsAndStopsTooLong) {
    const Calculation done = Reverse("10", At(1, 0, 0));
    const std::vector<AidStation> unfit{{10.0, std::nullopt}, {12.0, std::nullopt}, {0.005, std::nullopt},
                                        {5.0, TDateTime(-1.0 / kSecondsPerDay)}};
    const RacePlan plan = MakeRacePlan(done, TypicalWith(unfit));
    EXPECT_TRUE(plan.refused.empty());
    EXPECT_EQ(plan.refusedAidStations, unfit);
    EXPECT_FALSE(HasStops(plan));

    const RacePlan stopped = MakeRacePlan(done, TypicalWith({{3.0, At(0, 30, 0)}, {6.0, At(0, 30, 0)}}));
    EXPECT_EQ(stopped.refused, words::kPlanStopsTooLong);
    EXPECT_TRUE(stopped.rows.empty());
}

// Two stations at one place are one, the first given there; a station at a split row
// stops on that row.
TEST(AidStations, OneStopAPlace) {
    const Calculation done = Reverse("100", At(11, 40, 0));
    const RacePlan plan = MakeRacePlan(done, TypicalWith({{20.0, At(0, 2, 0)}, {20.0, At(0, 9, 0)}}));
    const PlanRow& row = RowAt(plan, 20.0);
    EXPECT_EQ(row.kind, RowKind::Split);
    EXPECT_EQ(*row.stop, At(0, 2, 0));
    EXPECT_EQ(std::count_if(plan.rows.begin(), plan.rows.end(), CarriesStop), 1);
}

}  // namespace
}  // namespace kelmira
