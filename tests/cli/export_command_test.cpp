// kelmira export as a script meets it: each format written from a race file, the workout
// instead of a course for a race without one (and said), the notes of a thinned track on
// standard error, and the exit statuses of what cannot be written. (What the files hold is
// checked by the independent readers, tests/watch.)
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/cli/program_run.h"
#include "tests/common/course_maker.h"

namespace {

using namespace kelmira::testing_course;

// A file that cannot be opened reads as empty, just like one with nothing in it. The checks on its
// contents then fail as ordinary comparisons, FitFileType giving -1.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The FIT file's type: the first field of file_id, the first message after its definition.
int FitFileType(const QByteArray& fit) { return fit.size() > 33 ? static_cast<unsigned char>(fit[33]) : -1; }

}  // namespace

// The slots share one temporary folder, and Qt Test calls initTestCase before the others, so each
// row finds the courses and race files already there. The rows of written() write a to h and those
// of refused() name only x, which lets refused() take any x.fit or x.gpx in the folder as its own
// doing.
class ExportCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void written_data();
    void written();
    void refused_data();
    void refused();

private:
    QStringList In(const char* line) const;
    QTemporaryDir folder_;
};

// Puts the files of a command line into the temporary folder. The line is split first and the
// folder added afterwards, so a folder path with a space in it still stays one argument.
QStringList ExportCommand::In(const char* line) const {
    QStringList words = Words(line);
    for (QString& word : words) {
        // The match is on the ending, dot included: "hills.gpx" becomes a path, while the "gpx" of
        // "--format gpx" and the date "3/5" are left as they are.
        if (word.endsWith(".gpx") || word.endsWith(".kelmira") || word.endsWith(".fit") || word.endsWith("/")) {
            word = folder_.filePath(word);
        }
    }
    return words;
}

