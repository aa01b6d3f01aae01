/*
 * Turns prediction values into display strings, without computing any prediction. Numbers pass
 * through a range check first, so a value that cannot be printed becomes the same mark as a
 * missing one. The cell builder feeds both the tab-separated and the terminal table, which
 * therefore show identical cells; the terminal text adds a summary line above and, where needed, a
 * note below.
 */
#include "core/prediction_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/clock_time.h"
#include "core/distance_text.h"
#include "core/race_plan_text.h"
#include "core/terminal_table.h"
#include "core/words.h"

namespace kelmira {

namespace {

// Whole seconds as a count, or none for what no text counts: negative, NaN, past 10^12 s.
std::optional<std::int64_t> WholeSeconds(double seconds) {
    // Tested before the cast, since converting NaN or an out-of-range double to an integer is
    // undefined. The negated form makes NaN fail too.
    if (!(seconds >= 0.0 && seconds < 1e12)) return std::nullopt;
    return static_cast<std::int64_t>(std::round(seconds));  // already whole; round to nearest, safe in range
}

// x with `decimals` decimals and a full stop whatever the locale: 49.8, 1.06.
std::string Fixed(double x, int decimals) { return std::isfinite(x) ? FixedText(x, decimals) : words::kNoTime; }

}  // namespace

std::string PredictionTimeText(double seconds) {
    const auto whole = WholeSeconds(seconds);
    return whole ? HoursText(*whole) : words::kNoTime;
}

std::string PredictionPaceText(double perKm) {
    const auto whole = WholeSeconds(perKm);
    return whole ? MinutesText(*whole) : words::kNoTime;
}

std::string PredictionTimeText(const std::optional<Predicted>& predicted) {
    return predicted ? PredictionTimeText(predicted->seconds) : words::kNoTime;
}

std::string PredictionPaceText(const std::optional<Predicted>& predicted) {
    return predicted ? PredictionPaceText(predicted->perKm) : words::kNoTime;
}

// The names need exact equality with the constants, which the standard targets share; a distance
// even slightly off is printed as a number.
std::string TargetName(double km) {
    if (km == kHalfKm) return words::kPredictHalf;
    if (km == kMarathonKm) return words::kPredictFull;
    return KmText(km) + words::kPredictKm;
}

std::string ExponentText(double k) {
    std::string out = Fixed(k, 3);
    // Drops one zero at most: 1.06 gives "1.060", then "1.06"; 1.1 gives "1.100", then "1.10".
    if (out.back() == '0') out.pop_back();  // two decimals unless a third is needed
    return out;
}

// VdotShown settles ties before formatting, so 49.85 reads 49.8.
std::string VdotText(double vdot) { return Fixed(VdotShown(vdot), 1); }

bool PastMarathon(const PredictionRow& row) { return row.km > kMarathonKm; }

std::vector<std::string> PredictionHeadings() {
    using namespace words;
    return {kPredictColDistance, kPredictColRiegel, kPredictColRiegelPace, kPredictColVdot, kPredictColVdotPace};
}

// The order must match PredictionHeadings, as the tables pair them by position.
std::vector<std::string> PredictionCells(const PredictionRow& row) {
    return {TargetName(row.km), PredictionTimeText(row.riegel), PredictionPaceText(row.riegel),
            PredictionTimeText(row.vdot), PredictionPaceText(row.vdot)};
}

std::string PredictionTsv(const PredictionTable& table) {
    std::vector<std::vector<std::string>> lines{PredictionHeadings()};
    for (const PredictionRow& row : table.rows) lines.push_back(PredictionCells(row));
    std::string out;
    for (const auto& cells : lines) out += Join(cells, "\t") + '\n';
    return out;
}

std::string PredictionText(const PredictionTable& table) {
    using namespace words;
    // The pace is rounded half to even here, before WholeSeconds can round a tie upward: 10 km in
    // 2685 s is 268.5, shown as 4:28.
    const RecentRace& r = table.recent;
    std::string out = std::string(kPredictRecent) + ' ' + KmText(r.km) + kPredictKm + ' ' + PredictionTimeText(r.seconds) +
                      " (" + PredictionPaceText(RoundHalfEven(r.seconds / r.km)) + kPerKm + ")  " + kPredictVdot + ' ' +
                      VdotText(table.vdot) + "  " + kPredictExponent + ' ' + ExponentText(table.exponent) + "\n\n";
    std::vector<std::vector<std::string>> lines{PredictionHeadings()};
    for (const PredictionRow& row : table.rows) lines.push_back(PredictionCells(row));
    out += TerminalTable(lines);
    // Added once, however many rows qualify.
    if (std::ranges::any_of(table.rows, PastMarathon)) out += std::string("\n") + kPredictPastMarathon + '\n';
    return out;
}

}  // namespace kelmira
