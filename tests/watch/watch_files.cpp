// Writes the watch files of every case into a folder, each beside what an independent
// reader must find in it, taken from the plan itself (tests/fit/check_fit.mjs reads both):
//   watch_files FOLDER SHARED
// ID.fit (the course, or the workout without one), ID.workout.fit, and ID.json.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/distance_text.h"
#include "core/fit_encode.h"
#include "tests/watch/watch_cases.h"

namespace kelmira {
namespace {

bool Save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Export(const watch_test::WatchCase& c, WatchFormat format) {
    const auto made = ExportWatch(c.request, format);
    if (const auto* refused = std::get_if<WatchExportRefused>(&made)) {
        std::fprintf(stderr, "%s: %s\n", c.id.c_str(), refused->message.toUtf8().constData());
        return {};
    }
    return std::get<WatchExport>(made).bytes;
}

// Whether an aid station of the race stands at km.
bool AidAt(const watch_test::WatchCase& c, double km) {
    return std::any_of(c.request.settings.aidStations.begin(), c.request.settings.aidStations.end(),
                       [km](const AidStation& a) { return std::fabs(a.km - km) < 1e-6; });
}

// What the plan says of the race, for the reader to hold the file to.
QJsonObject Expected(const watch_test::WatchCase& c) {
    const RacePlan& plan = c.plan;
    QJsonArray rows, marks, steps;
    double fromKm = 0.0;
    int cutoffs = 0;
    const auto kmText = [](double km) { return QString::fromStdString(KmText(km)) + "km"; };
    for (const PlanRow& row : plan.rows) {
        const double metres = row.km * 1000.0;
        const qint64 fromGun = ShownSeconds(row.fromGun);
        QJsonObject line{{"metres", metres}, {"fromGun", fromGun}};
        if (row.departsFromGun) line["departsFromGun"] = static_cast<qint64>(ShownSeconds(*row.departsFromGun));
        rows.push_back(line);
        steps.push_back(QJsonObject{{"metres", (row.km - fromKm) * 1000.0},
                                    {"secondsPerKm", row.pacePerKm.days() * kSecondsPerDay}});
        fromKm = row.km;
        if (row.kind == RowKind::Finish) {
            marks.push_back(QJsonObject{{"name", "ゴール"}, {"type", "generic"}, {"metres", metres}, {"fromGun", fromGun}});
        } else if (CarriesCutoff(row)) {
            // the place's name where the cut-off has one, else its distance; an aid station
            // where the runner stops there (any cut-off under 実績型)
            const QString place = row.cutoffName.empty() ? kmText(row.km) : QString::fromStdString(row.cutoffName);
            const QString name = QString("第%1関門 %2").arg(++cutoffs).arg(place);
            const bool aid = plan.typical || AidAt(c, row.km);
            marks.push_back(QJsonObject{{"name", name}, {"type", aid ? "aidStation" : "generic"}, {"metres", metres},
                                        {"fromGun", fromGun}});
        } else if (AidAt(c, row.km)) {
            marks.push_back(QJsonObject{{"name", "エイド " + kmText(row.km)}, {"type", "aidStation"}, {"metres", metres},
                                        {"fromGun", fromGun}});
        }
    }
    // an aid station between the rows: its time is the record's there, between the rows'
    for (const AidStation& a : c.request.settings.aidStations) {
        const bool onRow = std::any_of(plan.rows.begin(), plan.rows.end(), [&a](const PlanRow& row) {
            return std::fabs(row.km - a.km) < 1e-6;
        });
        if (!onRow) marks.push_back(QJsonObject{{"name", "エイド " + kmText(a.km)}, {"type", "aidStation"}, {"metres", a.km * 1000.0}});
    }
    std::vector<QJsonValue> byDistance(marks.begin(), marks.end());
    std::stable_sort(byDistance.begin(), byDistance.end(), [](const QJsonValue& a, const QJsonValue& b) {
        return a["metres"].toDouble() < b["metres"].toDouble();
    });
    marks = QJsonArray();
    for (const QJsonValue& m : byDistance) marks.push_back(m);
    const qint64 gun = GunUnix(c.request.date, plan.gun, c.request.zone);
    return QJsonObject{
        {"id", QString::fromStdString(c.id)},
        {"name", c.request.name},
        {"course", c.course != nullptr},
        {"coursePoints", c.course ? static_cast<qint64>(c.course->points.size()) : 0},
        {"gunFit", gun - fit::kEpochUnix},
        {"loss", static_cast<qint64>(ShownSeconds(plan.summary.loss))},
        {"metres", plan.distance * 1000.0},
        {"rows", rows},
        {"marks", marks},
        {"steps", steps},
    };
}

}  // namespace
}  // namespace kelmira

int main(int argc, char* argv[]) {
    using namespace kelmira;
    const QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: watch_files FOLDER SHARED\n");
        return 2;
    }
    const QDir folder(args[1]);
    if (!folder.mkpath(".")) return 1;
    int failed = 0;
    for (const watch_test::WatchCase& c : watch_test::Cases(args[2])) {
        const QString base = folder.filePath(QString::fromStdString(c.id));
        const QByteArray main = Export(c, c.course ? WatchFormat::FitCourse : WatchFormat::FitWorkout);
        const QByteArray workout = Export(c, WatchFormat::FitWorkout);
        if (main.isEmpty() || workout.isEmpty() || !Save(base + ".fit", main) || !Save(base + ".workout.fit", workout) ||
            !Save(base + ".json", QJsonDocument(Expected(c)).toJson())) {
            ++failed;
            continue;
        }
        std::printf("%s: %lld + %lld bytes\n", c.id.c_str(), static_cast<long long>(main.size()),
                    static_cast<long long>(workout.size()));
    }
    return failed == 0 ? 0 : 1;
}
