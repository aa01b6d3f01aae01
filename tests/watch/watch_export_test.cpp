// The watch export as the runner gets it: the timed GPX read back by the program's own
// reader and by gpsbabel into the course's points with the plan's times, the FIT course
// read by gpsbabel into the records the watch gets, and the refusals in the runner's words.
// (Garmin's FIT SDK reads the FIT files in tests/fit/check_fit.mjs.)
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/fit_course.h"
#include "core/watch_track.h"
#include "core/watch_words.h"
#include "core/words.h"
#include "watch/timed_gpx.h"
#include "tests/watch/watch_cases.h"

namespace kelmira {
namespace {

using watch_test::At;
using watch_test::WatchCase;

// Keeps the cases with a course, since Track() dereferences the course and the profile; the
// workouts are left out. Moving a case is sound although its request holds raw pointers: they
// point at the objects the shared_ptrs own, and those stay where they are. Each call builds all
// the courses again.
std::vector<WatchCase> CourseCases() {
    std::vector<WatchCase> cases;
    for (WatchCase& c : watch_test::Cases(KELMIRA_SHARED)) {
        if (c.course) cases.push_back(std::move(c));
    }
    return cases;
}

// The file's bytes, through the same ExportWatch the refusal tests call. A refusal is recorded as
// a failure and gives empty bytes, so the test goes on to its own checks; an ASSERT cannot stand
// here because the function returns a value.
QByteArray Exported(const WatchCase& c, WatchFormat format) {
    const auto made = ExportWatch(c.request, format);
    if (const auto* refused = std::get_if<WatchExportRefused>(&made)) {
        ADD_FAILURE() << c.id << ": " << refused->message.toStdString();
        return {};
    }
    return std::get<WatchExport>(made).bytes;
}

// The times a file must carry, worked out from the plan without going through a writer. Needs a
// case with a course, so call it on what CourseCases() gives.
TimedTrack Track(const WatchCase& c) { return *TimeTrack(c.plan, *c.course, *c.profile, c.request.settings.aidStations); }

// The gun in Unix seconds, to which a track point's fromGun is added to get the time expected in a
// file. A gun at 22:00 on 7 March in a zone nine hours ahead is 13:00 UTC on that day.
qint64 Gun(const WatchCase& c) { return GunUnix(c.request.date, c.plan.gun, c.request.zone); }

// A point as gpsbabel's unicsv gives it: degrees to six places, the time in UTC.
struct Read {
    double lat = 0.0, lon = 0.0;
    // Stays 0 when the output has no Date column, as name stays empty without a Name column.
    qint64 unix = 0;
    QString name;
};

// gpsbabel's reading of a file: its tracks (-t) or its waypoints (-w); none when it is not installed.
std::optional<std::vector<Read>> Gpsbabel(const QByteArray& bytes, const char* format, const char* what) {
    const QString program = QStandardPaths::findExecutable("gpsbabel");
    // Only a missing program gives nullopt, which the tests turn into a skip. A run that goes
    // wrong records a failure and gives an empty list, so it cannot pass for a skip.
    if (program.isEmpty()) return std::nullopt;
    QProcess babel;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With utc=0 below, this keeps the machine's own zone out of the times that are compared to
    // the second.
    env.insert("TZ", "UTC");
    babel.setProcessEnvironment(env);
    // a file, not standard input: the FIT reader seeks
    QTemporaryFile file;
    // The flush matters: gpsbabel opens the file by its name and would miss bytes still in Qt's
    // buffer. The file is deleted when this object goes, so it has to outlive the run.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        ADD_FAILURE() << "cannot write the file for gpsbabel";
        return std::vector<Read>{};
    }
    babel.start(program, {what, "-i", format, "-f", file.fileName(), "-o", "unicsv,utc=0", "-F", "-"});
    // Two minutes at most, as the argument is in milliseconds. False also when the program could
    // not start, so the exit code is asked only of a run that ended.
    if (!babel.waitForFinished(120'000) || babel.exitCode() != 0) {
        ADD_FAILURE() << "gpsbabel: " << babel.readAllStandardError().toStdString();
        return std::vector<Read>{};
    }
    const QList<QByteArray> lines = babel.readAllStandardOutput().split('\n');
    const QList<QByteArray> head = lines.value(0).trimmed().split(',');
    // Columns are found by their heading, not by position, because Date and Name may be absent;
    // the index is then -1 and must be tested before it is used.
    const auto column = [&head](const char* name) { return head.indexOf(QByteArray(name)); };
    std::vector<Read> points;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cells = lines[i].trimmed().split(',');
        // Passes over the empty piece that split() leaves after the last newline: it has a single
        // cell, fewer than the heading.
        if (cells.size() < head.size()) continue;
        Read p;
        p.lat = cells[column("Latitude")].toDouble();
        p.lon = cells[column("Longitude")].toDouble();
        if (column("Date") >= 0) {
            const QDateTime t = QDateTime::fromString(QString(cells[column("Date")] + ' ' + cells[column("Time")]),
                                                      "yyyy/MM/dd HH:mm:ss");
            // The parsed value counts as local time. Its date and time are put unchanged into a
            // UTC one, otherwise the seconds would be off by the machine's offset.
            p.unix = QDateTime(t.date(), t.time(), QTimeZone::utc()).toSecsSinceEpoch();
        }
        if (column("Name") >= 0) p.name = QString::fromUtf8(cells[column("Name")]).remove('"');
        points.push_back(p);
    }
    return points;
}

TEST(TimedGpx, ReadBackByTheProgramsOwnReader) {
    for (const WatchCase& c : CourseCases()) {
        const auto read = ReadGpx(Exported(c, WatchFormat::Gpx), "back.gpx");
        ASSERT_TRUE(std::holds_alternative<Course>(read)) << c.id;
        const Course& back = std::get<Course>(read);
        EXPECT_EQ(back.name, c.request.name.toStdString()) << c.id;
        const TimedTrack track = Track(c);
        ASSERT_EQ(back.points.size(), track.points.size()) << c.id;
        for (std::size_t i = 0; i < back.points.size(); ++i) {
            // Half a step of the seventh decimal is 0.5e-7; the limit is a little wider for the
            // arithmetic. The elevation's 0.051 does the same for one decimal.
            ASSERT_NEAR(back.points[i].lat, track.points[i].lat, 0.6e-7) << c.id << " point " << i;
            ASSERT_NEAR(back.points[i].lon, track.points[i].lon, 0.6e-7) << c.id << " point " << i;
            ASSERT_NEAR(*back.points[i].elevation, *track.points[i].elevation, 0.051) << c.id << " point " << i;
        }
        // every point of the course is there, in its order, the rows' points between them
        std::size_t k = 0;
        for (const CoursePoint& p : back.points) {
            // k is the next course point awaited, and moves on only when that one is met; an added
            // row point leaves it alone. For a course A B C, a file A x B C takes k through 1, 1,
            // 2, 3, while A C B ends at 2 and fails. The bound is tested first, as k reaches the
            // size once all are found.
            if (k < c.course->points.size() && std::fabs(p.lat - c.course->points[k].lat) < 1e-7 &&
                std::fabs(p.lon - c.course->points[k].lon) < 1e-7) {
                ++k;
            }
        }
        EXPECT_EQ(k, c.course->points.size()) << c.id;
    }
}

TEST(TimedGpx, ReadBackByGpsbabelWithThePlansTimes) {
    for (const WatchCase& c : CourseCases()) {
        const QByteArray gpx = Exported(c, WatchFormat::Gpx);
        const auto points = Gpsbabel(gpx, "gpx", "-t");
        // The skip leaves the whole test, not just this case, so the later dereferences of a
        // Gpsbabel() result can rely on the program being there.
        if (!points) GTEST_SKIP() << "gpsbabel is not installed";
        const TimedTrack track = Track(c);
        ASSERT_EQ(points->size(), track.points.size()) << c.id;
        for (std::size_t i = 0; i < points->size(); ++i) {
            // unicsv's six decimals are the coarser rounding here, half a step being 0.5e-6. The
            // times have no such allowance: they must agree to the second.
            ASSERT_NEAR((*points)[i].lat, track.points[i].lat, 0.6e-6) << c.id << " point " << i;
            ASSERT_NEAR((*points)[i].lon, track.points[i].lon, 0.6e-6) << c.id << " point " << i;
            ASSERT_EQ((*points)[i].unix, Gun(c) + track.points[i].fromGun) << c.id << " point " << i;
        }
        const auto waypoints = Gpsbabel(gpx, "gpx", "-w");
        ASSERT_EQ(waypoints->size(), track.marks.size()) << c.id;
        for (std::size_t k = 0; k < track.marks.size(); ++k) {
            // A mark holds the index of its point in the track, so its place and time are that
            // point's: when the plan has the runner there, not when a cut-off closes.
            const TimedPoint& at = track.points[track.marks[k].point];
            EXPECT_EQ((*waypoints)[k].name.toStdString(), track.marks[k].name) << c.id;
            EXPECT_NEAR((*waypoints)[k].lat, at.lat, 0.6e-6) << c.id;
            EXPECT_EQ((*waypoints)[k].unix, Gun(c) + at.fromGun) << c.id;
        }
    }
}

TEST(FitCourse, ReadByGpsbabelIntoTheWatchsRecords) {
    for (const WatchCase& c : CourseCases()) {
        const auto points = Gpsbabel(Exported(c, WatchFormat::FitCourse), "garmin_fit", "-t");
        if (!points) GTEST_SKIP() << "gpsbabel is not installed";
        // The expected track goes through the same thinning with the same limit, so a long course
        // is compared record by record with the points that were kept.
        const TimedTrack track = ThinnedTrack(Track(c), kMaxFitRecords);
        ASSERT_EQ(points->size(), track.points.size()) << c.id;
        ASSERT_LE(points->size(), kMaxFitRecords) << c.id;
        for (std::size_t i = 0; i < points->size(); ++i) {
            // Wider than for the GPX: FIT stores a position as a whole number of 180/2^31 degrees,
            // and that rounding comes on top of gpsbabel's six decimals.
            ASSERT_NEAR((*points)[i].lat, track.points[i].lat, 1e-6) << c.id << " record " << i;
            ASSERT_NEAR((*points)[i].lon, track.points[i].lon, 1e-6) << c.id << " record " << i;
            ASSERT_EQ((*points)[i].unix, Gun(c) + track.points[i].fromGun) << c.id << " record " << i;
        }
    }
}

TEST(WatchExport, TimesPassMidnightOntoTheNextDate) {
    // the gun at 22:00 in Japan on 7 March (13:00Z), 14 hours to the finish: 03:00Z on the 8th
    const std::vector<WatchCase> cases = CourseCases();
    const auto night = std::find_if(cases.begin(), cases.end(), [](const WatchCase& c) { return c.id == "overnight100"; });
    // Must stop the test here, since night is dereferenced from the next line on.
    ASSERT_NE(night, cases.end());
    const QByteArray gpx = Exported(*night, WatchFormat::Gpx);
    EXPECT_TRUE(gpx.contains("<time>2027-03-07T13:00:00Z</time>"));  // the start line, at the gun
    const QByteArray finish = "<time>2027-03-08T03:00:00Z</time>";  // the last point's
    // The last time in the file is the final track point's, as GPX puts the waypoints before the
    // tracks. Taking as many bytes as the expected element has makes the comparison exact.
    EXPECT_EQ(gpx.mid(gpx.lastIndexOf("<time>"), finish.size()), finish);
    const auto waypoints = Gpsbabel(gpx, "gpx", "-w");
    if (!waypoints) GTEST_SKIP() << "gpsbabel is not installed";
    // Two cut-offs and the finish, in course order; this race has no aid stations. The finish is
    // therefore at index 2.
    ASSERT_EQ(waypoints->size(), 3u);
    EXPECT_EQ((*waypoints)[0].name, "第1関門 山の家");
    EXPECT_EQ((*waypoints)[1].name, "第2関門 湖畔の駐車場");
    EXPECT_EQ((*waypoints)[2].unix, QDateTime(QDate(2027, 3, 8), QTime(3, 0), QTimeZone::utc()).toSecsSinceEpoch());
    const auto records = Gpsbabel(Exported(*night, WatchFormat::FitCourse), "garmin_fit", "-t");
    ASSERT_FALSE(records->empty());
    EXPECT_EQ(records->back().unix, (*waypoints)[2].unix);
    // Cut-offs that close on later days must not upset the marks: the one at 90 km closes at 01:00
    // on the 9th, after the finish, yet its waypoint carries the planned passing time.
    for (const Read& at : *waypoints) EXPECT_GT(at.unix, records->front().unix) << at.name.toStdString();
}

TEST(WatchExport, AHundredMilesPastADayThinnedToTheWatch) {
    // 28:30:00 from a 05:00 gun in California (12:00Z on 26 June): the finish at 16:30Z on
    // the 27th. The made course always, Western States where the machine has it.
    const qint64 gun = QDateTime(QDate(2027, 6, 26), QTime(12, 0), QTimeZone::utc()).toSecsSinceEpoch();
    const qint64 finish = gun + 28 * 3600 + 30 * 60;
    // Counts the races checked, so that a renamed id cannot let the loop pass without testing
    // anything.
    int races = 0;
    for (const WatchCase& c : CourseCases()) {
        if (c.id != "mountain100mi" && c.id != "wser") continue;
        ++races;
        ASSERT_EQ(Gun(c), gun) << c.id;
        // A condition of the case itself: with no more points than the limit, neither the thinning
        // note nor the full record count below could be expected.
        ASSERT_GT(c.course->points.size(), kMaxFitRecords) << c.id;
        const QByteArray gpx = Exported(c, WatchFormat::Gpx);
        EXPECT_TRUE(gpx.contains("<time>2027-06-26T12:00:00Z</time>")) << c.id;  // the start line
        const QByteArray last = "<time>2027-06-27T16:30:00Z</time>";
        EXPECT_EQ(gpx.mid(gpx.lastIndexOf("<time>"), last.size()), last) << c.id;
        const auto made = ExportWatch(c.request, WatchFormat::FitCourse);
        ASSERT_TRUE(std::holds_alternative<WatchExport>(made)) << c.id;
        const WatchExport& fit = std::get<WatchExport>(made);
        ASSERT_FALSE(fit.notes.isEmpty()) << c.id;
        EXPECT_TRUE(fit.notes.front().startsWith(QString::fromUtf8(watch_words::kThinnedHead))) << c.id;
        const auto records = Gpsbabel(fit.bytes, "garmin_fit", "-t");
        // The GPX times and the note are checked before this point, so they are covered for the
        // first race even without gpsbabel.
        if (!records) GTEST_SKIP() << "gpsbabel is not installed";
        // Exactly the limit, not merely within it: thinning has to use all the room, and keep both
        // the start and the finish.
        ASSERT_EQ(records->size(), kMaxFitRecords) << c.id;
        EXPECT_EQ(records->front().unix, gun) << c.id;
        EXPECT_EQ(records->back().unix, finish) << c.id;
        // the stops stay: as many records at their place as the plan has stops, twice
        const std::size_t stops = static_cast<std::size_t>(std::count_if(c.plan.rows.begin(), c.plan.rows.end(), CarriesStop));
        EXPECT_GT(stops, 0u) << c.id;
        std::size_t waits = 0;
        for (std::size_t i = 1; i < records->size(); ++i) {
            const Read& a = (*records)[i - 1];
            const Read& b = (*records)[i];
            // A wait is two records in a row at one place with the clock moving on. The exact
            // comparison works because both come from six-decimal text. Close course points may
            // round to the same place and count too, hence at least as many waits as stops, not
            // equally many.
            waits += a.lat == b.lat && a.lon == b.lon && b.unix > a.unix ? 1 : 0;
        }
        EXPECT_GE(waits, stops) << c.id;
    }
    EXPECT_GE(races, 1);
}

TEST(WatchExport, TheWritersCountPastADay) {
    // a track of ten days, as a race of 240 hours would give: each time on its own date
    TimedTrack track;
    // From 05:00 on 7 March, 30 hours is 11:00 on the 8th, 100 hours (4 days and 4) is 09:00 on
    // the 11th, and 239 hours (9 days and 23) is 04:00 on the 17th. The writers are called
    // directly, so no plan is needed for such a race.
    const std::int64_t hours[] = {0, 30, 100, 239};
    for (std::size_t k = 0; k < std::size(hours); ++k) {
        track.points.push_back({35.0 + 0.01 * static_cast<double>(k), 139.0, 10.0, 10'000.0 * static_cast<double>(k),
                                hours[k] * 3600, true});
    }
    // The last value is an index into the points above: 2 is the one at 100 hours, 3 the last.
    track.marks.push_back({MarkKind::Cutoff, "第1関門 山頂", 2});
    track.marks.push_back({MarkKind::Finish, "ゴール", 3});
    const qint64 gun = QDateTime(QDate(2027, 3, 7), QTime(5, 0), QTimeZone::utc()).toSecsSinceEpoch();
    const QByteArray gpx = TimedGpx(track, "十日間", gun);
    for (const char* time : {"2027-03-07T05:00:00Z", "2027-03-08T11:00:00Z", "2027-03-11T09:00:00Z", "2027-03-17T04:00:00Z"}) {
        EXPECT_TRUE(gpx.contains(QByteArray("<time>") + time + "</time>")) << time;
    }
    const WatchResult fit = FitCourseFile(track, "十日間", {gun, gun});
    ASSERT_TRUE(std::holds_alternative<WatchFile>(fit));
    const std::vector<std::uint8_t>& bytes = std::get<WatchFile>(fit).bytes;
    // The size is passed because FIT is binary: a zero byte would otherwise end the data early.
    const auto records = Gpsbabel(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
                                  "garmin_fit", "-t");
    if (!records) GTEST_SKIP() << "gpsbabel is not installed";
    ASSERT_EQ(records->size(), std::size(hours));
    for (std::size_t k = 0; k < std::size(hours); ++k) EXPECT_EQ((*records)[k].unix, gun + hours[k] * 3600) << k;
}

TEST(TimedGpx, NamesEscapedAsXml) {
    WatchCase c = CourseCases().front();
    c.request.name = "A&B <東京> \"春\"";
    // Reading with a real XML parser tests the escaping both ways: a bare & or < would be an
    // error, and one escaped twice would come back as different text.
    QXmlStreamReader xml(Exported(c, WatchFormat::Gpx));
    QStringList names;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("name")) {
            names << xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(names.first(), c.request.name);  // the metadata's
    EXPECT_EQ(names.last(), c.request.name);   // the track's
}

TEST(WatchExport, RefusedInTheRunnersWords) {
    WatchCase onCourse = CourseCases().front();
    // The copies share one course. Only the request's pointers are cleared here, which is what
    // ExportWatch is given; the case's own course stays set.
    WatchCase without = onCourse;
    without.request.course = nullptr;
    without.request.profile = nullptr;
    // FIT counts seconds from the end of 1989 but keeps the values below 0x10000000 for a device's
    // own clock, so a date in 1995 is still too early for it. GPX writes the date as text and has
    // no such limit.
    WatchCase in1995 = onCourse;
    in1995.request.date = QDate(1995, 1, 1);
    WatchCase noRunning = onCourse;
    // With the finish equal to the start loss, 0:03:10 for this race, no time is left for running.
    // The case's plan is not made again, as the export works from the request.
    noRunning.request.done.result.finish = noRunning.request.done.loss;
    struct Case {
        const char* what;
        // Points at the cases above, which have to outlive the table.
        const WatchCase* race;
        WatchFormat format;
        std::optional<std::string> refused;  // none: made
    };
    const Case cases[] = {
        {"a course without a course", &without, WatchFormat::FitCourse, watch_words::kNoCourse},
        {"a GPX without a course", &without, WatchFormat::Gpx, watch_words::kGpxNoCourse},
        {"a workout needs none", &without, WatchFormat::FitWorkout, std::nullopt},
        {"a race in 1995: before FIT's dates", &in1995, WatchFormat::FitCourse, watch_words::kTimeOutOfRange},
        {"a GPX of 1995 is a GPX", &in1995, WatchFormat::Gpx, std::nullopt},
        {"no running time: no plan", &noRunning, WatchFormat::FitWorkout, words::kPlanNoRunning},
    };
    for (const Case& c : cases) {
        const auto made = ExportWatch(c.race->request, c.format);
        if (c.refused) {
            // Must end the test on a mismatch, as std::get on the other alternative would throw.
            ASSERT_TRUE(std::holds_alternative<WatchExportRefused>(made)) << c.what;
            EXPECT_EQ(std::get<WatchExportRefused>(made).message.toStdString(), *c.refused) << c.what;
        } else {
            EXPECT_TRUE(std::holds_alternative<WatchExport>(made)) << c.what;
        }
    }
}

TEST(WatchExport, TheNotesSayWhatWasDone) {
    for (const WatchCase& c : CourseCases()) {
        // This race gives both notes at once: its course has 30,001 points, and its name is longer
        // than the FIT field.
        if (c.id != "dense_marathon") continue;
        const auto made = ExportWatch(c.request, WatchFormat::FitCourse);
        ASSERT_TRUE(std::holds_alternative<WatchExport>(made));
        const QStringList notes = std::get<WatchExport>(made).notes;
        // Checked before the indexing below. The order is part of the test: thinning first, then
        // the name.
        ASSERT_EQ(notes.size(), 2) << notes.join('\n').toStdString();
        // Only the first two digits are compared, so the number of points added for the rows may
        // change without breaking the test.
        EXPECT_TRUE(notes[0].startsWith(QString::fromUtf8(watch_words::kThinnedHead) + "30"))
            << notes[0].toStdString();  // 30,001 points and the rows
        EXPECT_TRUE(notes[0].contains("10000")) << notes[0].toStdString();
        // The note quotes the full name the runner gave, not the shortened one in the file.
        EXPECT_TRUE(notes[1].startsWith(QString::fromUtf8(watch_words::kNameCutHead) + c.request.name))
            << notes[1].toStdString();
    }
}

}  // namespace
}  // namespace kelmira
