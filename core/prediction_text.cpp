#include "core/prediction_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/clock_time.h"
#include "core/distance_text.h"
#include "core/race_plan_text.h"
#include "core/words.h"

namespace kelmira {

namespace {

// Whole seconds as a count, or none for what no text counts: negative, NaN, past 10^12 s.
std::optional<std::int64_t> WholeSeconds(double seconds) {
    if (!(seconds >= 0.0 && seconds < 1e12)) return std::nullopt;
    return static_cast<std::int64_t>(std::round(seconds));  // already whole; round to nearest, safe in range
}

// x with `decimals` decimals and a full stop whatever the locale: 49.8, 1.06.
std::string Fixed(double x, int decimals) { return std::isfinite(x) ? FixedText(x, decimals) : words::kNoTime; }

// The columns a terminal gives a UTF-8 text: two for kana and kanji, one for the rest.
std::size_t Columns(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        // three-byte letters from U+3000 (lead byte 0xE3 and up) are wide; "—" (U+2014) is not
        columns += byte >= 0xE3 && byte < 0xF0 ? 2 : 1;
    }
    return columns;
}

std::string Padded(const std::string& cell, std::size_t width, bool right) {
    const std::string pad(width - std::min(width, Columns(cell)), ' ');
    return right ? pad + cell : cell + pad;
}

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

std::string TargetName(double km) {
    if (km == kHalfKm) return words::kPredictHalf;
    if (km == kMarathonKm) return words::kPredictFull;
    return KmText(km) + words::kPredictKm;
}

std::string ExponentText(double k) {
    std::string out = Fixed(k, 3);
    if (out.back() == '0') out.pop_back();  // two decimals unless a third is needed
    return out;
}

std::string VdotText(double vdot) { return Fixed(VdotShown(vdot), 1); }

bool PastMarathon(const PredictionRow& row) { return row.km > kMarathonKm; }

std::vector<std::string> PredictionHeadings() {
    using namespace words;
    return {kPredictColDistance, kPredictColRiegel, kPredictColRiegelPace, kPredictColVdot, kPredictColVdotPace};
}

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
    const RecentRace& r = table.recent;
    std::string out = std::string(kPredictRecent) + ' ' + KmText(r.km) + kPredictKm + ' ' + PredictionTimeText(r.seconds) +
                      " (" + PredictionPaceText(RoundHalfEven(r.seconds / r.km)) + kPerKm + ")  " + kPredictVdot + ' ' +
                      VdotText(table.vdot) + "  " + kPredictExponent + ' ' + ExponentText(table.exponent) + "\n\n";
    std::vector<std::vector<std::string>> lines{PredictionHeadings()};
    for (const PredictionRow& row : table.rows) lines.push_back(PredictionCells(row));
    std::vector<std::size_t> widths(lines.front().size(), 0);
    for (const auto& cells : lines) {
        for (std::size_t i = 0; i < cells.size(); ++i) widths[i] = std::max(widths[i], Columns(cells[i]));
    }
    for (const auto& cells : lines) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) line += (i > 0 ? "  " : "") + Padded(cells[i], widths[i], i > 0);
        out += line + '\n';
    }
    if (std::ranges::any_of(table.rows, PastMarathon)) out += std::string("\n") + kPredictPastMarathon + '\n';
    return out;
}

}  // namespace kelmira
