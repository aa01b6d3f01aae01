// Arbitrary bytes as a race file, then the race planned on its course. Beyond not
// crashing: a refusal names the file; a race read holds only values in range (a distance
// above zero, a gun below a day and spans within the plan's 239:59:59, a date on the
// calendar, a strategy on its steps, at most the cap of cut-offs and of aid stations, each
// within the race, a course of two points or more); the writer finds no fault in it,
// written and read again it is the same race, and written again the same bytes; its plan
// ends on the goal line with rows in order; and the watch files of the plan are made: a
// workout of at most the watch's steps (said when merged), and on a course a FIT course
// with a course point at each cut-off and the finish, named within its field.
#include "race/race_file.h"

#include "core/fit_course.h"
#include "core/plan_race.h"
#include "core/race_plan.h"
#include "core/watch_track.h"
#include "core/watch_words.h"
#include "core/workout_steps.h"
#include "core/text_to_float.h"
#include "tests/fuzz/plan_checks.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <variant>

namespace {

using namespace kelmira;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "race_file_fuzz: %s\n", what);
    std::abort();
}

bool BelowADay(TDateTime time) { return time.days() >= 0.0 && time.days() < 1.0; }
bool WithinThePlan(TDateTime span) {
    return span.days() >= 0.0 && span.days() * kSecondsPerDay <= static_cast<double>(kPlanMostSeconds);
}

void CheckRanges(const Race& race) {
    const std::optional<double> km = TextToFloat(race.distance);
    if (!km || !(*km > 0.0)) Fail("a distance that is no number above zero");
    if (race.lapKm != 1 && race.lapKm != 5) Fail("a lap per neither 1 nor 5 km");
    if (!BelowADay(race.settings.gun)) Fail("a gun outside the day");
    for (TDateTime span : {race.lap, race.goal, race.loss}) {
        if (!WithinThePlan(span)) Fail("a span past the plan's limit");
    }
    if (race.settings.date && !ValidDate(*race.settings.date)) Fail("a date off the calendar");
    if (!StrategyFits(race.settings.strategy)) Fail("a strategy off its steps");
    if (race.settings.cutoffs.size() > static_cast<std::size_t>(kMaxRaceCutoffs)) Fail("more cut-offs than the cap");
    for (const Cutoff& cutoff : race.settings.cutoffs) {
        if (!CutoffFits(cutoff, *km)) Fail("a cut-off outside the race");
    }
    for (const AidStation& station : race.settings.aidStations) {
        if (!AidStationFits(station, *km)) Fail("an aid station outside the race");
    }
    if (race.course && race.course->course->points.size() < 2) Fail("a course of fewer than two points");
    if (race.results) {
        const ResultsSummary& r = *race.results;
        if (r.points.empty() || r.bands.empty() || r.pointNames.size() != r.points.size()) Fail("results without points or bands");
        for (const ResultsBand& b : r.bands) {
            if (b.count < 1 || !(b.fastest > 0.0 && b.fastest <= b.median && b.median <= b.slowest)) Fail("a band out of range");
            if (b.shares.size() != r.points.size()) Fail("a band's shares not one a point");
            for (double share : b.shares) {
                if (!std::isnan(share) && !(share > 0.0 && share < 1.0)) Fail("a share outside the race");
            }
        }
    }
}

void CheckRoundTrip(const Race& race) {
    // the writer's rules are the reader's: a race read is one it would write
    if (const auto fault = RaceFault(race)) Fail(qPrintable(*fault));
    const QByteArray bytes = RaceBytes(race);
    const auto again = ReadRace(bytes, QStringLiteral("again.kelmira"));
    const Race* read = std::get_if<Race>(&again);
    if (!read) Fail(qPrintable(std::get<RaceRefused>(again).message));
    if (!(*read == race)) Fail("read back as another race");
    if (RaceBytes(*read) != bytes) Fail("written again as other bytes");
}

void ForTheWatch(const RacePlan& plan, const Course* course, const CourseProfile* profile,
                 const std::vector<AidStation>& aidStations) {
    constexpr std::int64_t kMarch2027 = 1'804'378'200;
    const WatchResult workout = FitWorkoutFile(plan, "fuzz", kMarch2027);
    const WatchFile* steps = std::get_if<WatchFile>(&workout);
    if (!steps) Fail("a plan with rows refused as a workout");
    const bool merged = plan.rows.size() > kMaxWorkoutSteps;
    if (merged != (!steps->notes.empty() && steps->notes.front().starts_with(watch_words::kStepsMergedHead))) {
        Fail("a workout merged unsaid, or said and not merged");
    }
    if (!course || !profile || !plan.course) return;
    const std::optional<TimedTrack> track = TimeTrack(plan, *course, *profile, aidStations);
    if (!track) Fail("no track of a plan on its course");
    std::size_t cutoffs = 0;
    for (const PlanRow& row : plan.rows) cutoffs += CarriesCutoff(row) && row.kind != RowKind::Finish ? 1 : 0;
    // aid stations add their own marks where no cut-off stands
    if (track->marks.size() < cutoffs + 1) Fail("a mark missing");
    for (std::size_t k = 0; k < track->marks.size(); ++k) {
        const TrackMark& mark = track->marks[k];
        if (mark.point >= track->points.size()) Fail("a mark beyond the track");
        if (k > 0 && !(track->points[mark.point].metres > track->points[track->marks[k - 1].point].metres)) {
            Fail("two marks at one place, or out of order");
        }
    }
    for (std::size_t i = 1; i < track->points.size(); ++i) {
        const TimedPoint& a = track->points[i - 1];
        const TimedPoint& b = track->points[i];
        if (b.metres < a.metres || b.fromGun < a.fromGun) Fail("the track runs back in distance or time");
    }
    const WatchResult file = FitCourseFile(*track, "fuzz", {kMarch2027, kMarch2027});
    if (!std::holds_alternative<WatchFile>(file)) Fail("a course of a plan within FIT's dates refused");
}

void PlanOn(const Race& race) {
    // as the windows plan it: past a day in the plan window
    const auto done = CalculatePlan(race.direction, RequestOf(race));
    const Calculation* calc = std::get_if<Calculation>(&done);
    if (!calc) return;
    std::optional<CourseProfile> profile;
    // a course's fitting costs its length: plan on the courses a race may have
    if (race.course && calc->distance <= 2'000.0) {
        auto fitted = FitCourse(*race.course->course, calc->distance);
        if (CourseProfile* fit = std::get_if<CourseProfile>(&fitted)) profile = std::move(*fit);
    }
    const RacePlan plan = MakeRacePlan(*calc, race.settings, profile ? &*profile : nullptr);
    if (!plan.refused.empty()) return;
    if (!plan.refusedCutoffs.empty()) Fail("the plan refused a cut-off the file had in range");
    fuzz::CheckPlanRows(plan, calc->result.finish, Fail);
    ForTheWatch(plan, race.course ? race.course->course.get() : nullptr, profile ? &*profile : nullptr,
                race.settings.aidStations);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto read = ReadRace(bytes, QStringLiteral("fuzz.kelmira"));
    if (const RaceRefused* refused = std::get_if<RaceRefused>(&read)) {
        if (!refused->message.startsWith(QStringLiteral("「fuzz.kelmira」: "))) Fail("a refusal not naming the file");
        return 0;
    }
    const Race& race = std::get<Race>(read);
    CheckRanges(race);
    CheckRoundTrip(race);
    PlanOn(race);
    return 0;
}
