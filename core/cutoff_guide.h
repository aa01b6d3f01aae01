// The reader of a race guide's cut-offs (関門) as a runner pastes them: table rows
// copied from a browser, sentences, a place on one line and its time on the next,
// several cut-offs on one line. Every line of the text gets a reading and a status
// that says how sure the reading is, so that nothing guessed enters the plan unseen.
// The shapes it takes are listed in docs/race-plan.md (Cut-off lines).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/race_plan.h"

namespace kelmira {

// How a closing time was given: as a time of day, or as a span from the gun.
enum class CutoffFrom { Clock, Elapsed };

// How sure a line's reading is.
//   Read:   one place and one time, unambiguous.
//   Check:  read, but by a guess the runner should see (the reason says which).
//   Unread: a line with digits in it that gave no cut-off (the reason says why).
//   None:   a heading, a blank line, a note: nothing to read.
enum class GuideStatus { Read, Check, Unread, None };

// What a bare "2:20" is: decided line by line (a time of day, marked Check where it
// falls before the gun), or always a time of day, or always a span from the gun.
enum class BareTimes { Auto, Clock, Elapsed };

// The race the guide is read for. A distance that is not above zero (or not a
// number) is unknown: then no place is refused for lying beyond the race.
struct GuideRace {
    TDateTime gun = TDateTime(9.0 / 24.0);  // time of day
    double distance = 0.0;                  // km
    BareTimes bare = BareTimes::Auto;
};

// One cut-off read from a line. day counts the days after the gun's day on which it
// closes (0 the same day, 1 the next); the plan takes cut-offs up to the next day.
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
    std::string reason;  // a short phrase for Check and Unread; for None where the line joined another
    std::vector<GuideCutoff> cutoffs;
};

// Reads every line of a pasted guide: UTF-8, with or without a byte-order mark, lines
// ended by LF or CR LF. A header row names the columns of the rows below it; a place
// line followed by a time-only line is one cut-off (read on the place line). Lines
// that ReadCutoffLines reads alone give the same cut-off here (with BareTimes::Auto
// and no header above them), unless the place lies beyond the race.
// "5km 9:53" -> Read 5 km 09:53:00; gun 9:00, "10km 2:20" -> Check 10 km 翌02:20:00.
std::vector<GuideLine> ReadCutoffGuide(std::string_view text, const GuideRace& race);

// The days after the gun's day on which a cut-off closes, as the plan counts them
// (ClosesFromGun): gun 20:00, 19:00 -> 1; gun 9:00, 10:10 -> 0.
int CutoffDay(const Cutoff& cutoff, TDateTime gun);

struct GuideCounts {
    int read = 0;
    int check = 0;
    int unread = 0;
    int none = 0;
};
GuideCounts CountGuide(const std::vector<GuideLine>& lines);

// The cut-offs of the Read and Check lines, in their order, each once.
std::vector<Cutoff> GuideCutoffs(const std::vector<GuideLine>& lines);

// The status as the command line names it: "read", "check", "unread", "none".
const char* StatusName(GuideStatus status);
// "clock" or "elapsed".
const char* FromName(CutoffFrom from);

}  // namespace kelmira
