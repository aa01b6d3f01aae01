/*
 * Turns a finished plan into tab-separated text, CSV, or a terminal table followed by summary
 * lines. The three outputs take their headings from PlanHeadings and their cells from PlanCells,
 * so those two must pick the same columns in the same order. Span and clock cells first reduce a
 * TDateTime to the whole seconds shown, then take sign, day and digits from that one count; paces
 * have a rounding of their own. Values that cannot be shown become a fixed no-value text. Nothing
 * is kept between calls, and the optional columns depend on the plan as a whole, not on the row.
 */
#include "core/race_plan_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/checked_number.h"
#include "core/distance_text.h"
#include "core/terminal_table.h"
#include "core/results_words.h"
#include "core/words.h"

namespace kelmira {

namespace {


// n as decimal digits, at least two: 5 -> "05", 125 -> "125".
void AppendTwo(std::string& out, std::int64_t n) {
    // n must not be negative: -5 would come out as "0-5". Callers pass magnitudes and write the
    // sign themselves.
    if (n < 10) out += '0';
    out += std::to_string(n);
}

// H:MM:SS of a count of seconds after `out`; HH:MM:SS with the hours padded to two digits.
std::string Hms(std::string out, std::int64_t seconds, bool padHours) {
    // seconds must be zero or more; a sign, day mark or date arrives already in `out`. 3725 gives
    // 1 hour, 62 % 60 = 2 minutes and 5 seconds: 1:02:05, or 01:02:05 when padded.
    const std::int64_t h = seconds / 3600;
    if (padHours) AppendTwo(out, h);
    else out += std::to_string(h);
    out += ':';
    AppendTwo(out, seconds / 60 % 60);
    out += ':';
    AppendTwo(out, seconds % 60);
    return out;
}

std::string StrategyText(double strategy) {
    if (strategy == 0.0) return words::kSumEven;
    // appended, not "sign + text": GCC 12 warns falsely (-Wrestrict) on inserting at the front
    std::string text = strategy > 0.0 ? "+" : "";
    text += DecimalText(strategy, 1);
    text += '%';
    return text;
}

}  // namespace

std::string SpanText(TDateTime span) {
    if (!Showable(span)) return words::kNoValue;
    // The sign is read from the whole seconds, not from the span, so a span that shows as zero
    // never carries a minus.
    const std::int64_t seconds = ShownSeconds(span);
    return Hms(seconds < 0 ? "-" : "", std::llabs(seconds), true);
}

// Unlike SpanText, this always writes a sign and leaves the hours unpadded: -125 seconds is
// -0:02:05, and a margin of exactly zero is +0:00:00.
std::string MarginText(TDateTime margin) {
    if (!Showable(margin)) return words::kNoValue;
    const std::int64_t seconds = ShownSeconds(margin);
    return Hms(seconds < 0 ? "-" : "+", std::llabs(seconds), false);
}

// With a race date the calendar day replaces the day mark of TimeOfDayText. 90000 seconds is
// RaceDay 2 with 3600 left over, so it reads as the day after the gun's date, 01:00:00.
std::string PlanClockText(const RacePlan& plan, TDateTime timeOfDay) {
    if (!plan.date || !Showable(timeOfDay)) return TimeOfDayText(timeOfDay);
    const std::int64_t seconds = ShownSeconds(timeOfDay);
    std::int64_t rest = seconds % kDaySeconds;
    // The remainder of a negative count is negative in C++. -3600 becomes 82800, or 23:00:00, and
    // RaceDay's floor gives 0 for it, so the date moves back one day to match.
    if (rest < 0) rest += kDaySeconds;
    return Hms(DayText(AddDays(*plan.date, RaceDay(timeOfDay) - 1)) + ' ', rest, true);
}

// Counts from 1 for the gun's own day, which is why PlanClockText subtracts one before adding
// days. The day before is 0.
int RaceDay(TDateTime timeOfDay) {
    if (!Showable(timeOfDay)) return 1;
    const std::int64_t seconds = ShownSeconds(timeOfDay);
    // whole days by floor, as TimeOfDayText counts them; a shown span is under a million days
    const std::int64_t day = seconds / kDaySeconds - (seconds % kDaySeconds < 0 ? 1 : 0);
    return static_cast<int>(day + 1);
}

std::string TimeOfDayText(TDateTime timeOfDay) {
    if (!Showable(timeOfDay)) return words::kNoValue;
    const std::int64_t seconds = ShownSeconds(timeOfDay);
    // whole days by floor, so that a time before the gun's day reads as the day before
    std::int64_t day = seconds / kDaySeconds;
    std::int64_t rest = seconds % kDaySeconds;
    // Remainder and day must be corrected together: -3600 starts as day 0, rest -3600, and ends as
    // day -1, rest 82800. Exactly -86400 has no remainder and is already day -1.
    if (rest < 0) {
        rest += kDaySeconds;
        --day;
    }
    std::string mark;
    // Day 0, the gun's own, gets no mark. Later days are numbered from 1, so day 3 shows 4, while
    // earlier ones are plain distances, so day -2 shows 2.
    if (day == 1) mark = words::kNextDay;
    else if (day == 2) mark = words::kDayAfterNext;
    else if (day > 2) mark = std::to_string(day + 1) + words::kDayTail;  // the gun's day is the first
    else if (day == -1) mark = words::kDayBefore;
    else if (day < -1) mark = std::to_string(-day) + words::kDaysBeforeTail;
    return Hms(mark, rest, true);
}

// The two roundings can differ from a single one: 299.4996 s becomes 299500 ms, then the tie at
// 299.5 goes to the even 300, giving 5:00, where rounding straight to seconds would give 4:59.
std::string PaceText(TDateTime perKm) {
    // over a day per km no runner means it; NaN fails the test too
    if (!(std::fabs(perKm.days()) <= 1.0)) return words::kNoValue;
    // round to the millisecond, ties to even; then to the whole second, ties to even (4:59.5 -> 5:00)
    const double ms = RoundHalfEven(perKm.days() * kMillisecondsPerDay);
    const std::int64_t whole = SaturatedInt64(RoundHalfEven(ms / 1000.0));
    std::string out = whole < 0 ? "-" : "";
    out += MinutesText(std::llabs(whole));
    return out;
}

std::string HoursText(std::int64_t seconds) { return Hms("", seconds, false); }

// Minutes are not carried into hours: 3725 gives 62:05. seconds must not be negative, as in
// AppendTwo.
std::string MinutesText(std::int64_t seconds) {
    std::string out = std::to_string(seconds / 60) + ':';
    AppendTwo(out, seconds % 60);
    return out;
}

std::string Join(const std::vector<std::string>& cells, std::string_view between) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The separator goes before each cell but the first, so no line ends in one and empty
        // cells still hold their column.
        if (i > 0) line += between;
        line += cells[i];
    }
    return line;
}

