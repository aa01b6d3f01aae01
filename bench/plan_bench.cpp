// Cost of a race plan against its floor: the same row texts built from the plan's
// values, worked out once outside the timing, with the same text functions. The plan
// adds the rows' arithmetic (places, merging, curve, margins) on top of that.
//
// Then the 実績型 plan of a 100-mile trail course by 1 km with 30 cut-offs (each one an
// aid station) against the same plan spread by the course alone (target: at most 2x), and
// the plan of the same race from past results at 30 split points beside it.
//
// Times are CPU time per call. With --benchmark_repetitions=N the table at the end
// gives min, median and max over the N repetitions and the ratio of the medians;
// bench/run.sh adds --benchmark_enable_random_interleaving=true so that the plan and
// its floor take turns and share whatever else the machine is doing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "bench/ratio_reporter.h"
#include "core/plan_race.h"
#include "core/race_plan.h"
#include "core/cutoff.h"
#include "core/race_plan_text.h"
#include "tests/common/course_maker.h"
#include "tests/core/plan_settings.h"

namespace kelmira {
namespace {

TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m),
                      static_cast<std::uint16_t>(s), 0);
}

// The plan of the target should cost at most this many times its row texts alone.
constexpr double kTarget = 2.0;
constexpr const char* kTargetCase = "100km/per1km/10cutoffs";

struct Case {
    const char* name;
    Direction direction;
    PaceRequest request;
    PlanSettings settings;
    bool tsv = false;  // the whole TSV text instead of the cells of every row
};

// Ten cut-offs of a 100 km race from a 05:00 gun, one of them at the half-way point
// and one at the finish, as the reader reads them.
std::vector<Cutoff> HundredCutoffs() {
    return ReadCutoffList("10km 6:20\n20 7:35\n30km 8:50\n40 10:05\n中間点 11:20\n"
                           "57.5km 12:40\n65 13:45\n75km 15:00\n90km 17:00\nゴール 19:00\n");
}

// Fifty cut-offs of a 1,000 km race, every 20 km from 10 km, all closing the next day.
std::vector<Cutoff> ThousandCutoffs() {
    std::string list;
    for (int i = 1; i <= 50; ++i) list += std::to_string(i * 20 - 10) + "km 翌8:00\n";
    return ReadCutoffList(list);
}

// Every case's race starts at 05:00.
PlanSettings Settings(SplitEvery every, double strategy, std::vector<Cutoff> cutoffs) {
    return test::Settings(every, strategy, std::move(cutoffs), At(5, 0, 0));
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"100km/per1km/10cutoffs", Direction::GoalFromLap, {"100", 1, At(0, 7, 0), {}, At(0, 3, 0)},
         Settings(SplitEvery::Km1, 0.0, HundredCutoffs())},
        {"100km/per1km/10cutoffs/-2%", Direction::GoalFromLap, {"100", 1, At(0, 7, 0), {}, At(0, 3, 0)},
         Settings(SplitEvery::Km1, -2.0, HundredCutoffs())},
        {"100km/per1km/10cutoffs/reverse", Direction::LapFromGoal, {"100", 1, {}, At(11, 40, 0), At(0, 3, 0)},
         Settings(SplitEvery::Km1, 0.0, HundredCutoffs())},
        {"100km/per1km/10cutoffs/tsv", Direction::GoalFromLap, {"100", 1, At(0, 7, 0), {}, At(0, 3, 0)},
         Settings(SplitEvery::Km1, 0.0, HundredCutoffs()), true},
        // past a day, as the plan window and `kelmira plan` calculate it: 1,000 rows
        {"1000km/per1km/50cutoffs/200h", Direction::LapFromGoal, {"1000", 1, {}, TDateTime(200.0 / 24.0), {}},
         Settings(SplitEvery::Km1, 0.0, ThousandCutoffs())},
        {"42.195km/per5km/3cutoffs", Direction::GoalFromLap, {"42.195", 1, At(0, 5, 0), {}, At(0, 5, 0)},
         Settings(SplitEvery::Km5, -2.0, ReadCutoffList("10km 6:10\n中間点 6:50\n30km 8:00\n"))},
        {"42.195km/mile/3cutoffs", Direction::GoalFromLap, {"42.195", 1, At(0, 5, 0), {}, At(0, 5, 0)},
         Settings(SplitEvery::Mile, -2.0, ReadCutoffList("10km 6:10\n中間点 6:50\n30km 8:00\n"))},
    };
    return cases;
}

// 100 miles over mountains: 30 cut-offs, one every 5 km from the gun at 05:00, the last
// on the next day.
PlanSettings MountainSettings(bool typical) {
    std::vector<Cutoff> cutoffs;
    for (int i = 1; i <= 30; ++i) {
        const int minutes = 5 * 60 + i * 40;  // 40 minutes a cut-off after the gun
        cutoffs.push_back({CutoffPlace::Km, 5.0 * i, At(minutes / 60 % 24, minutes % 60, 0), minutes >= 24 * 60 ? 1 : 0, {}});
    }
    PlanSettings settings = Settings(SplitEvery::Km1, 0.0, std::move(cutoffs));
    settings.typical = typical;
    return settings;
}

