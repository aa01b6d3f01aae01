// Arbitrary bytes as a race file, then the race planned on its course. Beyond not
// crashing: a refusal names the file; a race read holds only values in range (a distance
// above zero, a gun below a day and spans within the plan's 239:59:59, a date on the
// calendar, a strategy on its steps, cut-offs within the race, a
// course of two points or more); written and read again it is the same race, and written
// again the same bytes; and its plan ends on the goal line with rows in order.
#include "race/race_file.h"

#include "core/plan_race.h"
#include "core/race_plan.h"
#include "core/text_to_float.h"
#include "tests/fuzz/plan_checks.h"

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
    for (const Cutoff& cutoff : race.settings.cutoffs) {
        if (!CutoffFits(cutoff, *km)) Fail("a cut-off outside the race");
    }
    if (race.course && race.course->course->points.size() < 2) Fail("a course of fewer than two points");
}

void CheckRoundTrip(const Race& race) {
    const QByteArray bytes = RaceBytes(race);
    const auto again = ReadRace(bytes, QStringLiteral("again.kelmira"));
    const Race* read = std::get_if<Race>(&again);
    if (!read) Fail(qPrintable(std::get<RaceRefused>(again).message));
    if (!(*read == race)) Fail("read back as another race");
    if (RaceBytes(*read) != bytes) Fail("written again as other bytes");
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