std::string MeasuredText(const CourseSummary& course, double distance) {
    using namespace words;
    std::string text = kSumMeasured;
    text += ' ';
    text += MeasuredKmText(course.measuredKm);
    text += kSumMeasuredArrow;
    text += KmText(distance);
    text += kSumMeasuredTail;
    return text;
}

// An empty result means there is nothing to say; PlanSummaryLines then leaves the line out.
// SmoothingNote follows the same rule.
std::string GapNote(const CourseSummary& course) {
    using namespace words;
    if (course.gaps == 0) return {};
    return kSumGapHead + MeasuredKmText(course.gapKm) + kSumGapMiddle + std::to_string(course.gaps) + kSumGapTail;
}

// the sentence names the usual window and the grade steps
static_assert(kSmoothM == 100.0 && kGradeStepM == 100.0);

std::string SmoothingNote(const CourseSummary& course) {
    using namespace words;
    if (!course.Noisy()) return {};
    return kSumNoisyHead + MetresText(course.smoothM) + kSumNoisyWhy + MetresText(course.usualClimb) + kSumNoisyTail;
}

std::string PlaceText(const PlanRow& row, SplitEvery every) {
    // a cut-off's name where it has one: alone between the split points, after a named place
    if (!row.cutoffName.empty()) {
        // A named cut-off on a split row reads as the split's place, a space, then the name; on a
        // row of its own the name stands alone. Without a name the plain text is used.
        return row.kind == RowKind::Cutoff ? row.cutoffName : PlainPlaceText(row, every) + " " + row.cutoffName;
    }
    return PlainPlaceText(row, every);
}

