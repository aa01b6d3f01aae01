// The race as FIT files a watch takes: a course (the timed track as records, whose times
// set the virtual partner's pace, and the cut-offs, aid stations and finish as course
// points), or, for a plan without a course, a workout of one step a plan segment with
// its pace as the target. Encoded by fit_encode.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/race_plan.h"
#include "core/watch_track.h"

namespace kelmira {

// Most watches hold a course of this many records; a longer track is thinned to it.
inline constexpr std::size_t kMaxFitRecords = 10'000;
// The string fields' sizes in bytes, with the closing NUL: ten Japanese characters for
// a course point, twenty for the course's name.
inline constexpr std::uint8_t kFitNameBytes = 64;
inline constexpr std::uint8_t kFitPointNameBytes = 32;
// A workout step's target: the segment's pace this many seconds a km either way.
inline constexpr double kWorkoutPaceBandSeconds = 5.0;

// A file made, with a sentence for each thing done to fit the format (the track thinned,
// a name cut) for the runner to be told.
struct WatchFile {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> notes;
};
// Why no file can be made, in the runner's words.
struct WatchRefused {
    std::string message;
};
using WatchResult = std::variant<WatchFile, WatchRefused>;

// When the race is run and the file made: the gun's instant and the file's creation,
// seconds of the Unix epoch (UTC).
struct WatchTimes {
    std::int64_t gunUnix = 0;
    std::int64_t createdUnix = 0;
};

// The FIT course of the timed track: file_id (course), course (name, running), lap,
// event timer start, one record a point (timestamp the gun plus the point's fromGun,
// position, altitude, distance), a course_point after the record of each mark, event
// timer stop. A track of more than kMaxFitRecords points is thinned first. Refused when a
// time falls outside FIT's date_time.
WatchResult FitCourseFile(const TimedTrack& track, const std::string& name, const WatchTimes& times);

// The FIT workout of a plan: file_id (workout), workout (name, running, its steps), and
// one workout_step a row: its segment's distance, and as target the speeds of its pace
// ± kWorkoutPaceBandSeconds a km, named by the row's place (「5km」, 「中間点」). A plan of
// more rows than kMaxWorkoutSteps has its segments merged to that many (MergedSteps),
// and a note says so.
WatchResult FitWorkoutFile(const RacePlan& plan, const std::string& name, std::int64_t createdUnix);

}  // namespace kelmira
