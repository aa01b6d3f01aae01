// A whole plan request from arbitrary bytes, as the window or `kelmira plan` could
// make it: the distance as typed, the direction, lap unit, lap or goal, start loss,
// gun time, split points, any strategy and up to 8 cut-offs anywhere. Beyond not
// crashing: a plan is refused exactly when it leaves no time to run; otherwise its
// rows run in order of distance and time, end in the finish at the goal line, add
// up, judge each cut-off by its margin, and no text shows a minus sign outside the
// margin column.
//
// Input: a distance text up to the first NUL (at most 32 bytes), then flags (1 byte; its
// top bit asks for the 実績型 spread),
// the times lap, goal, loss, gun as seconds (4 bytes each, taken modulo a day as the
// time pickers hold them), the strategy (8-byte double), the cut-off count (1 byte),
// then per cut-off: place (1), km (8-byte double), closing seconds (4), next day (1); then
// the aid station count (1 byte) and per station: km (8-byte double), stop seconds (4, from
// -3 h to 3 h: one below zero is no stop of its own).
// Missing bytes read as zero.
#include "core/cutoff.h"
#include "core/race_plan.h"
#include "core/race_plan_text.h"
#include "core/words.h"
#include "tests/fuzz/plan_checks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace {

using namespace kelmira;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::string_view Text(std::size_t most) {
        std::size_t n = 0;
        while (at_ + n < size_ && n < most && data_[at_ + n] != 0) ++n;
        const std::string_view text(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n + (at_ + n < size_ ? 1 : 0);  // and the NUL
        return text;
    }
    template <typename T>
    T Take() {
        unsigned char raw[sizeof(T)] = {};
        for (std::size_t i = 0; i < sizeof(T) && at_ < size_; ++i) raw[i] = data_[at_++];
        T value;
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }
    TDateTime Clock() { return TDateTime(static_cast<double>(Take<std::uint32_t>() % 86'400) / kSecondsPerDay); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "plan_request_fuzz: %s: \"%s\"\n", what, text.c_str());
    std::abort();
}

bool HasMinus(const std::string& text) { return text.find('-') != std::string::npos; }

// The stops a 実績型 plan makes, as the plan counts them: each aid station that stands in
// the race with its stop, and each cut-off before the finish with the default, one a place.
double StopsDays(const PlanSettings& settings, double distance) {
    std::vector<std::pair<double, double>> stops;  // km, days
    for (const AidStation& station : settings.aidStations) {
        if (AidStationFits(station, distance)) stops.emplace_back(station.km, StopAt(station, distance).days());
    }
    for (const Cutoff& cutoff : settings.cutoffs) {
        const double km = CutoffKm(cutoff, distance);
        if (CutoffFits(cutoff, distance) && km < distance - kSamePlaceKm) {
            stops.emplace_back(km, DefaultAidStop(distance).days());
        }
    }
    std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    double days = 0.0, last = -1.0;
    for (const auto& [km, stop] : stops) {
        // the first given at a place counts, and a place is a millimetre from its first
        if (km - last > kSamePlaceKm) {
            days += stop;
            last = km;
        }
    }
    return days;
}

void CheckPlan(const Calculation& done, const RacePlan& plan, const PlanSettings& settings) {
    const double runningDays = (done.result.finish - done.loss).days();
    const bool running = runningDays > 0.0;
    if (!plan.refused.empty()) {
        const bool stoppedOut = settings.typical && !(runningDays - StopsDays(settings, done.distance) > 0.0);
        if (plan.refused == words::kPlanStopsTooLong) {
            if (!stoppedOut) Fail("a plan refused for stops that leave time to run", plan.refused);
        } else if (running) {
            Fail("a plan with time to run refused", plan.refused);
        }
        if (!plan.rows.empty()) Fail("a refused plan has rows", plan.refused);
        return;
    }
    if (!running) Fail("a plan without time to run made", PlanText(plan));
    fuzz::CheckPlanRows(plan, done.result.finish, [&plan](const char* what) { Fail(what, PlanText(plan)); });

    const std::size_t marginColumn = PlanHeadings(plan).size() - 2;
    std::int64_t shown = 0;
    for (const PlanRow& row : plan.rows) {
        if (ShownSeconds(row.fromGun) < shown) Fail("time runs backwards", PlanText(plan));
        shown = ShownSeconds(row.fromGun);
        const std::vector<std::string> cells = PlanCells(plan, row);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c != marginColumn && HasMinus(cells[c])) Fail("a minus sign in the table", cells[c]);
        }
    }
    for (const std::string& line : PlanSummaryLines(plan)) {
        // the strategy is the one figure of the summary that has a sign ("配分 -2%")
        if (HasMinus(line) && line.rfind(words::kSumStrategy, 0) != 0) Fail("a minus sign in the summary", line);
    }
    for (const Cutoff& cutoff : plan.refusedCutoffs) {
        if (CutoffFits(cutoff, plan.distance)) Fail("a fitting cut-off left out", CutoffText(cutoff));
    }
    // the whole texts of the long plans add only time: their rows were checked above
    if (plan.rows.size() <= 200) fuzz::CheckPlanTexts(plan, [](const char* what) { Fail(what, {}); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    const std::string distance(in.Text(32));
    const auto flags = in.Take<std::uint8_t>();
    PaceRequest request{distance, static_cast<std::uint16_t>(flags & 1 ? 5 : 1), {}, {}, {}};
    const Direction direction = flags & 2 ? Direction::LapFromGoal : Direction::GoalFromLap;
    request.lap = in.Clock();
    request.goal = in.Clock();
    request.loss = in.Clock();

    PlanSettings settings;
    settings.gun = in.Clock();
    const unsigned every = (flags >> 2) % 3;
    settings.every = every == 0 ? SplitEvery::Km1 : every == 1 ? SplitEvery::Km5 : SplitEvery::Mile;
    settings.strategy = in.Take<double>();
    settings.typical = (flags & 0x80) != 0;
    const unsigned count = in.Take<std::uint8_t>() % 9;
    for (unsigned i = 0; i < count; ++i) {
        Cutoff cutoff;
        const unsigned place = in.Take<std::uint8_t>() % 3;
        cutoff.place = place == 0 ? CutoffPlace::Km : place == 1 ? CutoffPlace::Half : CutoffPlace::Finish;
        cutoff.km = in.Take<double>();
        cutoff.closes = in.Clock();
        cutoff.day = in.Take<std::uint8_t>() % (kCutoffLastDay + 1);
        settings.cutoffs.push_back(cutoff);
    }
    const unsigned stations = in.Take<std::uint8_t>() % 5;
    for (unsigned i = 0; i < stations; ++i) {
        AidStation station;
        station.km = in.Take<double>();
        const double stop = static_cast<double>(in.Take<std::uint32_t>() % 21'601) - 10'800.0;
        if (stop >= 0.0) station.stop = TDateTime(stop / kSecondsPerDay);
        settings.aidStations.push_back(station);
    }

    const auto answer = Calculate(direction, request);
    if (const auto* done = std::get_if<Calculation>(&answer)) CheckPlan(*done, MakeRacePlan(*done, settings), settings);
    return 0;
}
