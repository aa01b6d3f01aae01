#include "core/race_plan_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/checked_number.h"
#include "core/text_to_float.h"
#include "core/words.h"

namespace kelmira {

namespace {

constexpr std::int64_t kDaySeconds = 86'400;

// n as decimal digits, at least two: 5 -> "05", 125 -> "125".
void AppendTwo(std::string& out, std::int64_t n) {
    if (n < 10) out += '0';
    out += std::to_string(n);
}

// H:MM:SS of a count of seconds after `out`; HH:MM:SS with the hours padded to two digits.
std::string Hms(std::string out, std::int64_t seconds, bool padHours) {
    const std::int64_t h = seconds / 3600;
    if (padHours) AppendTwo(out, h);
    else out += std::to_string(h);
    out += ':';
    AppendTwo(out, seconds / 60 % 60);
    out += ':';
    AppendTwo(out, seconds % 60);
    return out;
}

// x to at most `decimals` decimals, no trailing zeros, a full stop whatever the locale.
std::string Decimals(double x, int decimals) {
    if (!std::isfinite(x)) return "-";
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals);
    if (error != std::errc{}) return "-";
    std::string out(text, end);
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    if (out == "-0") out = "0";
    return out;
}

// The columns a terminal gives a UTF-8 text: two for the wide East Asian letters
// (kana, kanji, full-width forms), one for everything else.
std::size_t Columns(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = lead;
        if (length == 2) code = lead & 0x1F;
        if (length == 3) code = lead & 0x0F;
        if (length == 4) code = lead & 0x07;
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        const bool halfWidthForm = code >= 0xFF61 && code <= 0xFFDC;
        columns += code >= 0x1100 && !halfWidthForm ? 2 : 1;
        i += length;
    }
    return columns;
}

std::string Join(const std::vector<std::string>& cells, std::string_view between) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += between;
        line += cells[i];
    }
    return line;
}

// km/h to one decimal, the trailing zero kept as in the pace band: 12 -> "12.0".
std::string SpeedText(double kmPerHour) {
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, kmPerHour, std::chars_format::fixed, 1);
    if (error != std::errc{} || !std::isfinite(kmPerHour)) return "-";
    return std::string(text, end);
}

// The shortest plain decimal that reads back to the same km (no exponent, which the
// cut-off reader does not take): 21.0975 -> "21.0975", 1e-5 -> "0.00001".
std::string ExactKm(double km) {
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, km, std::chars_format::fixed);
    if (error != std::errc{}) return "-";
    return std::string(text, end);
}

std::string StrategyText(double strategy) {
    if (strategy == 0.0) return words::kSumEven;
    return (strategy > 0.0 ? "+" : "") + Decimals(strategy, 1) + "%";
}

}  // namespace

std::string SpanText(TDateTime span) {
    if (!Showable(span)) return words::kNoValue;
    const std::int64_t seconds = ShownSeconds(span);
    return Hms(seconds < 0 ? "-" : "", std::llabs(seconds), true);
}

std::string MarginText(TDateTime margin) {
    if (!Showable(margin)) return words::kNoValue;
    const std::int64_t seconds = ShownSeconds(margin);
    return Hms(seconds < 0 ? "-" : "+", std::llabs(seconds), false);
}

std::string TimeOfDayText(TDateTime timeOfDay) {
    if (!Showable(timeOfDay)) return words::kNoValue;
    const std::int64_t seconds = ShownSeconds(timeOfDay);
    // whole days by floor, so that a time before the gun's day reads as the day before
    std::int64_t day = seconds / kDaySeconds;
    std::int64_t rest = seconds % kDaySeconds;
    if (rest < 0) {
        rest += kDaySeconds;
        --day;
    }
    std::string mark;
    if (day == 1) mark = words::kNextDay;
    else if (day == 2) mark = words::kDayAfterNext;
    else if (day > 2) mark = std::to_string(day) + words::kDaysLaterTail;
    else if (day == -1) mark = words::kDayBefore;
    else if (day < -1) mark = std::to_string(-day) + "日前";
    return Hms(mark, rest, true);
}

