// The race file (.kelmira): one race as one UTF-8 JSON file, everything the main window
// and the plan window need to plan it again — the distance, the calculation's direction
// and times, the gun, split points, strategy, band, cut-offs, the pasted race guide and
// the course's GPX file itself. The fields, their ranges and an example are in
// docs/race-file.md. Needs QtCore only (and the course file reader), so the windows and
// the command line share it.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/clock_time.h"
#include "core/course.h"
#include "core/pace_request.h"
#include "core/race_plan.h"
#include "core/results_plan.h"
#include "gpx/gpx_reader.h"

namespace kelmira {

// The format's name and the newest version this reader knows; a file of a later
// version is refused rather than half read.
inline constexpr char kRaceFormat[] = "kelmira-race";
inline constexpr int kRaceVersion = 1;
// Caps, as for a course file: a larger file is refused unread, and the embedded course
// has at most kMaxGpxPoints points.
inline constexpr qint64 kMaxRaceBytes = kMaxGpxBytes;
// At most this many cut-offs: a cut-off every 100 m of a 100 km race, ten times the
// aid stations of the longest race guides.
inline constexpr qsizetype kMaxRaceCutoffs = 1'000;

// The course as its GPX file was: the file's name and its bytes, kept exactly so that
// the race opens on another computer; and the course read from them, shared by every copy
// of the race (a recorded course is a million points at most, tens of megabytes).
struct RaceCourse {
    QString fileName;  // "hills.gpx": the name only, no folder
    QByteArray gpx;
    std::shared_ptr<const Course> course;  // follows from gpx (ReadGpx); not compared
    QJsonObject unknown;  // fields of the file's course object this version does not know
    friend bool operator==(const RaceCourse& a, const RaceCourse& b) {
        return a.fileName == b.fileName && a.gpx == b.gpx && a.unknown == b.unknown;
    }
};

// One race. Times are whole seconds: the gun a time of day; the lap, goal and loss spans
// up to 239:59:59, as the plan window's duration boxes hold them (a race past a day is
// planned there; the main window's pickers hold below a day).
struct Race {
    QString name;
    // the main window: the distance box's text ("42.195", "100", "1e2"), the direction,
    // the lap with its unit (1 or 5 km), the goal and the start loss
    std::string distance = "42.195";
    Direction direction = Direction::GoalFromLap;
    std::uint16_t lapKm = 1;
    TDateTime lap = EncodeTime(0, 5, 0, 0);
    TDateTime goal = EncodeTime(3, 30, 58, 0);
    TDateTime loss;
    // the plan window: gun, split points, strategy, cut-offs; the band's big number
    PlanSettings settings;
    bool bandTimeOfDay = false;
    // the race guide as pasted, empty for none; the cut-offs taken from it are in settings
    std::string guide;
    std::optional<RaceCourse> course;
    // past results as their band summary (shares and counts by finish time, never a row)
    std::optional<ResultsSummary> results;
    // fields of the file this version does not know, written back as they were
    QJsonObject unknown;
    friend bool operator==(const Race&, const Race&) = default;
};

// A race file refused: one message naming the file and the field.
struct RaceRefused {
    QString message;
};

// The race in a file's bytes; fileName names the file in a refusal.
// {"format": "kelmira-race", "version": 1, "name": "つくば", "distance": "42.195", …} -> Race;
// "{" -> RaceRefused{"「つくば.kelmira」: ファイルが途中で切れています。"}.
std::variant<Race, RaceRefused> ReadRace(const QByteArray& bytes, const QString& fileName);

// The race in the file at path: refused unread when it is over kMaxRaceBytes.
std::variant<Race, RaceRefused> ReadRaceFile(const QString& path);

// The race as the file's JSON object: every field, the course's GPX as its text (or in
// base64 when its bytes are not UTF-8), the unknown fields as they were read.
QJsonObject RaceJson(const Race& race);

// The race as the file's bytes: indented JSON, UTF-8, the course's GPX as its text
// (or in base64 when its bytes are not UTF-8), the unknown fields as they were read.
QByteArray RaceBytes(const Race& race);

// Why the race's file would not read back as the race, by the reader's own rules: a field
// out of range (a time past the day or between seconds, a cut-off outside the race, more
// than kMaxRaceCutoffs), a text that is not UTF-8, an unknown field under a known name, a
// course not read from its bytes. Nothing when it reads back equal. The message names the
// field: "項目 lapKm の値 2 は使えません（1 か 5）。"
std::optional<QString> RaceFault(const Race& race);

// The race as its file holds it: the cut-offs that do not lie within its distance left
// out (the plan window lists them as unused, and they stay there).
Race AsFileHolds(Race race);

// Writes the race to path through a temporary file that replaces the old one only once
// complete. Nothing on success; the refusal when the race has a fault (RaceFault) or
// cannot be written, or when its bytes would be over kMaxRaceBytes: the writer never
// writes a file that the reader refuses.
std::optional<RaceRefused> WriteRaceFile(const QString& path, const Race& race);

// The course file at path to embed in a race: its bytes and the course read from them,
// or the course file reader's refusal naming it.
std::variant<RaceCourse, QString> EmbedCourseFile(const QString& path);

// A refusal of the core's (FitCourse) for the course embedded in a race file, naming
// the race file and the field: 「race.kelmira」: 項目 course: 「hills.gpx」: コースの長さ…
// courseMessage names the course file already (CourseFileMessage).
QString RaceCourseMessage(const QString& raceFileName, const QString& courseMessage);

// The calculation the race asks for; the request reads the distance from race, which
// must outlive it.
PaceRequest RequestOf(const Race& race);

}  // namespace kelmira
