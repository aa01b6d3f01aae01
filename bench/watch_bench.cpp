// The watch export on the largest course a race holds (a million points over 100 km, as
// the course tests make it): the FIT course (timing every point, thinning to 10,000
// records, encoding) against fitting the course alone, the work the plan window has
// already done when the runner asks for the file; the timed GPX of the same track; and the
// workout of the longest plan merged to a watch's steps.
// Times are CPU time per call.
#include <benchmark/benchmark.h>

#include <memory>
#include <variant>

#include "core/fit_course.h"
#include "core/watch_track.h"
#include "core/workout_steps.h"
#include "tests/common/course_maker.h"
#include "tests/core/plan_settings.h"
#include "watch/timed_gpx.h"

namespace kelmira {
namespace {

TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(s), 0);
}

struct Race {
    Course course = testing_course::MakeCourse(testing_course::HundredKmHills(), 100.0, 1'000'000);
    CourseProfile profile = std::get<CourseProfile>(FitCourse(course, 100.0));
    Calculation done = std::get<Calculation>(Calculate(Direction::LapFromGoal, {"100", 1, {}, At(11, 0, 0), {}}));
    RacePlan plan = MakeRacePlan(done,
                                 test::Settings(SplitEvery::Km1, 2.0, {{CutoffPlace::Km, 40.0, At(14, 0, 0), 0, {}}}, At(5, 0, 0)),
                                 &profile);
};

const Race& TheRace() {
    static const auto race = std::make_unique<Race>();
    return *race;
}

constexpr std::int64_t kMarch2027 = 1'804'378'200;

void BM_FitCourse(benchmark::State& state) {
    const Race& race = TheRace();
    for (auto _ : state) {
        const auto track = TimeTrack(race.plan, race.course, race.profile);
        const WatchResult file = FitCourseFile(*track, "100K", {kMarch2027, kMarch2027});
        benchmark::DoNotOptimize(std::get<WatchFile>(file).bytes.data());
    }
}
BENCHMARK(BM_FitCourse)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_TimedGpx(benchmark::State& state) {
    const Race& race = TheRace();
    for (auto _ : state) {
        const auto track = TimeTrack(race.plan, race.course, race.profile);
        benchmark::DoNotOptimize(TimedGpx(*track, "100K", kMarch2027).data());
    }
}
BENCHMARK(BM_TimedGpx)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// the workout of the longest plan there is (kMaxPlanSplitRows segments, each pace its own),
// merged to a watch's steps a pair at a time
void BM_WorkoutStepsMerged(benchmark::State& state) {
    std::vector<WorkoutStep> steps;
    for (std::size_t k = 0; k < kMaxPlanSplitRows; ++k) {
        const double pace = 300.0 + static_cast<double>((k * 7919) % 1000) * 0.1;
        steps.push_back({1000.0, pace, k});
    }
    for (auto _ : state) benchmark::DoNotOptimize(MergedSteps(steps, kMaxWorkoutSteps).data());
}
BENCHMARK(BM_WorkoutStepsMerged)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// the floor: the course fitted, as the plan window has it already
void BM_FitCourseAlone(benchmark::State& state) {
    const Race& race = TheRace();
    for (auto _ : state) benchmark::DoNotOptimize(FitCourse(race.course, 100.0));
}
BENCHMARK(BM_FitCourseAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace kelmira

BENCHMARK_MAIN();
