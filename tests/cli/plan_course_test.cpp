// `kelmira plan … --course FILE.gpx` as a script runs it: the course's columns in the
// text, TSV and CSV, its fields in the JSON, what a jump between segments and a noisy
// track add to both, and a file that cannot be used refused.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <string>

#include "program_run.h"
#include "tests/common/course_maker.h"

namespace {

using namespace kelmira::testing_course;

// The tests make GPX courses, write them to a temporary directory and run the same 100 km plan
// over them in its different formats. One hilly course, written once by initTestCase, serves text,
// tableColumns and json, and its figures at 40 and 45 km recur in them, so a change to the course
// reaches all three. The notes and refused tests write their own files as they run.
class PlanCourse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void text();
    void tableColumns_data();
    void tableColumns();
    void json();
    void notes_data();
    void notes();
    void refused_data();
    void refused();

private:
    QString Write(const QString& name, const std::string& text);

    QTemporaryDir dir_;
    QString hills_;
};

// The 100 km example: 7:00/km, gun 05:00, 3 minutes' loss, a cut-off at 40 km at 10:00.
const QStringList kHundred{"plan", "100", "--lap", "7:00", "--start", "05:00:00", "--loss", "3:00", "--cutoff",
                           "40=10:00"};

// Returns the path for --course, or an empty string when the file cannot be opened, which
// initTestCase turns into a failure. A file of the same name is overwritten.
QString PlanCourse::Write(const QString& name, const std::string& text) {
    QFile file(dir_.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.fileName();
}

void PlanCourse::initTestCase() {
    QVERIFY(dir_.isValid());
    // The name given here is what the text prints after コース and what the JSON holds as the
    // course's name.
    hills_ = Write("hills.gpx", CourseGpx(MakeCourse(HundredKmHills(), 100.0, 10'001, "峠越え100")));
    QVERIFY(!hills_.isEmpty());
}

void PlanCourse::text() {
    const ProgramRun run = RunProgram(kHundred + QStringList{"--course", hills_});
    QCOMPARE(run.status, 0);
    QCOMPARE(QString::fromUtf8(run.err), "");
    const QStringList lines = QString::fromUtf8(run.out).split('\n');
    // simplified() folds the padding between columns into single spaces, so the checks hold
    // whatever the column widths.
    QCOMPARE(lines[0].simplified(),
             "地点 km 標高 上り 下り 号砲から 区間 区間ペース 必要ペース 時刻 関門 余裕 判定");
    // the top at 40 km: climbed 250 m since 35 km (the smoothed top a little lower), and late for the cut-off
    const QString top = lines.filter(QRegularExpression("^40km ")).value(0).simplified();
    // In order these are the place, km, elevation, climb and descent since the row before. The
    // space at the end keeps a descent such as 05 or 0.5 from passing as 0.
    QVERIFY2(top.startsWith("40km 40 997 247 0 "), qPrintable(top));
    QVERIFY2(top.endsWith("関門アウト"), qPrintable(top));
    // contains() on a list compares whole lines, so an extra word or figure in one of these fails
    // the test. Climb less descent is 997 - 597 = 400 m, the net rise of the course.
    for (const char* line : {"コース 峠越え100", "コース実測 100.00 km → 100 km に合わせています",
                             "累積標高 上り 997m 下り 597m", "最低点 0m", "最高点 997m"}) {
        QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
    }
    // the flat plan makes the cut-off
    const QStringList flat = QString::fromUtf8(RunProgram(kHundred).out).split('\n');
    // At an even 7:00/km, 40 km takes 4:40:00; with the gun at 05:00 and 3 minutes lost that is
    // 09:43, 17 minutes inside the cut-off. The climbing in the hilly plan uses up that margin.
    QVERIFY(!flat.filter(QRegularExpression("^40km ")).value(0).contains("関門アウト"));
    QVERIFY(!flat[0].contains("標高"));
}

void PlanCourse::tableColumns_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("separator");
    QTest::newRow("tsv") << "tsv" << "\t";
    QTest::newRow("csv") << "csv" << ",";
}

void PlanCourse::tableColumns() {
    QFETCH(QString, format);
    QFETCH(QString, separator);
    const QStringList lines =
        QString::fromUtf8(RunProgram(kHundred + QStringList{"--course", hills_, "--format", format}).out)
            .split('\n', Qt::SkipEmptyParts);
    // The cells are compared without simplified(), so padding inside a TSV or CSV cell would fail
    // here.
    QCOMPARE(lines[0].split(separator).mid(0, 6), (QStringList{"地点", "km", "標高", "上り", "下り", "号砲から"}));
    // No space follows 45km in the pattern, because a tab or a comma comes next. The row agrees
    // with the top at 40 km: 997 - 297 = 700.
    QCOMPARE(lines.filter(QRegularExpression("^45km")).value(0).split(separator).mid(0, 5),
             (QStringList{"45km", "45", "700", "0", "297"}));
    const QStringList flat =
        QString::fromUtf8(RunProgram(kHundred + QStringList{"--format", format}).out).split('\n');
    QVERIFY(!flat[0].contains("標高"));
}

void PlanCourse::json() {
    const ProgramRun run = RunProgram(kHundred + QStringList{"--course", hills_, "--format", "json"});
    QCOMPARE(run.status, 0);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject course = json["summary"].toObject()["course"].toObject();
    QCOMPARE(course["name"], "峠越え100");
    // The measured length is a computed sum, so it is allowed to be a metre out; the scale's
    // tolerance is also about a metre over 100 km.
    QVERIFY(qAbs(course["measuredKm"].toDouble() - 100.0) < 0.001);
    QVERIFY(qAbs(course["scale"].toDouble() - 1.0) < 0.00001);
    QCOMPARE(course["climb"], 997);
    QCOMPARE(course["descent"], 597);
    QCOMPARE(course["lowest"], 0);
    QCOMPARE(course["highest"], 997);
    for (const QJsonValue& value : json["rows"].toArray()) {
        const QJsonObject row = value.toObject();
        // The row is found by its distance, not its position, so rows added before it do no harm.
        // The return at the end of the block means that QFAIL is reached only when no row matches.
        if (row["km"] != 45) continue;
        QCOMPARE(row["elevation"], 700);
        QCOMPARE(row["climb"], 0);
        QCOMPARE(row["descent"], 297);
        // an ordinary course has nothing more to say
        for (const char* key : {"gaps", "gapKm", "smoothM", "usualClimb", "notes"}) QVERIFY2(!course.contains(key), key);
        return;
    }
    QFAIL("no row at 45 km");
}

// A course with a jump between its tracks, and a flat road under noise: the text says so
// in a line of its own (under the measured length, under the climb), the JSON in numbers
// and in the same words.
void PlanCourse::notes_data() {
    // Here "line" is the start of the expected note, "after" the start of the line directly above
    // it, and "fields" the numbers the JSON must hold.
    QTest::addColumn<QString>("gpx");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QJsonObject>("fields");
    const auto jumped = Joined({Segment(0, 60, 0), Segment(72.5, 112.5, 0)});
    // The tracks cover 0 to 60 km and 72.5 to 112.5 km, so 60 + 40 = 100 km are measured and the
    // 12.5 km between them are left out. Counting the jump would give 112.5 km, over the 10% that
    // the refused test shows as the limit.
    QTest::newRow("a jump between tracks")
        << QString::fromStdString(CourseGpx(jumped))
        << "記録の切れ目で 12.50 km 飛んでいる所（1か所）は距離に含めていません" << "コース実測 100.00 km"
        << QJsonObject{{"gaps", 1}, {"gapKm", 12.5}};
    const auto noisy = WithNoise(MakeCourse({{0, 20}}, 100.0, 2001), 15.0);
    // The expected text stops just before the climb figure at 100 m, so the test does not depend
    // on what the noise adds up to.
    QTest::newRow("a noisy track") << QString::fromStdString(CourseGpx(noisy))
                                   << "標高の平滑化 前後 1100 m（上り下りが 100 m ごとに入れ替わる細かな揺れが多く、"
                                      "坂ではなくノイズと見なしました。前後 100 m では上り "
                                   << "累積標高" << QJsonObject{{"smoothM", 1100}};
}

void PlanCourse::notes() {
    QFETCH(QString, gpx);
    QFETCH(QString, line);
    QFETCH(QString, after);
    QFETCH(QJsonObject, fields);
    // Each data row reuses this name, and opening the file for writing empties it first, so
    // nothing of the earlier course remains.
    const QString file = Write("notes.gpx", gpx.toStdString());
    const QStringList lines =
        QString::fromUtf8(RunProgram(kHundred + QStringList{"--course", file}).out).split('\n');
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(line); });
    // The note must not be the first line either, since the line before it is read next.
    QVERIFY2(found != lines.end() && found != lines.begin(), qPrintable(line));
    const qsizetype at = found - lines.begin();
    QVERIFY2(lines[at - 1].startsWith(after), qPrintable(lines[at - 1]));

    const ProgramRun run = RunProgram(kHundred + QStringList{"--course", file, "--format", "json"});
    QCOMPARE(run.status, 0);
    const QJsonObject course = QJsonDocument::fromJson(run.out).object()["summary"].toObject()["course"].toObject();
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        // A missing key reads as 0, which is far enough from 1, 12.5 and 1100 to fail here.
        QVERIFY2(qAbs(course[field.key()].toDouble() - field.value().toDouble()) < 0.001, qPrintable(field.key()));
    }
    // The array must hold this one note and no other, in the exact words of the text output.
    QCOMPARE(course["notes"].toArray(), QJsonArray{lines[at]});
}

