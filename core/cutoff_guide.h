// The reader of a race guide's cut-offs (関門) as a runner pastes them: table rows
// copied from a browser, sentences, a place, its name and its time on lines of their
// own, a whole table on one line. Every line of the text gets a reading and a status
// that says how sure the reading is, so that nothing guessed enters the plan unseen.
// It is the one reader of pasted text; the shapes it takes and what it does with each
// are listed in docs/cutoff-guide.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cutoff.h"
#include "core/guide_scan.h"

namespace kelmira {

using GuideDay = detail::GuideDay;

// How a closing time was given: as a time of day, or as a span from the gun.
enum class CutoffFrom { Clock, Elapsed };

// How sure a line's reading is.
//   Read:   one place and one time, unambiguous.
//   Check:  read, but by a guess the runner should see (the reason says which).
//   Unread: a line with digits in it that gave no cut-off (the reason says why).
//   None:   a heading, a blank line, a note, another race's line: nothing to read.
enum class GuideStatus { Read, Check, Unread, None };

// What a bare "2:20" is: decided for the whole table (Auto), or always a time of day,
// or always a span from the gun, as the runner says.
enum class BareTimes { Auto, Clock, Elapsed };

// The race the guide is read for.
struct GuideRace {
    TDateTime gun = TDateTime(9.0 / 24.0);  // time of day
    std::optional<double> distance;         // km; none: not known yet, no place lies beyond it
    BareTimes bare = BareTimes::Auto;
    std::optional<GuideDay> startDay;       // the gun's day, where the runner gives it
    std::optional<int> timeColumn;          // of several time columns, the one to take (0 the first)
};

// One cut-off read from a line. day counts the days after the gun's day on which it
// closes (0 the same day, 1 the next, up to kCutoffLastDay), as CutoffDay counts it.
// The cut-off's name is the place's name as the guide gives it: a block's line of its
// own, or the name cell of a table's row.
struct GuideCutoff {
    Cutoff cutoff;
    int day = 0;
    CutoffFrom from = CutoffFrom::Clock;
    friend bool operator==(const GuideCutoff&, const GuideCutoff&) = default;
};

// One line of the pasted text as given (without its line end), with its reading.
struct GuideLine {
    std::string text;
    GuideStatus status = GuideStatus::None;
    std::string reason;  // a short phrase for Check and Unread; for None where it says what the line is
    std::vector<GuideCutoff> cutoffs;
    std::optional<Cutoff> place;  // a place read without its time (Unread), so that only the time is left to give
};

// A whole guide read: its lines, and what the runner may choose where the guide leaves it open.
struct Guide {
    std::vector<GuideLine> lines;
    // the columns of times where rows give several (start waves, categories, years), by
    // name, and the one taken; empty when no row has more than one
    std::vector<std::string> timeColumns;
    int timeColumn = -1;
    bool dayWords = false;              // some time is named with its weekday or date
    std::optional<GuideDay> startDay;   // the gun's day: the runner's, else as the guide names it
};

// Reads every line of a pasted guide: UTF-8, with or without a byte-order mark, lines
// ended by LF or CR LF. gun 9:00: "5km 9:53" -> Read 5 km 09:53:00; "10km 2:20" in a
// 100 km race -> Check 10 km 翌02:20:00.
Guide ReadCutoffGuide(std::string_view text, const GuideRace& race);

struct GuideCounts {
    int read = 0;
    int check = 0;
    int unread = 0;
    int none = 0;
};
GuideCounts CountGuide(const std::vector<GuideLine>& lines);

// The cut-offs of the Read and Check lines, in their order, one a place (PutCutoff: a
// later reading of a place replaces the earlier).
std::vector<Cutoff> GuideCutoffs(const std::vector<GuideLine>& lines, std::optional<double> distance);

// The status as the command line names it: "read", "check", "unread", "none".
const char* StatusName(GuideStatus status);
// "clock" or "elapsed".
const char* FromName(CutoffFrom from);

// A day as a runner types it, read as a guide's day word: "土曜", "13日", "5/3" -> the day;
// anything else none.
std::optional<GuideDay> ReadGuideDay(std::string_view text);

}  // namespace kelmira
