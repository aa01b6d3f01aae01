// The plan from past results: the bands kept of a table, the finishers chosen near a goal
// and widened to enough, their shares, the spreading between split points, and the race
// plan made with them, whose finish stays the goal.
#include "core/results_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/race_plan.h"
#include "core/pacing_model.h"
#include "tests/common/course_maker.h"
#include "tests/core/plan_settings.h"

namespace kelmira {
namespace {

using testing_course::MakeCourse;

CourseProfile Fit(const Course& course, double km) {
    auto fitted = FitCourse(course, km);
    if (!std::holds_alternative<CourseProfile>(fitted)) throw std::runtime_error(std::get<CourseRefused>(fitted).message);
    return std::get<CourseProfile>(std::move(fitted));
}

// A marathon's results: `count` finishers from `fastest` to `slowest` seconds, evenly,
// each at half-way at `share(finish)` of the finish.
template <typename Share>
ResultsTable Marathon(int count, double fastest, double slowest, Share share, const char* title = "") {
    std::string text = std::string(title) + "\n順位,中間,ゴール\n";
    for (int i = 0; i < count; ++i) {
        const double finish = count == 1 ? fastest : fastest + (slowest - fastest) * i / (count - 1);
        text += std::to_string(i + 1) + ',' + std::to_string(finish * share(finish)) + ',' + std::to_string(finish) + '\n';
    }
    return ReadResults(text);
}

double Flat(double) { return 0.48; }
// the faster half of the field runs its first half at 45 %, the slower at 50 %
double Faster(double finish) { return finish < 4 * 3600 ? 0.45 : 0.50; }

TEST(ResultsBands, KeepNoRowAndCountEveryFinisher) {
    for (int count : {1, 4, 5, 7, 33, 1000}) {
        const ResultsSummary s = SummarizeResults(Marathon(count, 3 * 3600, 5 * 3600, Flat));
        EXPECT_EQ(s.Finishers(), static_cast<std::size_t>(count));
        for (const ResultsBand& b : s.bands) {
            if (count >= static_cast<int>(kBandLeast)) {
                EXPECT_GE(b.count, kBandLeast) << count;
            }
            EXPECT_LE(b.fastest, b.median);
            EXPECT_LE(b.median, b.slowest);
            ASSERT_EQ(b.shares.size(), 1u);
            EXPECT_NEAR(b.shares[0], 0.48, 1e-6);
        }
    }
}

struct SelectCase {
    const char* name;
    double goal;
    bool enough;
    double width;
    double share;
};

TEST(ResultsSelection, WidensFromFivePerCentUntilTwentyFinishers) {
    // 201 finishers, one a minute from 3:00 to 6:20
    const ResultsSummary s = SummarizeResults(Marathon(201, 3 * 3600, 6 * 3600 + 20 * 60, Faster, "2023年 大会"));
    const SelectCase cases[] = {
        {"in the middle of the faster", 3.5 * 3600, true, 0.05, 0.45},
        {"in the middle of the slower", 5 * 3600, true, 0.05, 0.50},
        {"at the fastest, half the window empty", 3 * 3600, true, 0.10, 0.45},
        {"faster than anyone: wider", 2.75 * 3600, true, 0.20, 0.45},
        {"beyond ±30 %", 2 * 3600, false, 0.30, NAN},
    };
    for (const SelectCase& c : cases) {
        const ResultsSelection sel = SelectResults(s, c.goal);
        EXPECT_EQ(sel.enough, c.enough) << c.name;
        EXPECT_NEAR(sel.width, c.width, 1e-9) << c.name;
        if (!c.enough) continue;
        EXPECT_GE(sel.finishers, kResultsLeast) << c.name;
        EXPECT_LE(sel.fastest, sel.slowest) << c.name;
        ASSERT_EQ(sel.shares.size(), 1u);
        EXPECT_NEAR(sel.shares[0], c.share, 1e-6) << c.name;
    }
}

TEST(ResultsSelection, SaysWhatItRestsOn) {
    const ResultsSummary s = SummarizeResults(Marathon(201, 3 * 3600, 6 * 3600 + 20 * 60, Faster, "2023年 大会"));
    const ResultsSelection sel = SelectResults(s, 3.5 * 3600);
    EXPECT_EQ(ResultsNote(s, sel), "2023年の結果 " + std::to_string(sel.finishers) + "人 (" + ResultsClock(sel.fastest) +
                                       "〜" + ResultsClock(sel.slowest) + ") から");
    const ResultsSelection none = SelectResults(s, 2 * 3600);
    EXPECT_EQ(ResultsNote(s, none), "目標の±30%の完走者が20人に満たない (0人) ため、過去の結果に代えて実績型で計画します");
    EXPECT_EQ(ResultsClock(92469.4), "25:41:09");
    EXPECT_EQ(ResultsClock(3599.5), "1:00:00");
}

struct ShareCase {
    double km;
    double share;
};

TEST(ShareCurve, SpreadsBetweenPointsByDistanceOnTheFlatWithNoFade) {
    const PacingCurve flat = MakePacingCurve(42.195, nullptr);
    const std::vector<SharePoint> points = {{21.0975, 0.48}};
    const ShareCase cases[] = {{0, 0}, {10.54875, 0.24}, {21.0975, 0.48}, {31.64625, 0.74}, {42.195, 1}, {50, 1}, {-1, 0}};
    for (const ShareCase& c : cases) EXPECT_NEAR(ShareAt(points, c.km, flat, 0.0), c.share, 1e-12) << c.km;
    EXPECT_NEAR(ShareAt({}, 10.0, MakePacingCurve(40.0, nullptr), 0.0), 0.25, 1e-12);  // no point: even
    EXPECT_EQ(ShareAt(points, NAN, flat, 0.0), 0.0);
}

// Past results that ran exactly as the model runs give the model's own plan everywhere;
// results that ran otherwise are kept exactly at their points, and between them the
// model's shape is scaled to fit.
TEST(ShareCurve, KeepsThePointsAndFollowsTheModelBetweenThem) {
    const CourseProfile hills = Fit(MakeCourse({{0, 0}, {5, 400}, {10, 0}, {15, 400}, {20, 0}}, 20.0, 2001), 20.0);
    struct Case {
        const char* name;
        const CourseProfile* course;
        double fade;
    };
    const Case cases[] = {{"flat, a 5:30 marathon's fade", nullptr, FadeFor(kFittedPacing, 5.5 * 3600)},
                          {"hills, no fade", &hills, 0.0},
                          {"hills, a strong fade", &hills, 0.6},
                          {"flat, a negative fade", nullptr, -0.2}};
    for (const Case& c : cases) {
        const PacingCurve curve = MakePacingCurve(20.0, c.course);
        const std::vector<double> kms = {3.0, 7.5, 12.0};
        std::vector<SharePoint> model;
        for (double km : kms) model.push_back({km, ShareWithFade(curve, c.fade, km)});
        std::vector<SharePoint> other = {{3.0, 0.12}, {7.5, 0.40}, {12.0, 0.58}};
        double last = 0.0;
        for (int k = 0; k <= 200; ++k) {
            const double km = 20.0 * k / 200.0;
            EXPECT_NEAR(ShareAt(model, km, curve, c.fade), ShareWithFade(curve, c.fade, km), 1e-12) << c.name << km;
            const double share = ShareAt(other, km, curve, c.fade);
            EXPECT_GE(share, last) << c.name << km;
            last = share;
        }
        EXPECT_EQ(last, 1.0) << c.name;
        for (const SharePoint& p : other) EXPECT_EQ(ShareAt(other, p.km, curve, c.fade), p.share) << c.name;
        // between 7.5 and 12 km the part of the span run by 10 km is the model's part there
        const double part = (ShareWithFade(curve, c.fade, 10.0) - model[1].share) / (model[2].share - model[1].share);
        EXPECT_NEAR(ShareAt(other, 10.0, curve, c.fade), 0.40 + 0.18 * part, 1e-12) << c.name;
    }
}

TEST(ResultsSharePoints, PlaceHalfWayAndLeaveOutWhatDoesNotFit) {
    ResultsSummary s;
    s.points = {{5, false}, {0, true}, {30, false}, {50, false}};
    ResultsSelection sel;
    sel.enough = true;
    sel.shares = {0.12, 0.47, 0.7, 0.9};
    const std::vector<SharePoint> points = SharePoints(s, sel, 42.195);
    ASSERT_EQ(points.size(), 3u);  // 50 km is past the finish
    EXPECT_DOUBLE_EQ(points[1].km, 21.0975);
    // a half-way point that lands behind the point before it is left out
    const std::vector<SharePoint> short10 = SharePoints(s, sel, 10.0);
    ASSERT_EQ(short10.size(), 1u);
    EXPECT_DOUBLE_EQ(short10[0].km, 5.0);
}

TEST(ResultsPlan, FinishStaysTheGoalAndHalfWayTakesTheShare) {
    const ResultsSummary s = SummarizeResults(Marathon(201, 3 * 3600, 6 * 3600 + 20 * 60, Faster));
    for (int goalMinutes : {200, 330, 371}) {
        const double goal = goalMinutes * 60.0;
        const auto done = Calculate(Direction::LapFromGoal,
                                    {"42.195", 1, {}, TDateTime(goal / kSecondsPerDay), TDateTime(60.0 / kSecondsPerDay)});
        ASSERT_TRUE(std::holds_alternative<Calculation>(done));
        const Calculation& calc = std::get<Calculation>(done);
        PlanSettings settings = test::Settings(SplitEvery::Km5);
        settings.shares = SharePoints(s, SelectResults(s, goal), 42.195);
        ASSERT_FALSE(settings.shares.empty());
        const RacePlan plan = MakeRacePlan(calc, settings);
        ASSERT_TRUE(plan.refused.empty());
        EXPECT_EQ(plan.rows.back().fromGun, calc.result.finish) << goalMinutes;
        for (const PlanRow& row : plan.rows) {
            if (row.kind != RowKind::Half) continue;
            const double running = goal - 60.0;
            EXPECT_NEAR(row.fromGun.days() * kSecondsPerDay, 60.0 + running * settings.shares[0].share, 0.01);
            ASSERT_TRUE(row.evenFromGun.has_value());
        }
    }
}

// By the km between two split points, the plan runs as the model runs: slower as the race
// goes on (a 5:30 finish fades) and slower on a climb than on the flat and the descent
// around it, while the points keep their shares.
TEST(ResultsPlan, RowsBetweenPointsFadeAndFollowTheCourse) {
    const ResultsSummary s = SummarizeResults(Marathon(201, 3 * 3600, 6 * 3600 + 20 * 60, Faster));
    const double goal = 5.5 * 3600;
    const auto done = Calculate(Direction::LapFromGoal, {"42.195", 1, {}, TDateTime(goal / kSecondsPerDay), {}});
    ASSERT_TRUE(std::holds_alternative<Calculation>(done));
    const Calculation& calc = std::get<Calculation>(done);
    PlanSettings settings = test::Settings(SplitEvery::Km1);
    settings.shares = SharePoints(s, SelectResults(s, goal), 42.195);
    ASSERT_EQ(settings.shares.size(), 1u);
    const CourseProfile hill =
        Fit(MakeCourse({{0, 0}, {25, 0}, {30, 100}, {35, 0}, {42.195, 0}}, 42.195, 4001), 42.195);
    // the time of the km that ends at `km`, seconds
    const auto lap = [](const RacePlan& plan, int km) {
        const auto at = [&](int k) {
            for (const PlanRow& row : plan.rows) {
                if (std::abs(row.km - k) < 1e-9) return row.fromGun.days() * kSecondsPerDay;
            }
            ADD_FAILURE() << "no row at " << k;
            return 0.0;
        };
        return at(km) - at(km - 1);
    };
    const RacePlan flat = MakeRacePlan(calc, settings);
    // the km from 21 to 22 holds the point: the laps on each side of it, one section each
    for (int km = 3; km <= 21; ++km) EXPECT_GT(lap(flat, km), lap(flat, km - 1)) << km;
    for (int km = 24; km <= 42; ++km) EXPECT_GT(lap(flat, km), lap(flat, km - 1)) << km;
    const RacePlan hilly = MakeRacePlan(calc, settings, &hill);
    ASSERT_TRUE(hilly.course.has_value());
    for (int climb = 27; climb <= 30; ++climb) {
        EXPECT_GT(lap(hilly, climb), lap(hilly, 25)) << climb;
        for (int descent = 32; descent <= 35; ++descent) EXPECT_GT(lap(hilly, climb), lap(hilly, descent)) << climb;
    }
    for (const RacePlan* plan : {&flat, &hilly}) {
        for (const PlanRow& row : plan->rows) {
            if (row.kind != RowKind::Half) continue;
            EXPECT_NEAR(row.fromGun.days() * kSecondsPerDay, goal * settings.shares[0].share, 0.01);
        }
        EXPECT_EQ(plan->rows.back().fromGun, calc.result.finish);
    }
}

}  // namespace
}  // namespace kelmira