std::string PaceText(TDateTime perKm) {
    // over a day per km no runner means it; NaN fails the test too
    if (!(std::fabs(perKm.days()) <= 1.0)) return words::kNoValue;
    // round to the millisecond, ties to even; then to the whole second, ties to even (4:59.5 -> 5:00)
    const double ms = RoundHalfEven(perKm.days() * kMillisecondsPerDay);
    const std::int64_t whole = SaturatedInt64(RoundHalfEven(ms / 1000.0));
    const std::int64_t magnitude = std::llabs(whole);
    std::string out = whole < 0 ? "-" : "";
    out += std::to_string(magnitude / 60);
    out += ':';
    AppendTwo(out, magnitude % 60);
    return out;
}

std::string KmText(double km) { return Decimals(km, 4); }

std::string MileText(double km) { return Decimals(km / kMileKm, 2); }

std::string PlaceText(const PlanRow& row, SplitEvery every) {
    switch (row.kind) {
    case RowKind::Split:
        return every == SplitEvery::Mile ? MileText(row.km) + words::kPlanMile : KmText(row.km) + words::kPlanKm;
    case RowKind::Half: return words::kPlanHalf;
    case RowKind::Cutoff: return words::kPlanCutoff;
    case RowKind::Finish: return words::kPlanFinish;
    }
    return {};
}

std::string CsvField(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string out = "\"";
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::vector<std::string> PlanHeadings(const RacePlan& plan) {
    using namespace words;
    std::vector<std::string> headings{kColPlace, kColKm};
    if (plan.every == SplitEvery::Mile) headings.push_back(kColMile);
    headings.push_back(kColFromGun);
    if (plan.strategy != 0.0) headings.push_back(kColEven);
    for (const char* h : {kColSegment, kColPace, kColRequired, kColTimeOfDay, kColCloses, kColMargin, kColVerdict}) {
        headings.push_back(h);
    }
    return headings;
}

std::vector<std::string> PlanCells(const RacePlan& plan, const PlanRow& row) {
    std::vector<std::string> cells{PlaceText(row, plan.every), KmText(row.km)};
    if (plan.every == SplitEvery::Mile) cells.push_back(MileText(row.km));
    cells.push_back(SpanText(row.fromGun));
    if (plan.strategy != 0.0) cells.push_back(row.evenFromGun ? SpanText(*row.evenFromGun) : std::string());
    cells.push_back(SpanText(row.segment));
    cells.push_back(PaceText(row.pacePerKm));
    cells.push_back(row.requiredPace ? PaceText(*row.requiredPace) : std::string());
    cells.push_back(TimeOfDayText(row.timeOfDay));
    cells.push_back(row.closesFromGun ? TimeOfDayText(plan.gun + *row.closesFromGun) : std::string());
    cells.push_back(row.margin ? MarginText(*row.margin) : std::string());
    cells.push_back(row.late ? words::kPlanLate : "");
    return cells;
}

std::vector<std::string> PlanSummaryLines(const RacePlan& plan) {
    using namespace words;
    const PlanSummary& sum = plan.summary;
    const std::string space = " ";
    return {
        kSumGun + space + TimeOfDayText(plan.gun),
        kSumStrategy + space + StrategyText(plan.strategy),
        kSumNet + space + SpanText(sum.net),
        kSumPace + space + PaceText(sum.pacePerKm) + kPerKm,
        kSumSpeed + space + SpeedText(sum.kmPerHour) + kKmPerHour,
        kSumLoss + space + SpanText(sum.loss),
        kSumFinish + space + TimeOfDayText(sum.finishTimeOfDay),
    };
}

std::string PlanTsv(const RacePlan& plan) {
    std::string text = Join(PlanHeadings(plan), "\t") + '\n';
    for (const PlanRow& row : plan.rows) text += Join(PlanCells(plan, row), "\t") + '\n';
    return text;
}

std::string PlanCsv(const RacePlan& plan) {
    const auto line = [](const std::vector<std::string>& cells) {
        std::vector<std::string> quoted;
        quoted.reserve(cells.size());
        for (const std::string& cell : cells) quoted.push_back(CsvField(cell));
        return Join(quoted, ",") + '\n';
    };
    std::string text = line(PlanHeadings(plan));
    for (const PlanRow& row : plan.rows) text += line(PlanCells(plan, row));
    return text;
}

std::string PlanText(const RacePlan& plan) {
    std::vector<std::vector<std::string>> table{PlanHeadings(plan)};
    table.reserve(plan.rows.size() + 1);
    for (const PlanRow& row : plan.rows) table.push_back(PlanCells(plan, row));

    std::vector<std::size_t> widths(table.front().size(), 0);
    for (const auto& cells : table) {
        for (std::size_t c = 0; c < cells.size(); ++c) widths[c] = std::max(widths[c], Columns(cells[c]));
    }
    std::string text;
    for (const auto& cells : table) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string pad(widths[c] - Columns(cells[c]), ' ');
            if (c > 0) line += "  ";
            // the place reads from the left, every figure lines up on the right
            line += c == 0 ? cells[c] + pad : pad + cells[c];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line + '\n';
    }
    text += '\n';
    for (const std::string& line : PlanSummaryLines(plan)) text += line + '\n';
    return text;
}

