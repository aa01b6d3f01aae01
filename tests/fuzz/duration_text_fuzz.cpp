// Arbitrary bytes through the reader of typed spans (the plan window's duration boxes,
// the command line's --goal, --lap and --loss), then through the plan's calculation.
// Beyond not crashing: a span read is within 0 and its most, is written back as text
// that reads to the same span, and a goal read plans or is refused with a message; a
// plan within a day is the main window's own calculation.
//
// Input: one byte choosing the pair (bit 0: MinutesSeconds) and the direction (bit 1),
// then the text.
#include "core/duration_text.h"
#include "core/plan_race.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace kelmira;

[[noreturn]] void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "duration_text_fuzz: %s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto pair = (data[0] & 1) ? DurationPair::MinutesSeconds : DurationPair::HoursMinutes;
    const auto direction = (data[0] & 2) ? Direction::GoalFromLap : Direction::LapFromGoal;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<std::int64_t> seconds = ReadDuration(text, pair, kPlanMostSeconds);
    if (!seconds) return 0;
    if (*seconds < 0 || *seconds > kPlanMostSeconds) Fail("out of range", text);
    if (ReadDuration(DurationText(*seconds), DurationPair::HoursMinutes, kPlanMostSeconds) != seconds) {
        Fail("written text reads back otherwise", text);
    }
    const TDateTime span(static_cast<double>(*seconds) / kSecondsPerDay);
    for (const char* distance : {"42.195", "161", "1000", "0.01"}) {
        const PaceRequest request{distance, 1, span, span, {}};
        const auto answer = CalculatePlan(direction, request);
        if (const auto* refused = std::get_if<Refused>(&answer)) {
            if (refused->message.empty()) Fail("refused without a message", text);
            continue;
        }
        const Calculation& done = std::get<Calculation>(answer);
        if (!(done.goal.days() * kSecondsPerDay < static_cast<double>(kPlanMaxSeconds))) Fail("goal past the limit", text);
        if (*seconds < kDaySeconds) {
            const auto main = Calculate(direction, request);
            if (const auto* same = std::get_if<Calculation>(&main); same && (same->goal != done.goal || same->lap != done.lap)) {
                Fail("within a day, another answer than the main window's", text);
            }
        }
    }
    return 0;
}
