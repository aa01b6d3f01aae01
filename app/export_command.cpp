/*
 * Writes a race's plan as a FIT or GPX file for a watch. The options are laid over the race file,
 * CheckRace works out the calculation and fits the course, and the outcome is gathered in a
 * WatchRequest that ExportWatch turns into bytes. Refusals end in a status of their own, while
 * unusable files and arguments leave as exceptions. The output file is touched only once its whole
 * content exists.
 */
#include "app/export_command.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QSaveFile>

#include "app/command_args.h"
#include "app/command_line_texts.h"
#include "app/export_texts.h"
#include "app/plan_command.h"
#include "core/watch_words.h"
#include "watch/watch_export.h"

namespace kelmira {

namespace {

// The race's day, its own (the file's, or --date, which the plan options read) or today.
QDate RaceDay(const Race& race) {
    const std::optional<RaceDate>& date = race.settings.date;
    return date ? QDate(date->year, date->month, date->day) : QDate::currentDate();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit puts it in place, so a failed open, a short
    // write or a failed commit leaves an existing file at path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw FileRefused{Words(export_texts::kCannotWrite).arg(path, file.errorString())};
    }
}

}  // namespace

int RunExport(const QStringList& args) {
    const QCommandLineOption help{QStringList{"h", "help"}};
    const QCommandLineOption raceFile{"race", {}, "FILE"};
    const QCommandLineOption format{"format", {}, "FORMAT", "fit"};
    const QCommandLineOption workout{"workout"};
    const QCommandLineOption name{"name", {}, "NAME"};
    const RaceOptions options;
    QCommandLineParser parser;
    Parse(parser, args, options.All() + QList{help, raceFile, format, workout, name});
    if (parser.isSet(help)) {
        Write(stdout, std::string(export_texts::kHelp));
        return kResult;
    }
    const QStringList positional = Positional(parser, {"FILE"});
    if (!parser.isSet(raceFile)) throw UsageError{Words(cli::kMissingArgument).arg("--race FILE")};
    const bool gpx = FormatArgument(parser, format, {"fit", "gpx"}) == "gpx";
    if (gpx && parser.isSet(workout)) throw UsageError{Words(export_texts::kWorkoutNotGpx)};
    // The distance is always the race file's, and neither --lap nor --goal is required because the
    // file already carries a time.
    const Race asked = RaceArguments(parser, options, RaceFileArgument(parser.value(raceFile)), std::nullopt, false);
    const QDate day = RaceDay(asked);

    const auto checked = CheckRace(parser, options, asked, parser.value(raceFile));
    if (const auto* refused = std::get_if<Refused>(&checked)) return Refuse(refused->message, std::nullopt);
    const CheckedRace& ready = std::get<CheckedRace>(checked);
    WatchRequest request;
    request.done = ready.done;
    request.settings = ready.race.settings;
    // Course and profile are set together or not at all. Both are plain pointers into checked,
    // which must therefore outlive the ExportWatch call.
    if (ready.race.course && ready.course) {
        request.course = ready.race.course->course.get();
        request.profile = &*ready.course;
    }
    // The name falls back from --name to the race's own, then to the output file's:
    // "spring.run.fit" gives "spring.run".
    request.name = parser.isSet(name) ? parser.value(name)
                   : !ready.race.name.isEmpty() ? ready.race.name
                                                : QFileInfo(positional[0]).completeBaseName();
    request.date = day;

    WatchFormat shape = gpx ? WatchFormat::Gpx : parser.isSet(workout) ? WatchFormat::FitWorkout : WatchFormat::FitCourse;
    QStringList told;
    if (shape == WatchFormat::FitCourse && !request.profile) {
        // a straight line is no course for a watch: the plan's paces as a workout instead
        told << Words(watch_words::kNoCourse) + Words(export_texts::kWorkoutInstead);
        shape = WatchFormat::FitWorkout;
    }
    const auto made = ExportWatch(request, shape);
    if (const auto* refused = std::get_if<WatchExportRefused>(&made)) return Refuse(refused->message.toStdString(), std::nullopt);
    const WatchExport& file = std::get<WatchExport>(made);
    // The notes follow the write, so a failed write never reports adjustments to a file that was
    // not made.
    WriteFile(positional[0], file.bytes);
    for (const QString& note : told + file.notes) Write(stderr, note + '\n');
    return kResult;
}

}  // namespace kelmira
