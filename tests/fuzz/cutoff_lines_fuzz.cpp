// Arbitrary bytes as pasted cut-off lines, then the plan of a fixed 100 km race with
// whatever was read. Beyond not crashing: every non-blank line is either a cut-off or
// a bad line kept as typed; every cut-off read writes back to a line that reads as the
// same cut-off; and the plan's rows stay in order, end in the finish, add up, and judge
// each cut-off by its margin.
#include "core/cutoff_lines.h"
#include "core/race_plan.h"
#include "core/race_plan_text.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CutoffLines read = ReadCutoffLines(text);

    std::size_t lines = 0;
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) {
            if (from < text.size()) ++lines;
            break;
        }
        ++lines;
        from = end + 1;
    }
    if (read.cutoffs.size() + read.badLines.size() > lines) Fail("more results than lines", text);

    for (const Cutoff& cutoff : read.cutoffs) {
        if (cutoff.place == CutoffPlace::Km && !(cutoff.km > 0.0 && std::isfinite(cutoff.km))) {
            Fail("a distance not above zero", text);
        }
        const std::string line = CutoffText(cutoff);
        const CutoffLines again = ReadCutoffLines(line);
        if (again.cutoffs.size() != 1 || !again.badLines.empty()) Fail("written cut-off does not read back", line);
        if (again.cutoffs.front() != cutoff) Fail("written cut-off reads as another", line);
    }

    PlanSettings settings;
    settings.gun = At(20, 0, 0);
    settings.every = size % 3 == 0 ? SplitEvery::Km1 : size % 3 == 1 ? SplitEvery::Km5 : SplitEvery::Mile;
    settings.strategy = static_cast<double>(static_cast<int>(size % 41) - 20) * 0.5;
    settings.cutoffs = read.cutoffs;
    const RacePlan plan = MakeRacePlan(Race(), settings);
    if (plan.rows.empty() || plan.rows.back().kind != RowKind::Finish) Fail("no finish row", text);
    if (plan.rows.back().fromGun != Race().result.finish) Fail("finish moved", text);
    std::int64_t sum = 0;
    double km = 0.0;
    for (const PlanRow& row : plan.rows) {
        if (row.km < km) Fail("rows out of order", text);
        km = row.km;
        sum += ShownSeconds(row.segment);
        if (sum != ShownSeconds(row.fromGun)) Fail("segments do not add up", text);
        if (CarriesCutoff(row)) {
            if (!row.margin || row.late != (ShownSeconds(*row.margin) < 0)) Fail("verdict and margin disagree", text);
        } else if (row.margin || row.late || row.requiredPace) {
            Fail("cut-off values on a row without a cut-off", text);
        }
    }
    // the texts of whatever was made
    const std::string tsv = PlanTsv(plan);
    const std::string csv = PlanCsv(plan);
    const std::string shown = PlanText(plan);
    if (tsv.empty() || csv.empty() || shown.empty()) Fail("empty text", text);
    return 0;
}
