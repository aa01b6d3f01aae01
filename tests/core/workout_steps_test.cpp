// A workout's steps: one a plan segment, merged to what a watch takes by the nearest paces
// with their time kept, and the FIT workout that says so.
#include "core/fit_course.h"
#include "core/watch_words.h"
#include "core/workout_steps.h"
#include "tests/core/plan_settings.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <variant>

namespace kelmira {
namespace {

// Steps of these lengths (km) and paces (s/km), ending at rows 0, 1, 2, ...
std::vector<WorkoutStep> Steps(std::vector<std::pair<double, double>> kmAndPace) {
    // The row number is the size before the push, so it starts at 0. A pair of 2 km at 330 s/km
    // becomes 2000 m in 660 s: a step stores its time, and the pace follows from it.
    std::vector<WorkoutStep> steps;
    for (const auto& [km, pace] : kmAndPace) steps.push_back({km * 1000.0, km * pace, steps.size()});
    return steps;
}

TEST(MergedSteps, NearestPacesFirstWithTheirTimeKept) {
    struct Expected {
        double km;
        double pace;
        std::size_t lastRow;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> steps;
        std::size_t limit;
        std::vector<Expected> merged;
    };
    // Each merge joins the two neighbours whose paces are closest and adds up their metres and
    // seconds. Thus 1 km at 300 and 2 km at 330 give 960 s over 3 km, a pace of 320 and not the
    // plain mean of 315. In the third case 300 and 300 join first, then 310, for 910 s over 3 km.
    // A limit of 0 counts as 1, so the race is never left without a step.
    const Case cases[] = {
        {"within the limit: as they are", {{1, 300}, {1, 400}}, 2, {{1, 300, 0}, {1, 400, 1}}},
        {"the same pace first", {{1, 300}, {1, 300}, {1, 310}, {1, 400}}, 3, {{2, 300, 1}, {1, 310, 2}, {1, 400, 3}}},
        {"then the nearest", {{1, 300}, {1, 300}, {1, 310}, {1, 400}}, 2, {{3, 910.0 / 3.0, 2}, {1, 400, 3}}},
        {"the pace weighted by distance", {{1, 300}, {2, 330}, {1, 500}}, 2, {{3, 320, 1}, {1, 500, 2}}},
        {"a tie: the first pair", {{1, 300}, {1, 310}, {1, 320}}, 2, {{2, 305, 1}, {1, 320, 2}}},
        {"nearest across the race, not the first", {{1, 300}, {1, 360}, {1, 420}, {1, 421}}, 3,
         {{1, 300, 0}, {1, 360, 1}, {2, 420.5, 3}}},
        {"a limit of none is one", {{1, 300}, {1, 400}}, 0, {{2, 350, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<WorkoutStep> merged = MergedSteps(Steps(c.steps), c.limit);
        ASSERT_EQ(merged.size(), c.merged.size()) << c.what;
        for (std::size_t k = 0; k < merged.size(); ++k) {
            EXPECT_DOUBLE_EQ(merged[k].metres, c.merged[k].km * 1000.0) << c.what << " step " << k;
            EXPECT_NEAR(merged[k].SecondsPerKm(), c.merged[k].pace, 1e-9) << c.what << " step " << k;
            // A merged step ends where its later part ended, so it takes that part's row.
            EXPECT_EQ(merged[k].lastRow, c.merged[k].lastRow) << c.what << " step " << k;
        }
    }
}

Calculation Goal(const char* distance, TDateTime goal) {
    const auto done = Calculate(Direction::LapFromGoal, {distance, 1, {}, goal, {}});
    if (!std::holds_alternative<Calculation>(done)) throw std::runtime_error("refused");
    return std::get<Calculation>(done);
}

TEST(FitWorkoutFile, AtMostTheWatchsStepsAndSaid) {
    struct Case {
        const char* what;
        const char* distance;
        SplitEvery every;
        std::size_t rows;
        bool merged;
    };
    // The marathon has 8 rows at the fives, the half and the finish, which makes 10. The hundred
    // miles have 160 whole kilometres, the half and the finish, 162 in all. At fifty rows the
    // limit is just met, and nothing is merged.
    const Case cases[] = {
        {"a marathon by 5 km: a step a row", "42.195", SplitEvery::Km5, 10, false},
        {"fifty rows: as many steps", "50", SplitEvery::Km1, 50, false},
        {"a hundred miles by the km: merged", "160.9344", SplitEvery::Km1, 162, true},
    };
    for (const Case& c : cases) {
        // The strategy of 4.0 keeps the pace from being the same throughout, so the merging has
        // paces to choose between.
        const RacePlan plan = MakeRacePlan(Goal(c.distance, EncodeTime(20, 0, 0, 0)), test::Settings(c.every, 4.0));
        ASSERT_EQ(plan.rows.size(), c.rows) << c.what;
        const std::vector<WorkoutStep> steps = MergedSteps(PlanSteps(plan), kMaxWorkoutSteps);
        EXPECT_EQ(steps.size(), std::min(c.rows, kMaxWorkoutSteps)) << c.what;
        // the whole race, in the plan's running time
        const double metres = std::accumulate(steps.begin(), steps.end(), 0.0,
                                              [](double sum, const WorkoutStep& s) { return sum + s.metres; });
        // Merging sums seconds and never rounds a pace, so the total has to match the plan's to
        // the millisecond.
        const double seconds = std::accumulate(steps.begin(), steps.end(), 0.0,
                                               [](double sum, const WorkoutStep& s) { return sum + s.seconds; });
        EXPECT_NEAR(metres, plan.distance * 1000.0, 1e-6) << c.what;
        // The steps cover running only, so the loss before the start line is taken off the finish
        // time, which counts from the gun.
        EXPECT_NEAR(seconds, (plan.summary.finishFromGun - plan.summary.loss).days() * kSecondsPerDay, 1e-3) << c.what;
        EXPECT_EQ(steps.back().lastRow, plan.rows.size() - 1) << c.what;

        // FitWorkoutFile is given the whole plan and does its own merging, so its note has to name
        // the 162 steps there were and the 50 that are left.
        const WatchResult result = FitWorkoutFile(plan, "練習", 0);
        ASSERT_TRUE(std::holds_alternative<WatchFile>(result)) << c.what;
        const std::vector<std::string>& notes = std::get<WatchFile>(result).notes;
        if (c.merged) {
            ASSERT_EQ(notes.size(), 1u) << c.what;
            EXPECT_EQ(notes[0], std::string(watch_words::kStepsMergedHead) + "162" + watch_words::kStepsMergedMiddle +
                                    "50" + watch_words::kStepsMergedTail);
        } else {
            EXPECT_TRUE(notes.empty()) << c.what;
        }
    }
}

}  // namespace
}  // namespace kelmira
