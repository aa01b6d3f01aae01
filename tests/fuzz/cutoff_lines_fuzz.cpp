// Arbitrary bytes as a pasted race guide, read for a 100 km race after a 20:00 gun, then
// the plan of that race with whatever was read. Beyond not crashing: every line gets
// one entry and a status that fits what it carries; every cut-off lies in the race,
// on the day it says, and written back as a line reads as the same cut-off; a line
// that the one-line reader reads alone reads the same here; and the plan's rows stay in
// order, end in the finish, add up, and judge each cut-off by its margin.
#include "core/cutoff_guide.h"
#include "core/cutoff_lines.h"
#include "core/race_plan.h"
#include "core/race_plan_text.h"
#include "tests/fuzz/plan_checks.h"

#include <cmath>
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
    std::fprintf(stderr, "cutoff_lines_fuzz: %s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(s), 0);
}

const Calculation& Race() {
    static const Calculation done = std::get<Calculation>(
        Calculate(Direction::LapFromGoal, {"100", 1, {}, At(11, 40, 0), At(0, 3, 0)}));
    return done;
}

// The lines as the reader parts them: after a byte-order mark, at each LF, the last one
// only when it holds something.
std::size_t LineCount(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t lines = 0;
    for (std::size_t from = 0; from < text.size(); ++lines) {
        const std::size_t end = text.find('\n', from);
        from = end == std::string_view::npos ? text.size() : end + 1;
    }
    return lines;
}

void CheckLine(const GuideLine& line, const GuideRace& race, std::string_view text) {
    const bool taken = line.status == GuideStatus::Read || line.status == GuideStatus::Check;
    if (taken == line.cutoffs.empty()) Fail("status and cut-offs disagree", line.text);
    if ((line.status == GuideStatus::Check || line.status == GuideStatus::Unread) && line.reason.empty()) {
        Fail("a check or unread line without its reason", line.text);
    }
    for (const GuideCutoff& c : line.cutoffs) {
        if (c.cutoff.place == CutoffPlace::Km && !(c.cutoff.km > 0.0 && c.cutoff.km <= race.distance)) {
            Fail("a distance outside the race", line.text);
        }
        if (!CutoffFits(c.cutoff, race.distance)) Fail("a cut-off the plan refuses", line.text);
        if (c.day != CutoffDay(c.cutoff, race.gun) || c.day < 0 || c.day > 1) Fail("the day is not the plan's", text);
        // written back, the cut-off reads the same, as a time of day
        const std::string written = CutoffText(c.cutoff);
        const std::vector<GuideLine> again = ReadCutoffGuide(written, {race.gun, race.distance, BareTimes::Auto});
        if (again.size() != 1 || again[0].cutoffs.size() != 1) Fail("written cut-off does not read back", written);
        if (again[0].cutoffs[0].cutoff != c.cutoff) Fail("written cut-off reads as another", written);
    }
    // what the one-line reader reads alone, the guide reader reads alike
    const CutoffLines before = ReadCutoffLines(line.text);
    if (before.cutoffs.size() == 1 && CutoffFits(before.cutoffs[0], race.distance)) {
        const std::vector<GuideLine> alone = ReadCutoffGuide(line.text, {race.gun, race.distance, BareTimes::Auto});
        if (alone.size() != 1 || alone[0].cutoffs.size() != 1 || alone[0].cutoffs[0].cutoff != before.cutoffs[0]) {
            Fail("a line of the one-line grammar reads differently", line.text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const BareTimes bare = size % 3 == 0 ? BareTimes::Auto : size % 3 == 1 ? BareTimes::Clock : BareTimes::Elapsed;
    const GuideRace race{At(20, 0, 0), 100.0, bare};
    const std::vector<GuideLine> read = ReadCutoffGuide(text, race);
    if (read.size() != LineCount(text)) Fail("not one entry a line", text);
    for (const GuideLine& line : read) CheckLine(line, race, text);

    PlanSettings settings;
    settings.gun = race.gun;
    settings.every = size % 3 == 0 ? SplitEvery::Km1 : size % 3 == 1 ? SplitEvery::Km5 : SplitEvery::Mile;
    settings.strategy = static_cast<double>(static_cast<int>(size % 41) - 20) * 0.5;
    settings.cutoffs = GuideCutoffs(read);
    const RacePlan plan = MakeRacePlan(Race(), settings);
    if (!plan.refusedCutoffs.empty()) Fail("the plan refused a cut-off that was read", text);
    const auto fail = [text](const char* what) { Fail(what, text); };
    fuzz::CheckPlanRows(plan, Race().result.finish, fail);
    // the texts of whatever was made
    fuzz::CheckPlanTexts(plan, fail);
    return 0;
}
