// The course: distances (far north too, and jumps between segments), the fitting to the
// race distance, the smoothing (and a noisy track smoothed more), the grades and their
// cost, and the plan made on it (its times, the finish kept, the flat course).
#include "core/course.h"
#include "core/race_plan.h"
#include "core/race_plan_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "tests/common/course_maker.h"
#include "tests/core/plan_settings.h"

namespace kelmira {
namespace {

using test::Settings;
using testing_course::Corner;
using testing_course::Joined;
using testing_course::MakeCourse;
using testing_course::Segment;
using testing_course::WithNoise;

TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m),
                      static_cast<std::uint16_t>(s), 0);
}
double Sec(TDateTime t) { return t.days() * kSecondsPerDay; }

Calculation Calc(Direction direction, const char* distance, TDateTime lap, TDateTime goal, TDateTime loss) {
    const auto done = Calculate(direction, {distance, 1, lap, goal, loss});
    if (!std::holds_alternative<Calculation>(done)) throw std::runtime_error("refused");
    return std::get<Calculation>(done);
}

CourseProfile Fit(const Course& course, double km) {
    auto fitted = FitCourse(course, km);
    if (!std::holds_alternative<CourseProfile>(fitted)) throw std::runtime_error(std::get<CourseRefused>(fitted).message);
    return std::get<CourseProfile>(std::move(fitted));
}

const PlanRow& RowAt(const RacePlan& plan, double km) {
    for (const PlanRow& row : plan.rows) {
        if (std::fabs(row.km - km) < 1e-9) return row;
    }
    throw std::runtime_error("no row at " + std::to_string(km));
}

// ---- the pieces ----

