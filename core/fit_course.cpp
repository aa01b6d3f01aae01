/*
 * Turns a timed track into a FIT course and a race plan into a FIT workout, each returned as bytes
 * with notes for the runner. Both builders first refuse input they cannot use, then bring it down
 * to a size limit, then feed one Writer: file_id, the course or workout message, and after it the
 * records or steps. The Writer carries the state between messages, so the order of the calls is
 * the order in the file, and File() is taken last. Distances, altitudes and speeds that do not fit
 * their field are written as "no value" and do not stop the build.
 */
#include "core/fit_course.h"

#include "core/distance_text.h"
#include "core/fit_encode.h"
#include "core/race_plan_text.h"
#include "core/watch_words.h"
#include "core/workout_steps.h"

namespace kelmira {

namespace {

using fit::BaseType;
using fit::Field;
using fit::MaybeNumber;
using fit::Number;

// Global message numbers and the profile's values this file uses.
namespace mesg {
constexpr std::uint16_t kFileId = 0, kLap = 19, kRecord = 20, kEvent = 21, kWorkout = 26, kWorkoutStep = 27,
                        kCourse = 31, kCoursePoint = 32;
}
constexpr std::uint8_t kFileWorkout = 5, kFileCourse = 6;
constexpr std::uint16_t kManufacturerDevelopment = 255;
constexpr std::uint8_t kSportRunning = 1;
constexpr std::uint32_t kCourseValid = 0x02, kCourseTime = 0x04, kCourseDistance = 0x08, kCoursePosition = 0x10;
constexpr std::uint8_t kEventTimer = 0, kEventLap = 9;
constexpr std::uint8_t kEventStart = 0, kEventStop = 1, kEventStopDisableAll = 9;
constexpr std::uint8_t kPointGeneric = 0, kPointAidStation = 28;
constexpr std::uint8_t kDurationDistance = 1, kTargetSpeed = 0, kIntensityActive = 0;
constexpr std::uint8_t kTimestampField = 253, kMessageIndexField = 254;
// The profile's scales: distance in cm, altitude in fifths of a metre above -500 m,
// speed in mm/s, time in ms.
constexpr double kDistanceScale = 100.0, kAltitudeScale = 5.0, kAltitudeOffset = 500.0, kSpeedScale = 1000.0,
                 kTimeScale = 1000.0;

// The name cut to its field, with a note when it was cut.
std::string FieldName(const std::string& name, std::uint8_t size, std::vector<std::string>& notes) {
    // CutToField keeps the last byte for the NUL, so a size of 32 leaves 31 bytes of text; the
    // note below gives that smaller number.
    fit::CutText cut = fit::CutToField(name, size);
    // a cut between two words leaves no blank at the end of what the watch shows
    while (cut.cut && !cut.text.empty() && cut.text.back() == ' ') cut.text.pop_back();
    // A name that fits is returned as it is, its own trailing blanks included, and adds no note.
    if (cut.cut) {
        using namespace watch_words;
        notes.push_back(kNameCutHead + name + kNameCutMiddle + std::to_string(size - 1) + kNameCutMiddle2 + cut.text +
                        kNameCutTail);
    }
    return cut.text;
}

// The signed count goes through uint32 so that a western or southern position keeps its sign in
// four bytes: -1 becomes 0xFFFFFFFF. Only NaN has no position, since Semicircles holds other
// values within range.
std::optional<std::uint64_t> Position(double degrees) {
    const std::optional<std::int32_t> s = fit::Semicircles(degrees);
    if (!s) return std::nullopt;
    return static_cast<std::uint32_t>(*s);  // two's complement in the field's four bytes
}

// Metres to whole centimetres: 1234.567 -> 123'457. A negative distance, or one too long for the
// field, gives none.
std::optional<std::uint64_t> Distance(double metres) {
    return fit::Scaled(metres, kDistanceScale, 0.0, BaseType::Uint32);
}

// Goes first in both files. The two builders give each kind of message a local number of its own,
// so alternating kinds, such as record and course_point, do not make the Writer repeat their
// definitions.
void FileId(fit::Writer& out, std::uint8_t type, std::uint32_t created) {
    out.Message(mesg::kFileId, 0,
                {Number(0, BaseType::Enum, type), Number(1, BaseType::Uint16, kManufacturerDevelopment),
                 Number(2, BaseType::Uint16, 0), Number(4, BaseType::Uint32, created)});
}

// The file's creation as a date_time; a clock before FIT's dates (or past them) leaves it out.
std::optional<std::uint64_t> Created(std::int64_t unix) {
    const auto t = fit::DateTime(unix);
    return t ? std::optional<std::uint64_t>(*t) : std::nullopt;
}

}  // namespace

WatchResult FitCourseFile(const TimedTrack& whole, const std::string& name, const WatchTimes& times) {
    // Past this check front() and back() are valid.
    if (whole.points.empty()) return WatchRefused{watch_words::kNoPlan};
    WatchFile file;
    // From here on the thinned track is the one to read: the marks' point numbers are matched
    // against its points, not those of the whole track.
    const TimedTrack track = ThinnedTrack(whole, kMaxFitRecords);
    if (track.thinnedFrom > 0) {
        using namespace watch_words;
        file.notes.push_back(kThinnedHead + std::to_string(track.thinnedFrom) + kThinnedMiddle +
                             std::to_string(track.points.size()) + kThinnedTail);
    }
    // The two ends are the only track times checked against FIT's range. The times between are
    // covered as long as fromGun does not fall along the track.
    const auto first = fit::DateTime(times.gunUnix + track.points.front().fromGun);
    const auto last = fit::DateTime(times.gunUnix + track.points.back().fromGun);
    if (!first || !last) return WatchRefused{watch_words::kTimeOutOfRange};
    // Counts on from the checked first time: with points at 0 s and 90 s from the gun, the second
    // is stamped *first + 90.
    const auto timeOf = [&](const TimedPoint& p) { return *first + static_cast<std::uint32_t>(p.fromGun - track.points.front().fromGun); };

    fit::Writer out;
    // A creation time outside FIT's range falls back to the first record's time, so the field
    // still holds a valid date.
    FileId(out, kFileCourse, static_cast<std::uint32_t>(Created(times.createdUnix).value_or(*first)));
    // FieldName may add a note while the fields are being built, so a note on the course's name
    // follows the one on thinning and precedes those on point names.
    out.Message(mesg::kCourse, 1,
                {Number(4, BaseType::Enum, kSportRunning),
                 fit::Text(5, FieldName(name, kFitNameBytes, file.notes), kFitNameBytes),
                 Number(6, BaseType::Uint32z, kCourseValid | kCourseTime | kCourseDistance | kCoursePosition)});
    const TimedPoint& start = track.points.front();
    const TimedPoint& finish = track.points.back();
    const std::uint32_t elapsed = *last - *first;
    // One lap spans the whole track, stamped with its end and holding its start in field 2. The
    // same span fills fields 7 and 8 in milliseconds; one hour is 3'600'000.
    out.Message(mesg::kLap, 2,
                {Number(kTimestampField, BaseType::Uint32, *last), Number(0, BaseType::Enum, kEventLap),
                 Number(1, BaseType::Enum, kEventStop), Number(2, BaseType::Uint32, *first),
                 MaybeNumber(3, BaseType::Sint32, Position(start.lat)), MaybeNumber(4, BaseType::Sint32, Position(start.lon)),
                 MaybeNumber(5, BaseType::Sint32, Position(finish.lat)), MaybeNumber(6, BaseType::Sint32, Position(finish.lon)),
                 MaybeNumber(7, BaseType::Uint32, fit::Scaled(elapsed, kTimeScale, 0.0, BaseType::Uint32)),
                 MaybeNumber(8, BaseType::Uint32, fit::Scaled(elapsed, kTimeScale, 0.0, BaseType::Uint32)),
                 MaybeNumber(9, BaseType::Uint32, Distance(finish.metres))});
    // Start and stop share this layout and local number, so the definition written for the start
    // also serves the stop after the records.
    const auto event = [&out](std::uint32_t at, std::uint8_t type) {
        out.Message(mesg::kEvent, 3,
                    {Number(kTimestampField, BaseType::Uint32, at), Number(0, BaseType::Enum, kEventTimer),
                     Number(1, BaseType::Enum, type), Number(4, BaseType::Uint8, 0)});
    };
    event(*first, kEventStart);

    bool altitudeOff = false;
    // The cursor only moves forward, which needs the marks sorted by point. A mark that points
    // behind the current record would hold it there, and the marks after it would not be written.
    auto mark = track.marks.begin();
    std::uint16_t pointIndex = 0;
    for (std::size_t i = 0; i < track.points.size(); ++i) {
        const TimedPoint& p = track.points[i];
        std::optional<std::uint32_t> altitude;
        // A point without elevation is written as "no value" and adds no note; one whose elevation
        // does not fit sets the flag as well. At 84.6 m the field holds (84.6 + 500) × 5 = 2923,
        // and the highest that fits is about 12'606 m.
        if (p.elevation) {
            altitude = fit::Scaled(*p.elevation, kAltitudeScale, kAltitudeOffset, BaseType::Uint16);
            altitudeOff = altitudeOff || !altitude;
        }
        out.Message(mesg::kRecord, 4,
                    {Number(kTimestampField, BaseType::Uint32, timeOf(p)),
                     MaybeNumber(0, BaseType::Sint32, Position(p.lat)), MaybeNumber(1, BaseType::Sint32, Position(p.lon)),
                     MaybeNumber(2, BaseType::Uint16, altitude), MaybeNumber(5, BaseType::Uint32, Distance(p.metres))});
        // A loop and not a single test, because several marks may share one point. Each then gets
        // its own course_point with the same time and position and the next index.
        for (; mark != track.marks.end() && mark->point == i; ++mark) {
            out.Message(mesg::kCoursePoint, 5,
                        {Number(kMessageIndexField, BaseType::Uint16, pointIndex++),
                         Number(1, BaseType::Uint32, timeOf(p)), MaybeNumber(2, BaseType::Sint32, Position(p.lat)),
                         MaybeNumber(3, BaseType::Sint32, Position(p.lon)),
                         MaybeNumber(4, BaseType::Uint32, Distance(p.metres)),
                         Number(5, BaseType::Enum, mark->kind == MarkKind::AidStation ? kPointAidStation : kPointGeneric),
                         fit::Text(6, FieldName(mark->name, kFitPointNameBytes, file.notes), kFitPointNameBytes)});
        }
    }
    // One note for the whole track, however many points lost their altitude.
    if (altitudeOff) file.notes.push_back(watch_words::kAltitudeOff);
    event(*last, kEventStopDisableAll);
    file.bytes = out.File();
    return file;
}

WatchResult FitWorkoutFile(const RacePlan& plan, const std::string& name, std::int64_t createdUnix) {
    // The plan's own reason for having no rows is passed on when it gives one.
    if (plan.rows.empty()) return WatchRefused{plan.refused.empty() ? watch_words::kNoPlan : plan.refused};
    WatchFile file;
    // Merging comes before any message is written, because the workout message below states the
    // number of steps that follow it.
    const std::vector<WorkoutStep> steps = MergedSteps(PlanSteps(plan), kMaxWorkoutSteps);
    if (steps.size() < plan.rows.size()) {
        using namespace watch_words;
        file.notes.push_back(kStepsMergedHead + std::to_string(plan.rows.size()) + kStepsMergedMiddle +
                             std::to_string(steps.size()) + kStepsMergedTail);
    }
    fit::Writer out;
    FileId(out, kFileWorkout, static_cast<std::uint32_t>(Created(createdUnix).value_or(0)));
    out.Message(mesg::kWorkout, 1,
                {Number(4, BaseType::Enum, kSportRunning), Number(6, BaseType::Uint16, steps.size()),
                 fit::Text(8, FieldName(name, kFitNameBytes, file.notes), kFitNameBytes)});
    // Pace to speed in mm/s: 300 s/km is 1000 / 300 = 3.333 m/s, stored as 3333. The negated test
    // also turns away NaN, and zero never reaches the division.
    const auto speed = [](double secondsPerKm) -> std::optional<std::uint64_t> {
        if (!(secondsPerKm > 0.0)) return std::nullopt;
        return fit::Scaled(1000.0 / secondsPerKm, kSpeedScale, 0.0, BaseType::Uint32);
    };
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const WorkoutStep& step = steps[k];
        // The slower edge of the band is the lower speed, so pace plus the band goes in field 5
        // and pace minus it in field 6: a pace of 300 gives 305 -> 3279 and 295 -> 3390 mm/s. A
        // pace of 5 s/km or less leaves field 6 without a value.
        const double pace = step.SecondsPerKm();
        // named by the place the step ends at
        const PlanRow& last = plan.rows[step.lastRow];
        // The name comes from plan.rows through lastRow, not from k, since after merging a step's
        // number and its row's number differ.
        out.Message(mesg::kWorkoutStep, 2,
                    {Number(kMessageIndexField, BaseType::Uint16, k),
                     fit::Text(0, FieldName(PlaceText(last, plan.every), kFitPointNameBytes, file.notes),
                               kFitPointNameBytes),
                     Number(1, BaseType::Enum, kDurationDistance), MaybeNumber(2, BaseType::Uint32, Distance(step.metres)),
                     Number(3, BaseType::Enum, kTargetSpeed), Number(4, BaseType::Uint32, 0),
                     MaybeNumber(5, BaseType::Uint32, speed(pace + kWorkoutPaceBandSeconds)),
                     MaybeNumber(6, BaseType::Uint32, speed(pace - kWorkoutPaceBandSeconds)),
                     Number(7, BaseType::Enum, kIntensityActive)});
    }
    file.bytes = out.File();
    return file;
}

}  // namespace kelmira
