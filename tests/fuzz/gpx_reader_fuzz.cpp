// Arbitrary bytes as a course file, then the course fitted to its own length and a
// plan made on it. Beyond not crashing or hanging (libFuzzer's timeout): a refusal names
// the file and says why; a course read has at least two points and at most the cap,
// finite coordinates within range, its segments in order; a fitted course has finite
// elevations, climb and cost only growing, its smoothing one of the two, its gaps adding
// up, and a plan on it ends exactly on the goal line.
#include "gpx/gpx_reader.h"

#include "core/race_plan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace kelmira;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "gpx_reader_fuzz: %s\n", what);
    std::abort();
}

void CheckProfile(const CourseProfile& profile) {
    if (profile.elevation.size() < 2 || profile.costTo.size() < 2) Fail("a fitted course without samples");
    if (profile.smoothM != kSmoothM && profile.smoothM != kNoisySmoothM) Fail("a smoothing of no rule");
    if (!(profile.gapKm >= 0.0) || (profile.gaps == 0) != (profile.gapKm == 0.0)) Fail("gaps that do not add up");
    for (std::size_t i = 0; i < profile.elevation.size(); ++i) {
        if (!std::isfinite(profile.elevation[i])) Fail("an elevation that is not finite");
        if (i > 0 && profile.climbTo[i] < profile.climbTo[i - 1]) Fail("climb going down");
        if (i > 0 && profile.descentTo[i] < profile.descentTo[i - 1]) Fail("descent going down");
    }
    for (std::size_t k = 1; k < profile.costTo.size(); ++k) {
        if (!(profile.costTo[k] >= profile.costTo[k - 1])) Fail("cost going down");
    }
}

void PlanOn(const CourseProfile& profile, const Course& course) {
    // the race at the length the profile was fitted to, as text the calculator reads back
    char distance[64];
    std::snprintf(distance, sizeof distance, "%.17g", profile.distanceKm);
    const TDateTime lap = EncodeTime(0, 6, 0, 0);
    const auto done = Calculate(Direction::GoalFromLap, {distance, 1, lap, {}, EncodeTime(0, 1, 0, 0)});
    const Calculation* calc = std::get_if<Calculation>(&done);
    if (!calc || calc->distance != profile.distanceKm) return;
    PlanSettings settings;
    settings.strategy = course.points.size() % 2 == 0 ? 5.0 : -5.0;
    const RacePlan plan = MakeRacePlan(*calc, settings, &profile);
    if (!plan.course) Fail("the plan left out a course fitted to its distance");
    if (plan.rows.empty() || !(plan.rows.back().fromGun == calc->result.finish)) Fail("the finish moved");
    for (const PlanRow& row : plan.rows) {
        if (!row.elevation || !std::isfinite(*row.elevation)) Fail("a row without a finite elevation");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto read = ReadGpx(bytes, QStringLiteral("fuzz.gpx"));
    if (const GpxRefused* refused = std::get_if<GpxRefused>(&read)) {
        const QString named = QStringLiteral("「fuzz.gpx」: ");
        if (!refused->message.startsWith(named)) Fail("a refusal not naming the file");
        if (refused->message.size() <= named.size()) Fail("a refusal without a reason");
        return 0;
    }
    const Course& course = std::get<Course>(read);
    if (course.points.size() < 2) Fail("a course of fewer than two points");
    if (course.points.size() > kMaxGpxPoints) Fail("more points than the cap");
    if (course.name.empty()) Fail("a course without a name");
    for (std::size_t k = 0; k < course.segmentStarts.size(); ++k) {
        const std::size_t start = course.segmentStarts[k];
        if (start == 0 || start >= course.points.size()) Fail("a segment that starts outside the points");
        if (k > 0 && start <= course.segmentStarts[k - 1]) Fail("segments out of order");
    }
    // the length as the course measures it: a jump of over kSegmentGapM into a segment not run
    double length = 0.0;
    for (std::size_t i = 0; i < course.points.size(); ++i) {
        const CoursePoint& p = course.points[i];
        if (!(std::fabs(p.lat) <= 90.0 && std::fabs(p.lon) <= 180.0)) Fail("a point out of range");
        if (p.elevation && !(std::fabs(*p.elevation) <= kMaxGpxElevation)) Fail("an elevation out of range");
        if (i == 0) continue;
        const double hop = GreatCircleM(course.points[i - 1], p);
        const bool starts = std::binary_search(course.segmentStarts.begin(), course.segmentStarts.end(), i);
        if (!(starts && hop > kSegmentGapM)) length += hop;
    }
    // fitted to its own length, where that is a race the plan can take
    const double km = length / 1000.0;
    if (!(km > 0.001 && km <= 2'000.0)) return 0;
    const auto fitted = FitCourse(course, km);
    if (const CourseProfile* profile = std::get_if<CourseProfile>(&fitted)) {
        CheckProfile(*profile);
        PlanOn(*profile, course);
    } else if (std::get<CourseRefused>(fitted).message.empty()) {
        Fail("a refusal without a message");
    }
    return 0;
}