void PlanCourse::refused_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a course") << "broken.gpx" << "「broken.gpx」: コースのファイル（GPX）ではないか、壊れています（1行目）。";
    // 42.5 km is 57.5% short of 100 km, far past the 10% allowed.
    QTest::newRow("another race") << "marathon.gpx"
                                  << "「marathon.gpx」: コースの長さ 42.50 km がレースの距離 100 km と10%以上違います。";
    QTest::newRow("no file") << "gone.gpx" << "「gone.gpx」: ファイルを開けません。";
}

void PlanCourse::refused() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    // Both files are written for each row, whichever it names; gone.gpx is left out so that
    // opening it fails.
    Write("broken.gpx", "not xml");
    Write("marathon.gpx", CourseGpx(MakeCourse({{0, 0}}, 42.5, 500)));
    for (const char* format : {"text", "json"}) {
        const ProgramRun run = RunProgram(kHundred + QStringList{"--course", dir_.filePath(file), "--format", format});
        QCOMPARE(run.status, 1);
        QCOMPARE(QString::fromUtf8(run.err), message + "\n");
        // Asking for JSON makes no difference to a refused course: the message goes to standard
        // error and no object is printed.
        QCOMPARE(run.out, "");
    }
}

}  // namespace

QTEST_GUILESS_MAIN(PlanCourse)
#include "plan_course_test.moc"
