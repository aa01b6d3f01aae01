// Cost of the course against its floors, on the 100 km course of 100,000 points that the
// tests make (tests/common/course_maker.h):
// - reading the file, fitting the course and planning on it, against expat (the reader's
//   parser) alone going through the same bytes with no handler set (target: at most 2x);
// - a change of strategy re-planned on the course, 1 km splits, against the same plan
//   without a course (target: under 2x).
// Times are CPU time per call; bench/run.sh interleaves the cases over 20 repetitions.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include <expat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "bench/ratio_reporter.h"
#include "core/race_plan.h"
#include "gpx/gpx_reader.h"
#include "tests/common/course_maker.h"
#include "tests/core/plan_settings.h"

namespace kelmira {
namespace {

constexpr double kTarget = 2.0;

TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m),
                      static_cast<std::uint16_t>(s), 0);
}

// The floor of reading: every token of the document, nothing kept.
qint64 ScanOnly(const QByteArray& bytes) {
    XML_Parser parser = XML_ParserCreateNS("UTF-8", '\x01');
    const bool parsed = XML_Parse(parser, bytes.constData(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
    const qint64 lines = parsed ? static_cast<qint64>(XML_GetCurrentLineNumber(parser)) : -1;
    XML_ParserFree(parser);
    return lines;
}

// 1 km splits from a 05:00 gun, a cut-off at 40 km and one half-way.
PlanSettings Settings(double strategy) {
    return test::Settings(SplitEvery::Km1, strategy,
                          {{CutoffPlace::Km, 40.0, At(10, 0, 0), 0, {}}, {CutoffPlace::Half, 0.0, At(12, 0, 0), 0, {}}},
                          At(5, 0, 0));
}

// The file read, the course fitted to the race, the plan made on it.
std::size_t ReadAndPlan(const QByteArray& bytes, const Calculation& done) {
    const auto read = ReadGpx(bytes, QStringLiteral("hills.gpx"));
    const auto fitted = FitCourse(std::get<Course>(read), done.distance);
    return MakeRacePlan(done, Settings(0.0), &std::get<CourseProfile>(fitted)).rows.size();
}

}  // namespace
}  // namespace kelmira

int main(int argc, char** argv) {
    using namespace kelmira;
    if (!bench::Start(&argc, argv)) return 1;

    const Course made = testing_course::MakeCourse(testing_course::HundredKmHills(), 100.0, 100'000, "hills");
    const QByteArray bytes = QByteArray::fromStdString(testing_course::CourseGpx(made));
    const auto calculated = Calculate(Direction::GoalFromLap, {"100", 1, At(0, 7, 0), {}, At(0, 3, 0)});
    const Calculation done = std::get<Calculation>(calculated);
    const auto read = ReadGpx(bytes, QStringLiteral("hills.gpx"));
    if (!std::holds_alternative<Course>(read) || ScanOnly(bytes) < 0) {
        std::fprintf(stderr, "the benchmark's course does not read\n");
        return 1;
    }
    const auto fitted = FitCourse(std::get<Course>(read), done.distance);
    if (!std::holds_alternative<CourseProfile>(fitted)) {
        std::fprintf(stderr, "the benchmark's course does not fit\n");
        return 1;
    }
    const CourseProfile profile = std::get<CourseProfile>(fitted);
    std::printf("course file: %lld bytes, %zu points\n", static_cast<long long>(bytes.size()), made.points.size());

    bench::Register("ReadAndPlan/100km", [bytes, done] { return ReadAndPlan(bytes, done); });
    bench::Register("ScanOnly/100km", [bytes] { return ScanOnly(bytes); });
    // where the time of reading and planning goes
    bench::Register("ReadOnly/100km", [bytes] { return std::get<Course>(ReadGpx(bytes, "hills.gpx")).points.size(); });
    bench::Register("FitOnly/100km", [read, done] {
        return std::get<CourseProfile>(FitCourse(std::get<Course>(read), done.distance)).elevation.size();
    });
    // the strategy changes between calls, as a user steps it in the window
    const auto onCourse = std::make_shared<double>(0.0);
    const auto flat = std::make_shared<double>(0.0);
    const auto next = [](double& s) { return s = s >= 5.0 ? -5.0 : s + 0.5; };
    bench::Register("ReplanOnCourse/100km/per1km", [done, profile, onCourse, next] {
        return MakeRacePlan(done, Settings(next(*onCourse)), &profile).rows.size();
    });
    bench::Register("ReplanFlat/100km/per1km",
                    [done, flat, next] { return MakeRacePlan(done, Settings(next(*flat))).rows.size(); });

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintHeading("course, ns per call", "on the course min/med/max", "floor min/med/max");
    if (const auto ratio = reporter.PrintRow("read+plan vs XML scan", "ReadAndPlan/100km", "ScanOnly/100km")) {
        reporter.PrintVerdict("read and plan 100,000 points", *ratio, kTarget);
    }
    if (const auto ratio =
            reporter.PrintRow("re-plan vs flat plan", "ReplanOnCourse/100km/per1km", "ReplanFlat/100km/per1km")) {
        reporter.PrintVerdict("re-plan on the course", *ratio, kTarget);
    }
    benchmark::Shutdown();
    return 0;
}
