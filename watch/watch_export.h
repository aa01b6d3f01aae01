// The race as a file for the runner's watch: a FIT course, a FIT workout or a GPX track
// with a time on every point. The one place where an export makes its plan, so that the
// files follow the plan as the window and the command line show it. Needs QtCore only,
// so the window and the command line share it.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <variant>

#include "core/course.h"
#include "core/pace_request.h"
#include "core/race_plan.h"

namespace kelmira {

enum class WatchFormat { FitCourse, FitWorkout, Gpx };

// What an export needs: the calculation and the plan's choices, the course read and the
// course fitted to the distance (both or neither), the name the watch shows, the race's
// day and the time zone of its gun time.
struct WatchRequest {
    Calculation done;
    PlanSettings settings;
    const Course* course = nullptr;
    const CourseProfile* profile = nullptr;
    QString name;
    QDate date;
    QTimeZone zone = QTimeZone::systemTimeZone();
    QDateTime created = QDateTime::currentDateTimeUtc();
};

// A file made, and what was done to fit it to its format, one sentence each.
struct WatchExport {
    QByteArray bytes;
    QStringList notes;
};
// Why none can be made: no plan, no course for a course or a GPX, a date FIT cannot hold.
struct WatchExportRefused {
    QString message;
};

// The file of the format for the request's race. A FIT course and a GPX need a course.
std::variant<WatchExport, WatchExportRefused> ExportWatch(const WatchRequest& request, WatchFormat format);

// The instant of the gun: the date's gun time of day in the zone, seconds of the Unix epoch.
qint64 GunUnix(const QDate& date, TDateTime gun, const QTimeZone& zone);

}  // namespace kelmira