void ExportCommand::initTestCase() {
    QVERIFY(folder_.isValid());
    // The last number is the count of points. Only dense.gpx, with 20001, is over the limit of
    // 10000 that the "thinned" row expects to be told of; 4001 and 2001 stay under it, so those
    // exports have nothing to say.
    for (const auto& [name, course] : {std::pair{"hills.gpx", MakeCourse(HundredKmHills(), 100.0, 4'001, "峠越え100")},
                                       std::pair{"dense.gpx", MakeCourse(HundredKmHills(), 100.0, 20'001, "峠越え100")},
                                       std::pair{"marathon.gpx", MakeCourse({{0, 0}, {21, 80}, {42.195, 0}}, 42.195, 2'001)}}) {
        // The file is closed at the end of each pass, which puts the whole course on disk before
        // the program is started to read it.
        QFile file(folder_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(CourseGpx(course)));
    }
    // The race files come from the program itself, so a fault in "race new" stops every case here.
    // flat and miles are given no course, which the fallback and step limit rows rely on; the
    // cutoff at 40 km in hills supplies a waypoint name expected later.
    for (const char* line : {"race new 峠越え 100 --lap 7:00 --start 05:00 --cutoff 40=10:00 --course hills.gpx -o hills.kelmira",
                             "race new 峠越え 100 --lap 7:00 --course dense.gpx -o dense.kelmira",
                             "race new 平地 42.195 --goal 3:30:00 -o flat.kelmira",
                             "race new 百マイル 160.9344 --goal 22:00:00 --every 1 -o miles.kelmira"}) {
        const ProgramRun made = RunProgram(In(line));
        // Standard error is compared before the status, so that a failure shows what the program
        // said and not just a number.
        QCOMPARE(QString::fromUtf8(made.err), "");
        QCOMPARE(made.status, 0);
    }
}

void ExportCommand::written_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("fitType");  // -1: a GPX
    QTest::addColumn<QString>("told");  // what standard error begins with
    QTest::addColumn<QStringList>("waypoints");  // a GPX's
    // In the FIT format a file type of 6 is a course and 5 a workout.
    QTest::newRow("a course") << "export a.fit --race hills.kelmira --date 2027-05-03" << "a.fit" << 6 << "" << QStringList{};
    QTest::newRow("the workout asked for") << "export b.fit --race hills.kelmira --workout" << "b.fit" << 5 << "" << QStringList{};
    QTest::newRow("a timed GPX") << "export c.gpx --race hills.kelmira --format gpx --date 2027-05-03" << "c.gpx" << -1 << ""
                                 << QStringList{"第1関門 40km", "ゴール"};
    // The aid station at 40 km falls on the cutoff there and gets no waypoint of its own: the two
    // --aid options, the cutoff and the goal give three names, not four.
    QTest::newRow("the plan's aid stations and stops from the options")
        << "export h.gpx --race hills.kelmira --format gpx --date 2027-05-03 --split typical --aid 33.3=5:00 --aid 40"
        << "h.gpx" << -1 << "" << QStringList{"エイド 33.3km", "第1関門 40km", "ゴール"};
    QTest::newRow("no course: the workout, said")
        << "export d.fit --race flat.kelmira" << "d.fit" << 5 << "コースがないため FIT コースは作れません" << QStringList{};
    QTest::newRow("thinned, said") << "export e.fit --race dense.kelmira" << "e.fit" << 6 << "コースの点 20001 を時計の上限 10000 に間引きました" << QStringList{};
    // --every 1 cuts the plan into 162 segments against a limit of 50 steps. The note is expected
    // even though the workout was asked for.
    QTest::newRow("more segments than a watch's steps, said")
        << "export g.fit --race miles.kelmira --workout" << "g.fit" << 5
        << "プランの区間 162 をワークアウトの上限 50 ステップに減らしました" << QStringList{};
    QTest::newRow("an option over the file's") << "export f.fit --race flat.kelmira --course marathon.gpx" << "f.fit" << 6 << "" << QStringList{};
}

void ExportCommand::written() {
    QFETCH(QString, line);
    QFETCH(QString, file);
    QFETCH(int, fitType);
    QFETCH(QString, told);
    QFETCH(QStringList, waypoints);
    const ProgramRun run = RunProgram(In(line.toUtf8().constData()));
    // An empty text has to be compared whole, since every string starts with an empty one and a
    // stray message would pass the second test.
    if (told.isEmpty()) QCOMPARE(QString::fromUtf8(run.err), "");
    else QVERIFY2(QString::fromUtf8(run.err).startsWith(told), run.err.constData());
    QCOMPARE(run.out, "");
    QCOMPARE(run.status, 0);
    const QByteArray bytes = Read(folder_.filePath(file));
    if (fitType >= 0) {
        QCOMPARE(bytes.mid(8, 4), ".FIT");
        // Byte 33 is the type as long as the file header has 14 bytes and the definition of
        // file_id four fields: 14 + (6 + 4 × 3) + 1 for the header of the data message = 33.
        // Another field in that definition moves it.
        QCOMPARE(FitFileType(bytes), fitType);
    } else {
        // The date is fixed here, so a new GPX row needs --date 2027-05-03 as well.
        QVERIFY(bytes.contains("<time>2027-05-03T"));
        // The count catches a waypoint too many, which looking for the names alone would let
        // through. Their order is not checked.
        QCOMPARE(bytes.count("<wpt "), waypoints.size());
        for (const QString& name : waypoints) QVERIFY2(bytes.contains("<name>" + name.toUtf8() + "</name>"), qPrintable(name));
    }
}

// Status 2 goes with a mistake in the command line, status 1 with a line that reads well but
// cannot be carried out.
void ExportCommand::refused_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    QTest::newRow("no race") << "export x.fit" << 2 << Usage("--race FILE がありません");
    QTest::newRow("no file") << "export --race hills.kelmira" << 2 << Usage("FILE がありません");
    QTest::newRow("a format it does not know") << "export x.fit --race hills.kelmira --format tcx" << 2
                                               << Usage("--format 'tcx' は使えません (fit, gpx)");
    QTest::newRow("a workout as GPX") << "export x.gpx --race hills.kelmira --format gpx --workout" << 2
                                      << Usage("--workout は FIT の形式です (--format gpx とは使えません)");
    QTest::newRow("a date it cannot read") << "export x.fit --race hills.kelmira --date 3/5" << 2
                                           << Usage("--date '3/5' は日付ではありません (YYYY-MM-DD: 2026-05-03)");
    // The same race without a course falls back to a workout as FIT; as GPX there is nothing to
    // fall back to, so it is refused.
    QTest::newRow("a GPX without a course") << "export x.gpx --race flat.kelmira --format gpx" << 1
                                            << "コースがないため時刻付き GPX は作れません。GPX コースを開いてください。\n";
    QTest::newRow("a course in 1990") << "export x.fit --race hills.kelmira --date 1990-05-03" << 1
                                      << "FIT の時刻（1998年〜2126年の秒）に収まらない日時です。レースの日付と号砲時刻を確かめてください。\n";
    // With an empty err, refused() asks only that something was said, whatever its wording.
    QTest::newRow("a folder that is not there") << "export nowhere/x.fit --race hills.kelmira" << 1 << "";
}

void ExportCommand::refused() {
    QFETCH(QString, line);
    QFETCH(int, status);
    QFETCH(QString, err);
    const ProgramRun run = RunProgram(In(line.toUtf8().constData()));
    if (!err.isEmpty()) QCOMPARE(QString::fromUtf8(run.err), err);
    QVERIFY(!run.err.isEmpty());
    QCOMPARE(run.status, status);
    // A refusal must not leave an output file behind, not even an empty or partly written one.
    QVERIFY(!QFile::exists(folder_.filePath("x.fit")) && !QFile::exists(folder_.filePath("x.gpx")));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(ExportCommand)
#include "export_command_test.moc"