// The same 100 miles planned from past results: a share at each of 30 split points, every
// 5 km, rising a little faster than the distance (the fade), spread between by the model.
PlanSettings ResultsSettings() {
    PlanSettings settings = Settings(SplitEvery::Km1, 0.0, {});
    for (int i = 1; i <= 30; ++i) {
        const double x = 5.0 * i / 160.9344;
        settings.shares.push_back({5.0 * i, x * (0.85 + 0.15 * x)});
    }
    return settings;
}

CourseProfile MountainCourse() {
    using testing_course::Corner;
    std::vector<Corner> corners;
    for (int i = 0; i <= 16; ++i) corners.push_back({10.0 * i, i % 2 == 0 ? 500.0 : 1500.0});
    corners.push_back({161.0, 600.0});
    const Course course = testing_course::MakeCourse(corners, 161.0, 16'101, "mountains");
    return std::get<CourseProfile>(FitCourse(course, 160.9344));
}

using Texts = std::variant<std::vector<std::vector<std::string>>, std::string>;

// The floor: the texts of every row of a plan already made, with the functions that
// the window, the band and the command line call.
Texts RowTexts(const RacePlan& plan, bool tsv) {
    if (tsv) return PlanTsv(plan);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(plan.rows.size() + 1);
    rows.push_back(PlanHeadings(plan));
    for (const PlanRow& row : plan.rows) rows.push_back(PlanCells(plan, row));
    return rows;
}

// The plan as a caller makes it: from the calculation to the row texts.
Texts Plan(const Calculation& done, const Case& c) { return RowTexts(MakeRacePlan(done, c.settings), c.tsv); }

}  // namespace
}  // namespace kelmira

int main(int argc, char** argv) {
    using namespace kelmira;
    if (!bench::Start(&argc, argv)) return 1;

    for (const Case& c : Cases()) {
        // the plan's own calculation: the main window's within a day, and past it too
        const auto calculated = CalculatePlan(c.direction, c.request);
        if (!std::holds_alternative<Calculation>(calculated)) {
            std::fprintf(stderr, "%s: the calculation was refused\n", c.name);
            return 1;
        }
        const Calculation done = std::get<Calculation>(calculated);
        const RacePlan made = MakeRacePlan(done, c.settings);
        // a floor that no longer builds the plan's texts would compare nothing
        if (RowTexts(made, c.tsv) != Plan(done, c) || made.refusedCutoffs.size() != 0) {
            std::fprintf(stderr, "%s: the row texts alone differ from the plan's\n", c.name);
            return 1;
        }
        bench::Register(std::string("Plan/") + c.name, [done, c] { return Plan(done, c); });
        bench::Register(std::string("RowTextsAlone/") + c.name, [made, c] { return RowTexts(made, c.tsv); });
    }

    const Calculation mountains =
        std::get<Calculation>(Calculate(Direction::GoalFromLap, {"160.9344", 1, At(0, 8, 0), {}, At(0, 1, 0)}));
    const auto course = std::make_shared<const CourseProfile>(MountainCourse());
    if (MakeRacePlan(mountains, MountainSettings(true), course.get()).refusedCutoffs.size() != 0) {
        std::fprintf(stderr, "100 miles: a cut-off does not fit\n");
        return 1;
    }
    bench::Register("Typical/100mi/per1km/30cutoffs", [mountains, course] {
        return MakeRacePlan(mountains, MountainSettings(true), course.get()).rows.size();
    });
    bench::Register("OnCourse/100mi/per1km/30cutoffs", [mountains, course] {
        return MakeRacePlan(mountains, MountainSettings(false), course.get()).rows.size();
    });

    bench::Register("FromResults/100mi/per1km/30points", [mountains, course] {
        return MakeRacePlan(mountains, ResultsSettings(), course.get()).rows.size();
    });

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintHeading("race plan, ns per call", "plan min/med/max", "row texts alone min/med/max");
    for (const Case& c : Cases()) {
        const auto ratio =
            reporter.PrintRow(c.name, std::string("Plan/") + c.name, std::string("RowTextsAlone/") + c.name);
        if (ratio && std::string(c.name) == kTargetCase) reporter.PrintVerdict(kTargetCase, *ratio, kTarget);
    }
    reporter.PrintHeading("100 miles on a course, ns per call", "実績型 min/med/max", "course alone min/med/max");
    if (const auto ratio = reporter.PrintRow("typical vs course plan", "Typical/100mi/per1km/30cutoffs",
                                             "OnCourse/100mi/per1km/30cutoffs")) {
        reporter.PrintVerdict("実績型 plan of 100 miles", *ratio, kTarget);
    }
    // past results: the model between their points, no stops; measured, no target of its own
    reporter.PrintRow("from results vs course plan", "FromResults/100mi/per1km/30points",
                      "OnCourse/100mi/per1km/30cutoffs");
    benchmark::Shutdown();
    return 0;
}
