// `kelmira plan` and what `kelmira race new` shares with it: a race described by the
// plan's options, over the race of a file (--race FILE) or the windows' start values,
// checked against its own calculation, and planned.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

#include "core/course.h"
#include "core/pace_request.h"
#include "race/race_file.h"

namespace kelmira {

// The options that describe a race, as plan and race new take them.
struct RaceOptions {
    QCommandLineOption lap{"lap", {}, "TIME"};
    QCommandLineOption goal{"goal", {}, "TIME"};
    QCommandLineOption per5{"per5"};
    QCommandLineOption loss{"loss", {}, "TIME"};
    QCommandLineOption start{"start", {}, "TIME"};
    QCommandLineOption every{"every", {}, "1|5|10|mile|cutoffs"};
    QCommandLineOption split{"split", {}, "PERCENT"};
    QCommandLineOption cutoff{"cutoff", {}, "KM=TIME"};
    QCommandLineOption cutoffsFile{"cutoffs-file", {}, "FILE"};
    QCommandLineOption aid{"aid", {}, "KM[=STOP]"};
    QCommandLineOption startDay{"start-day", {}, "DAY"};
    QCommandLineOption timeColumn{"time-column", {}, "N"};
    QCommandLineOption course{"course", {}, "FILE"};
    QCommandLineOption results{"results", {}, "FILE"};
    QCommandLineOption date{"date", {}, "YYYY-MM-DD"};

    QList<QCommandLineOption> All() const;
};

// The race that the options given describe over `race`: each option given takes the
// place of its value there. --lap makes it ≫ and --goal ≪; the lap's unit is 5 km with
// --per5, 1 km with --lap alone, else the race's. --cutoff and --cutoffs-file, either
// given, take the place of the race's cut-offs (those of --cutoffs-file are added by
// CheckedRace, which knows the distance); --aid, given, those of its aid stations. `distance`: the DISTANCE argument, if any.
// `needsTime`: one of --lap and --goal must be given. An error in an option throws UsageError.
Race RaceArguments(const QCommandLineParser& parser, const RaceOptions& options, Race race,
                   const std::optional<QString>& distance, bool needsTime);

// A race ready to plan: its calculation and its course fitted to the distance.
struct CheckedRace {
    Race race;
    Calculation done;
    std::optional<CourseProfile> course;
    // with past results: what the plan rests on, or why it does not use them
    std::string resultsNote;
};

// The race's calculation, or its refusal; then its cut-offs checked against the distance
// (a --cutoff outside it, or one of the race file raceFile's, throws UsageError), the
// cut-offs of --cutoffs-file added (a file that cannot be read throws FileRefused), one
// cut-off a place (a later one replaces the earlier, said on standard error), the course
// of --course embedded, and the course fitted (a course file that cannot be used throws
// FileRefused, naming raceFile when the course is its), and the shares of --results FILE
// for the goal set in the settings (a results file that cannot be used throws FileRefused).
std::variant<CheckedRace, Refused> CheckRace(const QCommandLineParser& parser, const RaceOptions& options, Race race,
                                             const QString& raceFile);

// The race in the file at path, or FileRefused with the message naming the file and the field.
Race RaceFileArgument(const QString& path);

// plan DISTANCE (--lap TIME | --goal TIME) [options], plan --race FILE [DISTANCE] [options];
// args begin with the program and the command. Exit status: 0 a plan, 1 a refused
// calculation or plan (its message on standard error, the JSON on standard output when
// asked for); an unusable file throws FileRefused (1), an error in the arguments UsageError (2).
int RunPlan(const QStringList& args);

}  // namespace kelmira