TEST(GreatCircle, OneDegreeOnTheEquatorAndAlongAMeridian) {
    EXPECT_NEAR(GreatCircleM({0, 0, {}}, {0, 1, {}}), 111'195.08, 0.01);
    EXPECT_NEAR(GreatCircleM({35, 139, {}}, {36, 139, {}}), 111'195.08, 0.01);
    EXPECT_DOUBLE_EQ(GreatCircleM({35, 139, {}}, {35, 139, {}}), 0.0);
    // the antipode: half the circumference, the haversine held at 1
    EXPECT_NEAR(GreatCircleM({0, 0, {}}, {0, 180, {}}), kEarthRadiusM * std::numbers::pi, 1e-6);
}

// Short hops take the series for sine and arcsine: the same metres as libm's functions.
TEST(GreatCircle, ShortHopsAsTheHaversineOfLibm) {
    const auto reference = [](const CoursePoint& a, const CoursePoint& b) {
        const double r = std::numbers::pi / 180.0;
        const double s = std::sin((b.lat - a.lat) * r / 2.0), t = std::sin((b.lon - a.lon) * r / 2.0);
        const double h = s * s + std::cos(a.lat * r) * std::cos(b.lat * r) * t * t;
        return 2.0 * kEarthRadiusM * std::asin(std::sqrt(h));
    };
    for (const double degrees : {1e-7, 1e-5, 0.001, 0.1, 0.5, 1.14, 1.15, 3.0}) {  // 1 cm to 330 km
        for (const CoursePoint& from : {CoursePoint{35.68, 139.77, {}}, CoursePoint{-89.0, -179.0, {}}}) {
            const CoursePoint to{from.lat + degrees, from.lon + degrees / 2.0, {}};
            EXPECT_NEAR(GreatCircleM(from, to), reference(from, to), 1e-12 * reference(from, to) + 1e-12) << degrees;
        }
    }
}

// A course far north, running north-east: every hop's haversine takes the cosines of
// its own two latitudes, so the length is the sum of the hops worked out here on their
// own (libm's functions, nothing of the course's), to a hair.
TEST(GreatCircle, ACourseFarNorthMeasuresAsTheSumOfItsHops) {
    const auto hop = [](const CoursePoint& a, const CoursePoint& b) {
        const double r = std::numbers::pi / 180.0;
        const double s = std::sin((b.lat - a.lat) * r / 2.0), t = std::sin((b.lon - a.lon) * r / 2.0);
        const double h = s * s + std::cos(a.lat * r) * std::cos(b.lat * r) * t * t;
        return 2.0 * 6'371'008.8 * std::asin(std::sqrt(h));
    };
    Course course;
    course.name = "north";
    const std::size_t count = 3001;  // 65°N 20°E to 68°N 29°E: hops of about 150 m
    for (std::size_t i = 0; i < count; ++i) {
        const double part = static_cast<double>(i) / static_cast<double>(count - 1);
        course.points.push_back({65.0 + 3.0 * part, 20.0 + 9.0 * part, 100.0});
    }
    double sum = 0.0;
    for (std::size_t i = 1; i < count; ++i) sum += hop(course.points[i - 1], course.points[i]);
    const CourseProfile fitted = Fit(course, std::round(sum / 1000.0));
    EXPECT_NEAR(fitted.measuredKm * 1000.0, sum, 1e-9 * sum) << sum;  // under half a millimetre
}

TEST(GradeCost, TheCurveAtItsNamedPoints) {
    struct Case {
        double grade, cost, within;
    };
    for (const Case& c : std::vector<Case>{
             {0.0, 1.0, 0.0},        // the flat is the flat
             {5.0, 1.2138, 0.0001},  // about 1.21 uphill
             {-5.0, 0.8882, 0.0001}, // about 0.89 downhill
             {-8.0, 0.8700, 0.0001}, // near the cheapest grade
             {30.0, 3.2913, 0.0001},
             {-30.0, 1.5474, 0.0001},
         }) {
        EXPECT_NEAR(GradeCost(c.grade), c.cost, c.within) << c.grade;
    }
    // the cheapest grade is near -8 %
    for (const double g : {-12.0, -10.0, -6.0, -4.0}) EXPECT_GT(GradeCost(g), GradeCost(-8.0)) << g;
}

// Each sample is the mean of those within 100 m: 21 in the middle, fewer toward each end,
// and the last sample (at the distance, nearer than 10 m to the one before) is one of them.
TEST(CourseSmoothing, TheWindowAtBothEnds) {
    struct Case {
        const char* name;
        double meters;
        std::size_t index;  // from the start; from the end when negative below
        bool fromEnd;
        double smoothed;
    };
    for (const Case& c : std::vector<Case>{
             {"first: 0..100 m", 1000, 0, false, 50.0},
             {"second: 0..110 m", 1000, 1, false, 55.0},
             {"tenth: 0..190 m (ten before it only)", 1000, 9, false, 95.0},
             {"eleventh: the whole 21", 1000, 10, false, 100.0},
             {"last at a multiple of 10 m", 1000, 0, true, 950.0},
             {"last past the 10 m grid: 910..1000 and 1005", 1005, 0, true, (9550.0 + 1005.0) / 11.0},
             {"the one before it: 900..1000 and 1005", 1005, 1, true, (10450.0 + 1005.0) / 12.0},
         }) {
        // elevation = distance, so a mean of samples is the mean of their places
        std::vector<double> samples;
        for (double x = 0; x <= c.meters; x += 10.0) samples.push_back(x);
        if (samples.back() < c.meters) samples.push_back(c.meters);
        const std::vector<double> smoothed = detail::SmoothedSamples(samples, c.meters);
        ASSERT_EQ(smoothed.size(), samples.size()) << c.name;
        const std::size_t i = c.fromEnd ? smoothed.size() - 1 - c.index : c.index;
        EXPECT_NEAR(smoothed[i], c.smoothed, 1e-9) << c.name;
    }
}

// A course is scaled so that it ends at the race distance: every feature moves with it.
TEST(CourseFitting, ScaledToTheRaceDistance) {
    // a 42.48 km course: flat at 100 m, a 50 m rise from 21.24 km (its half) to 22.24 km
    const Course course = MakeCourse({{0, 100}, {21.24, 100}, {22.24, 150}, {42.48, 150}}, 42.48, 4249);
    const CourseProfile fitted = Fit(course, 42.195);
    EXPECT_NEAR(fitted.measuredKm, 42.48, 1e-6);
    EXPECT_NEAR(fitted.scale, 42.195 / 42.48, 1e-9);
    // the rise starts at the race's half-way point now, and ends 0.99329 km later
    const double half = 42.195 / 2.0;
    EXPECT_NEAR(ElevationAt(fitted, half - 0.2), 100.0, 1e-6);
    EXPECT_NEAR(ElevationAt(fitted, half + fitted.scale / 2.0), 125.0, 1e-6);
    EXPECT_NEAR(ElevationAt(fitted, half + fitted.scale + 0.2), 150.0, 1e-6);
    EXPECT_NEAR(fitted.Climb(), 50.0, 1e-6);
    EXPECT_EQ(fitted.elevation.size(), 4221u);  // 0, 10 … 42190 m and 42195 m

    RacePlan plan = MakeRacePlan(Calc(Direction::LapFromGoal, "42.195", {}, At(3, 30, 0), {}),
                                 Settings(SplitEvery::Km5, 0.0), &fitted);
    ASSERT_TRUE(plan.course);
    EXPECT_EQ(MeasuredText(*plan.course, plan.distance), "コース実測 42.48 km → 42.195 km に合わせています");
}

TEST(CourseFitting, RefusalsNameWhatIsWrong) {
    struct Case {
        const char* name;
        Course course;
        double distance;
        CourseRefusal why;
        const char* message;
    };
    Course bare = MakeCourse({{0, 0}}, 10.0, 11);
    for (CoursePoint& p : bare.points) p.elevation.reset();
    Course single = MakeCourse({{0, 0}}, 10.0, 2);
    single.points.pop_back();
    for (const Case& c : std::vector<Case>{
             {"another race's file, too short", MakeCourse({{0, 0}}, 21.1, 100), 42.195, CourseRefusal::LengthOff,
              "コースの長さ 21.10 km がレースの距離 42.195 km と10%以上違います。"},
             {"too long", MakeCourse({{0, 0}}, 50.0, 100), 42.195, CourseRefusal::LengthOff,
              "コースの長さ 50.00 km がレースの距離 42.195 km と10%以上違います。"},
             {"no elevation anywhere", bare, 10.0, CourseRefusal::NoElevation, "コースに標高がありません。"},
             {"a single point", single, 10.0, CourseRefusal::TooFewPoints, "コースの地点が2つ以上必要です。"},
             {"a race too long for samples", MakeCourse({{0, 0}}, 10.0, 2), 20'000.0, CourseRefusal::TooLong,
              "コースを使えるのはレースの距離 10000 km までです。"},
         }) {
        const auto fitted = FitCourse(c.course, c.distance);
        ASSERT_TRUE(std::holds_alternative<CourseRefused>(fitted)) << c.name;
        EXPECT_EQ(std::get<CourseRefused>(fitted).why, c.why) << c.name;
        EXPECT_EQ(std::get<CourseRefused>(fitted).message, c.message) << c.name;
    }
    // 10 % off either way still fits
    EXPECT_TRUE(std::holds_alternative<CourseProfile>(FitCourse(MakeCourse({{0, 0}}, 10.99, 100), 10.0)));
    EXPECT_TRUE(std::holds_alternative<CourseProfile>(FitCourse(MakeCourse({{0, 0}}, 9.01, 100), 10.0)));
}

// A jump longer than 1 km from the end of one segment to the start of the next is a
// break in the recording: not run, the segments joined where they meet. Every other hop
// is run, a long one within a segment too (a course drawn with few points).
TEST(CourseFitting, AJumpBetweenSegmentsIsNotRun) {
    struct Case {
        const char* name;
        Course course;
        double measuredKm;
        std::size_t gaps;
        double gapKm;
    };
    for (const Case& c : std::vector<Case>{
             {"12.7 km between two tracks", Joined({Segment(0, 5, 100), Segment(17.7, 27.7, 200)}), 15.0, 1, 12.7},
             {"two jumps", Joined({Segment(0, 4, 100), Segment(10, 14, 100), Segment(20, 22, 100)}), 10.0, 2, 12.0},
             {"1 km and a little more", Joined({Segment(0, 5, 100), Segment(6.001, 10, 100)}), 8.999, 1, 1.001},
             {"999 m between segments is run", Joined({Segment(0, 5, 100), Segment(5.999, 10, 100)}), 10.0, 0, 0.0},
             {"1,017 m steps within a segment are run", MakeCourse({{0, 0}}, 10.17, 11), 10.17, 0, 0.0},
             {"and within a segment before a jump",
              Joined({MakeCourse({{0, 100}}, 5.085, 6), Segment(17.785, 22.785, 100)}), 10.085, 1, 12.7},
         }) {
        const CourseProfile fitted = Fit(c.course, c.measuredKm);
        EXPECT_NEAR(fitted.measuredKm, c.measuredKm, 1e-6) << c.name;
        EXPECT_EQ(fitted.gaps, c.gaps) << c.name;
        EXPECT_NEAR(fitted.gapKm, c.gapKm, 1e-6) << c.name;
    }
    // the jump joined where the segments meet: the second one's 200 m from 5 km on
    const CourseProfile joined = Fit(Joined({Segment(0, 5, 100), Segment(17.7, 27.7, 200)}), 15.0);
    EXPECT_NEAR(ElevationAt(joined, 4.8), 100.0, 1e-9);
    EXPECT_NEAR(ElevationAt(joined, 5.0), 150.0, 5.0);
    EXPECT_NEAR(ElevationAt(joined, 5.2), 200.0, 1e-9);
    // and the summary says what was left out
    const RacePlan plan = MakeRacePlan(Calc(Direction::LapFromGoal, "15", {}, At(1, 30, 0), {}),
                                       Settings(SplitEvery::Km5, 0.0), &joined);
    const std::vector<std::string> lines = PlanSummaryLines(plan);
    const auto measured = std::find(lines.begin(), lines.end(), "コース実測 15.00 km → 15 km に合わせています");
    ASSERT_NE(measured, lines.end());
    EXPECT_EQ(*(measured + 1), "記録の切れ目で 12.70 km 飛んでいる所（1か所）は距離に含めていません");
    EXPECT_EQ(SmoothingNote(*plan.course), "");
}

TEST(CourseFitting, MissingElevationsAreInterpolatedFromTheirNeighbours) {
    // 0 m at the start, 100 m at the end, nothing between: a straight ramp
    Course course = MakeCourse({{0, 0}, {10, 100}}, 10.0, 101);
    for (std::size_t i = 1; i + 1 < course.points.size(); ++i) course.points[i].elevation.reset();
    // the ends keep their neighbour's value
    course.points.front().elevation.reset();
    course.points[1].elevation = 1.0;
    const CourseProfile fitted = Fit(course, 10.0);
    // the known points: 1 m at 0.1 km, 100 m at 10 km; the first point takes its neighbour's
    EXPECT_NEAR(ElevationAt(fitted, 5.0), 1.0 + 99.0 * 4.9 / 9.9, 1e-6);
    EXPECT_NEAR(ElevationAt(fitted, 0.0), 1.0, 1e-9);
}

// ---- noise ----

// The rule on rises made by hand: 10 m samples, linear within each 100 m step.
TEST(CourseNoise, RisesThatTakeTurnsAreNoise) {
    struct Case {
        const char* name;
        std::vector<double> rises;  // metres, one a 100 m step
        bool noisy;
    };
    for (const Case& c : std::vector<Case>{
             {"up and down in turn", {0, 3, -3, 3, -3}, true},
             {"a steady climb", {3, 3, 3, 3, 3}, false},
             {"a climb then a descent", {3, 3, 3, -3, -3, -3}, false},
             {"a wobble under 1 m a step", {0.9, -0.9, 0.9, -0.9}, false},
             {"a step alone decides nothing", {5}, false},
         }) {
        std::vector<double> samples{0.0};
        for (const double rise : c.rises) {
            for (int i = 1; i <= 10; ++i) samples.push_back(samples.back() + rise / 10.0);
        }
        const double meters = 100.0 * static_cast<double>(c.rises.size());
        EXPECT_EQ(detail::NoisyElevation(samples, meters), c.noisy) << c.name;
    }
}

// A hill, however steep, keeps its smoothing over ±100 m; a road whose elevation jumps
// up and down every few hundred metres is smoothed over ±1100 m (a long hill under the
// noise stays), and keeps how much it climbed over ±100 m.
TEST(CourseNoise, HillsKeepTheirSmoothingNoiseIsSmoothedMore) {
    struct Case {
        const char* name;
        Course course;
        double km;
        bool noisy;
        double leastClimb, mostClimb;  // metres, a noisy track's
    };
    const Course flat = MakeCourse({{0, 10}}, 42.195, 844);  // a point every 50 m
    std::vector<Corner> everyKm;  // 300 m up over 500 m and down again, every km
    for (int k = 0; k <= 42; ++k) everyKm.insert(everyKm.end(), {{k + 0.0, 0.0}, {k + 0.5, 300.0}});
    const Course hill = MakeCourse({{0, 0}, {20, 0}, {25, 300}, {42.195, 300}}, 42.195, 844);
    for (const Case& c : std::vector<Case>{
             {"300 m up over 500 m", MakeCourse({{0, 0}, {5, 0}, {5.5, 300}, {10, 300}}, 10, 1001), 10, false, 0, 0},
             {"300 m up and down over 500 m each", MakeCourse({{0, 0}, {5, 0}, {5.5, 300}, {6, 0}}, 10, 1001), 10,
              false, 0, 0},
             {"that hill every km of a marathon", MakeCourse(everyKm, 42.195, 4220), 42.195, false, 0, 0},
             {"the 100 km of the examples", MakeCourse(testing_course::HundredKmHills(), 100, 10'001), 100, false, 0, 0},
             {"a wall of 40 %", MakeCourse({{0, 0}, {1, 400}, {10, 400}}, 10, 1001), 10, false, 0, 0},
             {"a flat road recorded with 2 m of wobble", WithNoise(flat, 2.0), 42.195, false, 0, 0},
             {"a flat road under 15 m of noise", WithNoise(flat, 15.0), 42.195, true, 0, 100},
             {"a 5 km hill under 15 m of noise", WithNoise(hill, 15.0), 42.195, true, 300, 400},
         }) {
        const CourseProfile fitted = Fit(c.course, c.km);
        EXPECT_EQ(fitted.Noisy(), c.noisy) << c.name;
        EXPECT_EQ(fitted.smoothM, c.noisy ? kNoisySmoothM : kSmoothM) << c.name;
        if (c.noisy) {
            EXPECT_GE(fitted.Climb(), c.leastClimb) << c.name;
            EXPECT_LE(fitted.Climb(), c.mostClimb) << c.name;
            EXPECT_GT(fitted.usualClimb, 500.0) << c.name;  // the noise climbed more than the hill
        } else {
            EXPECT_EQ(fitted.usualClimb, 0.0) << c.name;
        }
    }
    // the summary says so, under the climb
    const CourseProfile noisy = Fit(WithNoise(flat, 15.0), 42.195);
    const RacePlan plan = MakeRacePlan(Calc(Direction::LapFromGoal, "42.195", {}, At(3, 30, 0), {}),
                                       Settings(SplitEvery::Km5, 0.0), &noisy);
    const std::vector<std::string> lines = PlanSummaryLines(plan);
    const auto climb = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("累積標高"); });
    ASSERT_NE(climb, lines.end());
    EXPECT_EQ(*(climb + 1), "標高の平滑化 前後 1100 m（上り下りが 100 m ごとに入れ替わる細かな揺れが多く、"
                            "坂ではなくノイズと見なしました。前後 100 m では上り " +
                                MetresText(noisy.usualClimb) + "m）");
    EXPECT_EQ(GapNote(*plan.course), "");
}

// ---- grades, their cost and the times they give ----

// Profiles whose every 100 m step has a grade known by hand. A straight ramp smoothed is
// the same ramp except in its first and last 100 m, which the one-sided window halves;
// a peak loses 55/21 m, so the steps either side of it rise 50/21 m.
struct GradeCase {
    const char* name;
    std::vector<Corner> corners;
    double distance;
    double strategy;
    double at;                      // the row checked
    std::vector<double> gradesTo;   // the grades of the steps before that row, by hand
    std::vector<double> gradesAll;  // every step's grade
};
void PrintTo(const GradeCase& c, std::ostream* os) { *os << c.name; }

std::vector<double> Repeat(std::vector<double> head, double grade, std::size_t times, std::vector<double> tail) {
    head.insert(head.end(), times, grade);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

class GradeTimesTest : public testing::TestWithParam<GradeCase> {};

TEST_P(GradeTimesTest, TimeIsTheRunningTimeSharedByCost) {
    const GradeCase& c = GetParam();
    const CourseProfile fitted = Fit(MakeCourse(c.corners, c.distance, 2001), c.distance);
    const Calculation done = Calc(Direction::GoalFromLap, "10", At(0, 6, 0), {}, At(0, 1, 0));
    const RacePlan plan = MakeRacePlan(done, Settings(SplitEvery::Km1, c.strategy), &fitted);
    const auto weight = [](const std::vector<double>& grades) {
        double sum = 0.0;
        for (const double g : grades) sum += GradeCost(g) * 0.1;
        return sum;
    };
    const double running = 3600.0;  // 10 km at 6:00/km
    const double expected = 60.0 + running * weight(c.gradesTo) / weight(c.gradesAll);
    EXPECT_NEAR(Sec(RowAt(plan, c.at).fromGun), expected, 1e-6);
    EXPECT_EQ(plan.rows.back().fromGun, done.result.finish);
}

INSTANTIATE_TEST_SUITE_P(
    Course, GradeTimesTest,
    testing::Values(
        GradeCase{"a climb at +5 %", {{0, 0}, {10, 500}}, 10.0, 0.0, 5.0,
                  Repeat({2.5}, 5.0, 49, {}), Repeat({2.5}, 5.0, 98, {2.5})},
        GradeCase{"up at +5 % then down at -5 %, at the top", {{0, 0}, {5, 250}, {10, 0}}, 10.0, 0.0, 5.0,
                  Repeat({2.5}, 5.0, 48, {50.0 / 21.0}),
                  Repeat(Repeat({2.5}, 5.0, 48, {50.0 / 21.0, -50.0 / 21.0}), -5.0, 48, {-2.5})},
        GradeCase{"up and down, at 3 km", {{0, 0}, {5, 250}, {10, 0}}, 10.0, 0.0, 3.0,
                  Repeat({2.5}, 5.0, 29, {}),
                  Repeat(Repeat({2.5}, 5.0, 48, {50.0 / 21.0, -50.0 / 21.0}), -5.0, 48, {-2.5})},
        GradeCase{"a wall at +40 % is held at +30 %", {{0, 0}, {10, 4000}}, 10.0, 0.0, 2.0,
                  Repeat({20.0}, 30.0, 19, {}), Repeat({20.0}, 30.0, 98, {20.0})},
        GradeCase{"a drop at -40 % is held at -30 %", {{0, 4000}, {10, 0}}, 10.0, 0.0, 2.0,
                  Repeat({-20.0}, -30.0, 19, {}), Repeat({-20.0}, -30.0, 98, {-20.0})}));

// A 10.05 km race: half-way (5.025 km) is inside the step from 5.0 to 5.1 km, whose
// first quarter runs at the first half's pace and the rest at the second's.
TEST(CoursePlan, AStepStraddlingHalfWayIsSplitThere) {
    const CourseProfile fitted = Fit(MakeCourse({{0, 0}, {10.05, 502.5}}, 10.05, 2011), 10.05);
    const Calculation done = Calc(Direction::GoalFromLap, "10.05", At(0, 6, 0), {}, {});
    const double s = 10.0;
    const RacePlan plan = MakeRacePlan(done, Settings(SplitEvery::Km1, s), &fitted);
    // steps: 0.0-0.1 km at +2.5 % (the window halved at the start), +5 % to 9.9 km, then
    // +3.75 % and +2.5 % as the window shrinks toward the finish (the last step is 50 m)
    const double c5 = GradeCost(5.0) * 0.1;
    const double toHalf = GradeCost(2.5) * 0.1 + 49 * c5 + 0.25 * c5;
    const double second = 1.0 + s / 100.0;
    const double afterHalf = 0.75 * c5 + 48 * c5 + GradeCost(3.75) * 0.1 + GradeCost(2.5) * 0.05;
    const double running = Sec(done.result.finish);
    const double whole = toHalf + second * afterHalf;
    EXPECT_NEAR(Sec(RowAt(plan, 5.025).fromGun), running * toHalf / whole, 1e-6);
    EXPECT_NEAR(Sec(RowAt(plan, 5.0).fromGun), running * (GradeCost(2.5) * 0.1 + 49 * c5) / whole, 1e-6);
    EXPECT_NEAR(Sec(RowAt(plan, 6.0).fromGun), running * (toHalf + second * (0.75 * c5 + 9 * c5)) / whole, 1e-6);
    EXPECT_EQ(plan.rows.back().fromGun, done.result.finish);
}

// With any strategy the finish is the main window's goal line, to the bit.
TEST(CoursePlan, TheFinishIsKept) {
    const CourseProfile fitted = Fit(MakeCourse(testing_course::HundredKmHills(), 100.0, 10'001), 100.0);
    for (const Calculation& done : {Calc(Direction::GoalFromLap, "100", At(0, 7, 0), {}, At(0, 3, 0)),
                                    Calc(Direction::LapFromGoal, "100", {}, At(12, 34, 56), At(0, 0, 47))}) {
        for (const double s : {-5.0, 0.0, 5.0}) {
            const RacePlan plan = MakeRacePlan(done, Settings(SplitEvery::Km5, s), &fitted);
            const RacePlan flat = MakeRacePlan(done, Settings(SplitEvery::Km5, s));
            EXPECT_EQ(plan.rows.back().fromGun, done.result.finish) << s;
            EXPECT_EQ(plan.summary.finishTimeOfDay, flat.summary.finishTimeOfDay) << s;
            EXPECT_EQ(plan.summary.net, flat.summary.net) << s;
            if (s != 0.0) {
                EXPECT_EQ(*plan.rows.back().evenFromGun, done.result.finish) << s;
            }
        }
    }
}

// A course without a hill plans as no course at all: every row's time (the even plan
// to its millisecond rounding), segment, pace, margin and verdict.
TEST(CoursePlan, AFlatCourseIsTheFlatPlan) {
    const Course course = MakeCourse({{0, 0}}, 42.195, 4220);
    const CourseProfile fitted = Fit(course, 42.195);
    const std::vector<Cutoff> cutoffs{{CutoffPlace::Km, 12.3, At(10, 10, 0), 0, {}},
                                      {CutoffPlace::Half, 0.0, At(10, 50, 0), 0, {}},
                                      {CutoffPlace::Finish, 0.0, At(12, 30, 0), 0, {}}};
    for (const Calculation& done : {Calc(Direction::LapFromGoal, "42.195", {}, At(3, 29, 59), At(0, 2, 17)),
                                    Calc(Direction::GoalFromLap, "42.195", At(0, 4, 44), {}, {})}) {
        for (const double s : {-5.0, 0.0, 2.5}) {
            for (const SplitEvery every : {SplitEvery::Km1, SplitEvery::Km5, SplitEvery::Mile}) {
                const RacePlan flat = MakeRacePlan(done, Settings(every, s, cutoffs));
                const RacePlan plan = MakeRacePlan(done, Settings(every, s, cutoffs), &fitted);
                ASSERT_EQ(plan.rows.size(), flat.rows.size());
                for (std::size_t i = 0; i < plan.rows.size(); ++i) {
                    const PlanRow& a = plan.rows[i];
                    const PlanRow& b = flat.rows[i];
                    // the even plan steps by the main list's lap, whose goal line is rounded to
                    // the second: the course spreads that second over the race
                    const double within = s == 0.0 ? 1.0 : 1e-6;
                    EXPECT_NEAR(Sec(a.fromGun), Sec(b.fromGun), within) << s << " at " << a.km;
                    const double length = a.km - (i == 0 ? 0.0 : plan.rows[i - 1].km);
                    EXPECT_NEAR(Sec(a.pacePerKm), Sec(b.pacePerKm), within / length) << s << " at " << a.km;
                    EXPECT_EQ(a.late, b.late);
                    EXPECT_EQ(a.requiredPace, b.requiredPace);
                    EXPECT_EQ(*a.elevation, 0.0);
                    EXPECT_EQ(*a.climb, 0.0);
                    EXPECT_EQ(*a.descent, 0.0);
                    if (s != 0.0) {
                        EXPECT_NEAR(Sec(*a.evenFromGun), Sec(*b.evenFromGun), 1.0);
                    }
                }
            }
        }
    }
}

// The rows carry the elevation and what was climbed and descended since the row before.
TEST(CoursePlan, RowsCarryElevationClimbAndDescent) {
    const CourseProfile fitted = Fit(MakeCourse(testing_course::HundredKmHills(), 100.0, 10'001), 100.0);
    const Calculation done = Calc(Direction::GoalFromLap, "100", At(0, 7, 0), {}, At(0, 3, 0));
    const RacePlan plan = MakeRacePlan(done, Settings(SplitEvery::Km5, 0.0), &fitted);
    // Smoothing rounds each corner: 21 samples around a corner lose (or gain) the slope
    // change times (10 + 20 + … + 100 m) / 21 = 550/21 m. Up at 0.05 m/m from 20 km, down
    // at 0.06 m/m from 40 km, flat from 50 km.
    const double corner20 = 0.05 * 550.0 / 21.0;
    const double top = 1000.0 - (0.05 + 0.06) * 550.0 / 21.0;
    const double corner50 = 400.0 + 0.06 * 550.0 / 21.0;
    // the highest sample is at 39.99 km, the descent being the steeper side
    const double peak = 1000.0 - (0.05 * 660.0 + 0.06 * 450.0) / 21.0;
    struct Case {
        double km, elevation, climb, descent;
    };
    for (const Case& c : std::vector<Case>{{5, 0, 0, 0},
                                           {20, corner20, corner20, 0},
                                           {25, 250, 250 - corner20, 0},
                                           {40, top, peak - 750, peak - top},
                                           {45, 700, 0, top - 700},
                                           {50, corner50, 0, 700 - corner50},
                                           {55, 400, 0, corner50 - 400}}) {
        const PlanRow& row = RowAt(plan, c.km);
        EXPECT_NEAR(*row.elevation, c.elevation, 1e-6) << c.km;
        EXPECT_NEAR(*row.climb, c.climb, 1e-6) << c.km;
        EXPECT_NEAR(*row.descent, c.descent, 1e-6) << c.km;
    }
    ASSERT_TRUE(plan.course);
    EXPECT_NEAR(plan.course->climb, peak, 1e-6);
    EXPECT_NEAR(plan.course->descent, peak - 400, 1e-6);
    EXPECT_NEAR(plan.course->lowest, 0.0, 1e-9);
    EXPECT_NEAR(plan.course->highest, peak, 1e-6);
    const std::vector<std::string> cells = PlanCells(plan, RowAt(plan, 45));
    EXPECT_EQ(cells[2], "700");
    EXPECT_EQ(cells[3], "0");
    EXPECT_EQ(cells[4], "297");
}

// The example of the documentation: 7:00/km, gun 05:00, a 3 minute loss, a cut-off at
// 40 km closing at 10:00. The flat plan makes it with about 17 minutes to spare; on the
// course the climb from 20 to 40 km makes the runner late, though passing 20 km earlier.
TEST(CoursePlan, TheHillMovesTheCutoffMargin) {
    const CourseProfile fitted = Fit(MakeCourse(testing_course::HundredKmHills(), 100.0, 100'001), 100.0);
    const Calculation done = Calc(Direction::GoalFromLap, "100", At(0, 7, 0), {}, At(0, 3, 0));
    PlanSettings settings = Settings(SplitEvery::Km5, 0.0, {{CutoffPlace::Km, 40.0, At(10, 0, 0), 0, {}}});
    settings.gun = At(5, 0, 0);
    const RacePlan flat = MakeRacePlan(done, settings);
    const RacePlan plan = MakeRacePlan(done, settings, &fitted);
    EXPECT_FALSE(RowAt(flat, 40).late);
    EXPECT_NEAR(Sec(*RowAt(flat, 40).margin), 17 * 60, 60);
    EXPECT_TRUE(RowAt(plan, 40).late);
    EXPECT_NEAR(Sec(RowAt(plan, 20).fromGun - RowAt(flat, 20).fromGun), -4 * 60, 60);
    EXPECT_NEAR(Sec(RowAt(plan, 40).fromGun - RowAt(flat, 40).fromGun), 21 * 60, 60);
    // the table names the course's columns, the summary the course
    EXPECT_EQ(PlanHeadings(plan)[2], "標高");
    EXPECT_EQ(PlanHeadings(plan)[3], "上り");
    EXPECT_EQ(PlanHeadings(plan)[4], "下り");
    EXPECT_EQ(PlanHeadings(flat)[2], "号砲から");
}

TEST(CoursePlan, ACourseOfAnotherDistanceIsNotUsed) {
    const CourseProfile fitted = Fit(MakeCourse(testing_course::HundredKmHills(), 100.0, 1001), 100.0);
    const Calculation done = Calc(Direction::GoalFromLap, "95", At(0, 7, 0), {}, {});
    const RacePlan plan = MakeRacePlan(done, Settings(SplitEvery::Km5, 0.0), &fitted);
    EXPECT_FALSE(plan.course);
    EXPECT_FALSE(plan.rows.front().elevation);
}

}  // namespace
}  // namespace kelmira