std::string PlainPlaceText(const PlanRow& row, SplitEvery every) {
    switch (row.kind) {
    case RowKind::Split:
        // row.km stays in kilometres even in a mile plan; only the text changes unit.
        return every == SplitEvery::Mile ? MileText(row.km) + words::kPlanMile : KmText(row.km) + words::kPlanKm;
    case RowKind::Half: return words::kPlanHalf;
    case RowKind::Cutoff: return words::kPlanCutoff;
    case RowKind::Finish: return words::kPlanFinish;
    case RowKind::Aid: return words::kPlanAid;
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new RowKind is not handled above.
    return {};
}

std::string CutoffPlaceText(const Cutoff& cutoff) {
    switch (cutoff.place) {
    case CutoffPlace::Half: return words::kPlanHalf;
    case CutoffPlace::Finish: return words::kPlanFinish;
    case CutoffPlace::Km: break;
    }
    // cutoff.km is read only for a cut-off placed by distance; the half-way and finish ones have
    // returned by now.
    return KmText(cutoff.km) + words::kPlanKm;
}

std::string CutoffClosesText(const Cutoff& cutoff, TDateTime gun) {
    // the cut-off line's own marks, so that a shown time typed back reads as the same day
    return CutoffDayMark(CutoffDay(cutoff, gun)) + ClockText(cutoff.closes);
}

std::string CsvField(std::string_view field) {
    // Quotes are added only where a comma, quote or line break would split the field. Inside them
    // a quote is doubled: a "b" becomes "a ""b""".
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string out = "\"";
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// A column added, moved or made conditional here needs the same change in PlanCells, or values
// land under the wrong heading.
std::vector<std::string> PlanHeadings(const RacePlan& plan) {
    using namespace words;
    std::vector<std::string> headings{kColPlace, kColKm};
    if (plan.every == SplitEvery::Mile) headings.push_back(kColMile);
    if (plan.course) headings.insert(headings.end(), {kColElevation, kColClimb, kColDescent});
    headings.push_back(kColFromGun);
    if (HasStops(plan)) headings.push_back(kColDeparts);
    if (DiffersFromEven(plan)) headings.push_back(kColEven);
    for (const char* h : {kColSegment, kColPace, kColRequired, kColTimeOfDay, kColCloses, kColMargin, kColVerdict}) {
        headings.push_back(h);
    }
    return headings;
}

// A value the row lacks becomes an empty string rather than being skipped, so each row is as wide
// as the headings.
std::vector<std::string> PlanCells(const RacePlan& plan, const PlanRow& row) {
    std::vector<std::string> cells{PlaceText(row, plan.every), KmText(row.km)};
    if (plan.every == SplitEvery::Mile) cells.push_back(MileText(row.km));
    if (plan.course) {
        for (const std::optional<double>& metres : {row.elevation, row.climb, row.descent}) {
            cells.push_back(metres ? MetresText(*metres) : std::string());
        }
    }
    cells.push_back(SpanText(row.fromGun));
    if (HasStops(plan)) cells.push_back(row.departsFromGun ? SpanText(*row.departsFromGun) : std::string());
    if (DiffersFromEven(plan)) cells.push_back(row.evenFromGun ? SpanText(*row.evenFromGun) : std::string());
    cells.push_back(SpanText(row.segment));
    cells.push_back(PaceText(row.pacePerKm));
    cells.push_back(row.requiredPace ? PaceText(*row.requiredPace) : std::string());
    cells.push_back(PlanClockText(plan, row.timeOfDay));
    // The closing time is stored as a span from the gun, so the gun is added back to get a time of
    // day that compares directly with the arrival's.
    cells.push_back(row.closesFromGun ? PlanClockText(plan, plan.gun + *row.closesFromGun) : std::string());
    cells.push_back(row.margin ? MarginText(*row.margin) : std::string());
    cells.push_back(row.late ? words::kPlanLate : "");
    return cells;
}

std::vector<std::string> PlanSummaryLines(const RacePlan& plan) {
    using namespace words;
    const PlanSummary& sum = plan.summary;
    const std::string space = " ";
    std::vector<std::string> lines{
        kSumGun + space + PlanClockText(plan, plan.gun),
        kSumStrategy + space + (plan.fromResults ? std::string(results_words::kStrategy) : plan.typical ? std::string(kSumTypical) : StrategyText(plan.strategy)),
        kSumNet + space + SpanText(sum.net),
        kSumPace + space + PaceText(sum.pacePerKm) + kPerKm,
        kSumSpeed + space + SpeedText(sum.kmPerHour) + kKmPerHour,
        kSumLoss + space + SpanText(sum.loss),
        kSumFinish + space + PlanClockText(plan, sum.finishTimeOfDay),
    };
    // Position 2 is just after the gun and strategy lines, so the note on stops follows the
    // strategy it belongs to. Reordering the list above means changing this offset.
    if (HasStops(plan)) lines.insert(lines.begin() + 2, kSumStops);
    if (const std::optional<CourseSummary>& course = plan.course) {
        const std::string m = kMetres;
        lines.push_back(kSumCourse + space + course->name);
        lines.push_back(MeasuredText(*course, plan.distance));
        if (const std::string gaps = GapNote(*course); !gaps.empty()) lines.push_back(gaps);
        lines.push_back(kSumTotalClimb + space + kSumClimbUp + space + MetresText(course->climb) + m + space +
                        kSumClimbDown + space + MetresText(course->descent) + m);
        if (const std::string smoothing = SmoothingNote(*course); !smoothing.empty()) lines.push_back(smoothing);
        lines.push_back(kSumLowest + space + MetresText(course->lowest) + m);
        lines.push_back(kSumHighest + space + MetresText(course->highest) + m);
    }
    return lines;
}

std::string PlanTsv(const RacePlan& plan) {
    std::string text = Join(PlanHeadings(plan), "\t") + '\n';
    // A refused plan has no rows, so its text is the heading line alone; PlanCsv gives the same.
    for (const PlanRow& row : plan.rows) text += Join(PlanCells(plan, row), "\t") + '\n';
    return text;
}

std::string PlanCsv(const RacePlan& plan) {
    const auto line = [](const std::vector<std::string>& cells) {
        std::vector<std::string> quoted;
        quoted.reserve(cells.size());
        // Quoting is done per cell before joining, so the commas added between cells stay
        // separators. The headings pass through the same lambda.
        for (const std::string& cell : cells) quoted.push_back(CsvField(cell));
        return Join(quoted, ",") + '\n';
    };
    std::string text = line(PlanHeadings(plan));
    for (const PlanRow& row : plan.rows) text += line(PlanCells(plan, row));
    return text;
}

std::string PlanText(const RacePlan& plan) {
    // The headings are the table's first row, hence the extra one in the reserve below.
    std::vector<std::vector<std::string>> table{PlanHeadings(plan)};
    table.reserve(plan.rows.size() + 1);
    for (const PlanRow& row : plan.rows) table.push_back(PlanCells(plan, row));

    std::string text = TerminalTable(table);
    text += '\n';
    for (const std::string& line : PlanSummaryLines(plan)) text += line + '\n';
    return text;
}

}  // namespace kelmira