std::string CutoffText(const Cutoff& cutoff) {
    std::string place = cutoff.place == CutoffPlace::Half     ? std::string(words::kPlanHalf)
                        : cutoff.place == CutoffPlace::Finish ? std::string(words::kPlanFinish)
                                                              : ExactKm(cutoff.km) + words::kPlanKm;
    return place + " " + (cutoff.nextDay ? words::kNextDay : "") + ClockText(cutoff.closes);
}

// ---- the reader of cut-off lines ----

namespace {

// The line with the full-width forms a Japanese keyboard gives turned into ASCII,
// ASCII letters in lower case, and every blank (tab, ideographic space) one space.
std::string Normalized(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        if (lead < 0x80) {
            char c = static_cast<char>(lead);
            if (c == '\t' || c == '\r') c = ' ';
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            out += c;
            ++i;
            continue;
        }
        const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (length == 3 && i + 2 < line.size()) {
            const char32_t code = ((lead & 0x0F) << 12) | ((static_cast<unsigned char>(line[i + 1]) & 0x3F) << 6) |
                                  (static_cast<unsigned char>(line[i + 2]) & 0x3F);
            char ascii = 0;
            if (code == 0x3000) ascii = ' ';                              // ideographic space
            else if (code >= 0xFF01 && code <= 0xFF5E) {                  // full-width ASCII
                ascii = static_cast<char>(code - 0xFF01 + 0x21);
                if (ascii >= 'A' && ascii <= 'Z') ascii = static_cast<char>(ascii - 'A' + 'a');
            } else if (code == 0x3001) ascii = ',';                       // 、
            if (ascii != 0) {
                out += ascii;
                i += 3;
                continue;
            }
        }
        out.append(line.substr(i, length));
        i += length;
    }
    return out;
}

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ >= text_.size(); }
    bool Eat(std::string_view word) {
        if (text_.substr(at_).substr(0, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    // spaces, commas and semicolons between the place and the time; true if any
    bool Separator() {
        const std::size_t from = at_;
        while (!AtEnd() && (text_[at_] == ' ' || text_[at_] == ',' || text_[at_] == ';')) ++at_;
        return at_ > from;
    }
    bool Spaces() {
        const std::size_t from = at_;
        while (!AtEnd() && text_[at_] == ' ') ++at_;
        return at_ > from;
    }
    bool AtDigit() const { return !AtEnd() && text_[at_] >= '0' && text_[at_] <= '9'; }
    // from `least` to `most` digits as a number
    std::optional<int> Digits(std::size_t least, std::size_t most) {
        std::size_t n = 0;
        int value = 0;
        while (n < most && AtDigit()) {
            value = value * 10 + (text_[at_] - '0');
            ++at_;
            ++n;
        }
        if (n < least) return std::nullopt;
        return value;
    }
    // a distance: digits with at most one full stop, at least one digit
    std::optional<double> Number() {
        const std::size_t from = at_;
        bool digit = false, stop = false;
        while (!AtEnd()) {
            if (AtDigit()) digit = true;
            else if (text_[at_] == '.' && !stop) stop = true;
            else break;
            ++at_;
        }
        if (!digit) return std::nullopt;
        return TextToFloat(text_.substr(from, at_ - from));
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

std::optional<Cutoff> ReadLine(std::string_view typed) {
    const std::string line = Normalized(typed);
    Cursor in(line);
    using namespace words;
    Cutoff cutoff;

    in.Spaces();
    // a name in front of the place: "第1関門", "関門"
    if (in.Eat(kCutNumbered)) {
        if (!in.Digits(1, 3) || !in.Eat(kCutLabel)) return std::nullopt;
        in.Separator();
    } else if (in.Eat(kCutLabel)) {
        in.Separator();
    }

    bool bareNumber = false;
    if (in.Eat(kCutHalf) || in.Eat(kCutHalfShort)) {
        cutoff.place = CutoffPlace::Half;
    } else if (in.Eat(kCutFinish) || in.Eat(kCutFinishAlt) || in.Eat("finish") || in.Eat("goal")) {
        cutoff.place = CutoffPlace::Finish;
    } else {
        const std::optional<double> km = in.Number();
        if (!km || !(*km > 0.0) || !std::isfinite(*km)) return std::nullopt;
        cutoff.km = *km;
        const bool spaced = in.Spaces();
        bareNumber = !(in.Eat("km") || in.Eat("k") || in.Eat(kCutKmKana));
        if (bareNumber && spaced) bareNumber = false;  // the spaces were its separator
        in.Eat(kCutPoint);
    }
    // a bare number needs something between it and the time: "5 9:53", never "59:53"
    if (!in.Separator() && bareNumber) return std::nullopt;

    if (in.Eat(kCutNextDayLong) || in.Eat(kCutNextDay) || in.Eat("+1")) {
        cutoff.nextDay = true;
        in.Spaces();
    }
    const std::optional<int> hours = in.Digits(1, 2);
    if (!hours) return std::nullopt;
    int h = *hours, m = 0, s = 0;
    if (in.Eat(":")) {
        const auto minutes = in.Digits(2, 2);
        if (!minutes) return std::nullopt;
        m = *minutes;
        if (in.Eat(":")) {
            const auto seconds = in.Digits(2, 2);
            if (!seconds) return std::nullopt;
            s = *seconds;
        }
    } else if (in.Eat(kCutHour)) {  // "9時53分", "9時53分30秒", "15時"
        if (in.AtDigit()) {
            m = *in.Digits(1, 2);
            if (!in.Eat(kCutMinute)) return std::nullopt;
            if (in.AtDigit()) {
                s = *in.Digits(1, 2);
                if (!in.Eat(kCutSecond)) return std::nullopt;
            }
        }
    } else {
        return std::nullopt;
    }
    in.Spaces();
    in.Eat(kCutUntil);
    in.Spaces();
    if (!in.AtEnd()) return std::nullopt;

    // hours past 24 are the next day ("27:00" is 翌3:00), once
    if (h >= 24) {
        if (cutoff.nextDay || h >= 48) return std::nullopt;
        h -= 24;
        cutoff.nextDay = true;
    }
    if (m > 59 || s > 59) return std::nullopt;
    cutoff.closes = EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m),
                               static_cast<std::uint16_t>(s), 0);
    return cutoff;
}

bool Blank(std::string_view typed) {
    return Normalized(typed).find_first_not_of(' ') == std::string::npos;
}

}  // namespace

CutoffLines ReadCutoffLines(std::string_view text) {
    CutoffLines read;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (Blank(line)) continue;
        if (const std::optional<Cutoff> cutoff = ReadLine(line)) read.cutoffs.push_back(*cutoff);
        else read.badLines.emplace_back(line);
    }
    return read;
}

}  // namespace kelmira
