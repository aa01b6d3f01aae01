// Arbitrary bytes as a pasted race guide, read by the one reader of pasted text for a
// 100 km race after a 20:00 gun, then the plan of that race with whatever was read.
// Beyond not crashing: every line gets one entry and a status that fits what it carries;
// every cut-off lies in the race, on the day it says, and its own one-line text reads
// back as the same cut-off; a line in that one-line form reads alike in the guide; no two
// cut-offs taken share a place; and the plan's rows stay in order, end in the finish, add
// up, and judge each cut-off by its margin.
#include "core/cutoff_guide.h"
#include "core/cutoff.h"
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
    std::fprintf(stderr, "cutoff_guide_fuzz: %s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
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
        if (c.cutoff.place == CutoffPlace::Km && !(c.cutoff.km > 0.0 && c.cutoff.km <= *race.distance)) {
            Fail("a distance outside the race", line.text);
        }
        if (!CutoffFits(c.cutoff, *race.distance)) Fail("a cut-off the plan refuses", line.text);
        if (c.day != CutoffDay(c.cutoff, race.gun) || c.day < 0 || c.day > kCutoffLastDay) {
            Fail("the day is not the plan's", text);
        }
        if (c.cutoff.name.find_first_of("\t\r\n") != std::string::npos) Fail("a name across cells or lines", text);
        // its own text, which leaves the name to its own field, reads back as the same cut-off
        Cutoff unnamed = c.cutoff;
        unnamed.name.clear();
        const std::string written = CutoffText(unnamed);
        const std::optional<Cutoff> back = ReadCutoffText(written);
        if (!back || *back != unnamed) Fail("written cut-off does not read back", written);
    }
    // a line in the one-line form, alone, reads as that form says
    const std::optional<Cutoff> strict = ReadCutoffText(line.text);
    if (strict && CutoffFits(*strict, *race.distance)) {
        const std::vector<GuideLine> alone =
            ReadCutoffGuide(line.text, {race.gun, race.distance, BareTimes::Auto, std::nullopt, std::nullopt}).lines;
        if (alone.size() != 1 || alone[0].cutoffs.size() != 1 || alone[0].cutoffs[0].cutoff != *strict) {
            Fail("a line of the one-line form reads differently", line.text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const BareTimes bare = size % 3 == 0 ? BareTimes::Auto : size % 3 == 1 ? BareTimes::Clock : BareTimes::Elapsed;
    GuideRace race{At(20, 0, 0), 100.0, bare, std::nullopt, std::nullopt};
    if (size % 5 == 1) race.startDay = GuideDay{6, 0, 0};   // a Saturday's gun
    if (size % 5 == 2) race.startDay = GuideDay{-1, 5, 31};
    if (size % 7 == 3) race.timeColumn = static_cast<int>(size % 4);
    const Guide guide = ReadCutoffGuide(text, race);
    const std::vector<GuideLine>& read = guide.lines;
    if (read.size() != LineCount(text)) Fail("not one entry a line", text);
    for (const GuideLine& line : read) CheckLine(line, race, text);
    if (!guide.timeColumns.empty() && (guide.timeColumn < 0 || guide.timeColumn >= static_cast<int>(guide.timeColumns.size()))) {
        Fail("the time column taken is none of them", text);
    }

    PlanSettings settings;
    settings.gun = race.gun;
    settings.every = size % 3 == 0 ? SplitEvery::Km1 : size % 3 == 1 ? SplitEvery::Km5 : SplitEvery::Mile;
    settings.strategy = static_cast<double>(static_cast<int>(size % 41) - 20) * 0.5;
    settings.cutoffs = GuideCutoffs(read, race.distance);
    for (std::size_t a = 0; a < settings.cutoffs.size(); ++a) {
        for (std::size_t b = a + 1; b < settings.cutoffs.size(); ++b) {
            if (SamePlace(settings.cutoffs[a], settings.cutoffs[b], race.distance)) Fail("two cut-offs at one place", text);
        }
    }
    const RacePlan plan = MakeRacePlan(Race(), settings);
    if (!plan.refusedCutoffs.empty()) Fail("the plan refused a cut-off that was read", text);
    const auto fail = [text](const char* what) { Fail(what, text); };
    fuzz::CheckPlanRows(plan, Race().result.finish, fail);
    // the texts of whatever was made
    fuzz::CheckPlanTexts(plan, fail);
    return 0;
}
