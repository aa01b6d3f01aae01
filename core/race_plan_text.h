// The race plan as text: the times as the plan window, the band and the command
// line show them, the table as tab- or comma-separated text, and the reader of
// cut-off lines pasted from a race guide.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/race_plan.h"

namespace kelmira {

// A span from the gun as the main split list shows it, hours past 24 kept:
// "03:32:28", "25:10:00". Rounded to the millisecond, then cut to the second.
std::string SpanText(TDateTime span);

// A cut-off margin with its sign: "+0:12:00", "-0:08:30", "+0:00:00".
std::string MarginText(TDateTime margin);

// A time of day, marked when it falls on a later day: "10:05:00", "翌05:00:00".
std::string TimeOfDayText(TDateTime timeOfDay);

// A pace per km: "4:54", to the whole second.
std::string PaceText(TDateTime perKm);

// The table with a header row, one line a row: tab-separated for the clipboard,
// comma-separated (RFC 4180 quoting) for a file. Every line ends in "\n"; no byte-order mark.
std::string PlanTsv(const RacePlan& plan);
std::string PlanCsv(const RacePlan& plan);

// The plan as plain text for a terminal: the rows lined up, then the summary.
std::string PlanText(const RacePlan& plan);

// Cut-off lines as a race guide lists them: "5 9:53", "5km\t9:53:00",
// "中間点 11:40", "ゴール 15:10", "50 翌3:00", "80km +1 5:30". Blank lines are skipped;
// every other line that cannot be read is kept, as typed, in badLines.
struct CutoffLines {
    std::vector<Cutoff> cutoffs;
    std::vector<std::string> badLines;
};
CutoffLines ReadCutoffLines(std::string_view text);

}  // namespace kelmira
