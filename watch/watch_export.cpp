/*
 * Plans the race afresh from the request, then hands the plan to the writer of the chosen format.
 * A workout needs the plan alone and leaves early; the other two first lay the plan over the
 * course to get a timed track. Each refusal comes back as a message in the result.
 */
#include "watch/watch_export.h"

#include <QTime>

#include "core/fit_course.h"
#include "core/watch_track.h"
#include "core/watch_words.h"
#include "watch/timed_gpx.h"

namespace kelmira {

namespace {

QString Words(const std::string& utf8) { return QString::fromStdString(utf8); }

WatchExport Made(const WatchFile& file) {
    WatchExport made;
    // This constructor copies the bytes, so the result doesn't depend on the file's lifetime.
    made.bytes = QByteArray(reinterpret_cast<const char*>(file.bytes.data()), static_cast<qsizetype>(file.bytes.size()));
    for (const std::string& note : file.notes) made.notes.push_back(Words(note));
    return made;
}

std::variant<WatchExport, WatchExportRefused> Made(const WatchResult& result) {
    if (const auto* refused = std::get_if<WatchRefused>(&result)) return WatchExportRefused{Words(refused->message)};
    return Made(std::get<WatchFile>(result));
}

}  // namespace

qint64 GunUnix(const QDate& date, TDateTime gun, const QTimeZone& zone) {
    // addSecs wraps at midnight and never moves the date. A gun at 34200 seconds is 09:30 on the
    // zone's clock, which at UTC+9 is 00:30 UTC.
    const QTime time = QTime(0, 0).addSecs(SecondsOfDay(gun));
    return QDateTime(date, time, zone).toSecsSinceEpoch();
}

std::variant<WatchExport, WatchExportRefused> ExportWatch(const WatchRequest& request, WatchFormat format) {
    // A course without its profile, or the reverse, counts as no course; past the check below,
    // both pointers can be dereferenced.
    const bool onCourse = request.course && request.profile;
    const RacePlan plan = MakeRacePlan(request.done, request.settings, onCourse ? request.profile : nullptr);
    if (plan.rows.empty()) {
        return WatchExportRefused{Words(plan.refused.empty() ? std::string(watch_words::kNoPlan) : plan.refused)};
    }
    const std::string name = request.name.toStdString();
    const qint64 created = request.created.toSecsSinceEpoch();
    // Must stay ahead of the course check, or a workout without a course would be refused.
    if (format == WatchFormat::FitWorkout) return Made(FitWorkoutFile(plan, name, created));
    // a plan the course was not fitted for (another distance) has no course either
    if (!onCourse || !plan.course) {
        return WatchExportRefused{Words(format == WatchFormat::Gpx ? watch_words::kGpxNoCourse : watch_words::kNoCourse)};
    }
    const std::optional<TimedTrack> track = TimeTrack(plan, *request.course, *request.profile, request.settings.aidStations);
    if (!track) return WatchExportRefused{Words(watch_words::kNoPlan)};
    const qint64 gun = GunUnix(request.date, plan.gun, request.zone);
    if (format == WatchFormat::Gpx) return WatchExport{TimedGpx(*track, request.name, gun), {}};
    return Made(FitCourseFile(*track, name, WatchTimes{gun, created}));
}

}  // namespace kelmira
