// `kelmira cutoffs` and `plan --cutoffs-file` as a script meets them: a guide in a file
// or on standard input, the answer in text and JSON, and the exit statuses.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "tests/cli/program_run.h"

namespace {

// A guide of an evening 100 km race: a header, rows by the clock and from the gun, a
// bare time before the gun, a note, a line with no time and one beyond the race.
const char kGuide[] =
    "関門\t距離\t閉鎖時刻\n"
    "第1関門\t21km\t23:10\n"
    "第2関門\t50km\tスタートから8時間\n"
    "ゴール\t100km\t16:00\n"
    "\n"
    "※ 荒天時は変更します\n"
    "80km地点 5時\n"
    "みさき橋 60km\n"
    "120km 翌10:00\n";

const char kGuideText[] =
    "1 関門なし | 関門\t距離\t閉鎖時刻\n"
    "2 読めた 21km 23:10:00 時刻 | 第1関門\t21km\t23:10\n"
    "3 読めた 50km 翌04:00:00 経過時間 | 第2関門\t50km\tスタートから8時間\n"
    "4 読めた 100km 翌16:00:00 時刻 | ゴール\t100km\t16:00\n"
    "5 関門なし | \n"
    "6 関門なし | ※ 荒天時は変更します\n"
    "7 要確認 80km 翌05:00:00 時刻 (号砲より前の時刻: 翌日としました) | 80km地点 5時\n"
    "8 読めない (時刻がありません) | みさき橋 60km\n"
    "9 読めない (レースの距離を超えています) | 120km 翌10:00\n"
    "読めた 3、要確認 1、読めない 2、関門なし 3\n";

}  // namespace

// Each test starts the real program through RunProgram and judges it by status, standard output
// and standard error. Qt Test finds the private slots through the meta-object, calls initTestCase
// before the tests and pairs exitStatuses_data with exitStatuses by name. The class is declared in
// a .cpp file, so its moc output is included at the end.
class CutoffsCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsAGuideAsText();
    void readsAGuideAsJson();
    void readsStandardInput();
    void exitStatuses_data();
    void exitStatuses();
    void planTakesTheReadAndCheckedCutoffs();
    void choicesAndOneCutoffAPlace();
    void cutoffsOnLaterDays();
    void namesReachThePlan();

private:
    // Kept out of the private slots, where Qt Test would take it for a test.
    QString write(const QString& name, const QByteArray& bytes);
    // Removed with its contents when the test object is destroyed, so the guide file outlasts
    // every test.
    QTemporaryDir folder;
    // Path of the shared guide, empty until initTestCase has run.
    QString guide;
};

QString CutoffsCommand::write(const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    // QVERIFY ends in a bare return, which does not fit a function returning QString, so a failed
    // open stops the whole run here.
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
    // The file is flushed and closed as it goes out of scope, before a caller can hand the path to
    // the program.
    return path;
}

void CutoffsCommand::initTestCase() {
    // A failure here makes Qt Test skip the tests, which would otherwise run without their guide.
    QVERIFY(folder.isValid());
    guide = write("guide.txt", QByteArray("\xEF\xBB\xBF") + kGuide);  // with a byte-order mark
}

void CutoffsCommand::readsAGuideAsText() {
    const ProgramRun run = RunProgram({"cutoffs", guide, "--start", "20:00", "--distance", "100"});
    QCOMPARE(run.status, 0);
    // Compared as one string, so order, spacing and the final newline count too. Decoding both
    // sides keeps the Japanese legible in a failure message.
    QCOMPARE(QString::fromUtf8(run.out), QString::fromUtf8(kGuideText));
    // Lines that could not be read are explained in the answer itself, so standard error stays
    // empty. The plan command reports them there instead.
    QCOMPARE(QString::fromUtf8(run.err), QString());
}

void CutoffsCommand::readsAGuideAsJson() {
    const ProgramRun run =
        RunProgram({"cutoffs", guide, "--start", "20:00:00", "--distance", "100", "--format", "json"});
    QCOMPARE(run.status, 0);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    // Checked before the contents, because a failed parse yields an empty object and would
    // otherwise show up as a wrong number of lines.
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray lines = json["lines"].toArray();
    // Headers, notes and blank lines have entries too, so index i holds guide line i + 1.
    QCOMPARE(lines.size(), 9);
    const QJsonObject elapsed = lines[2].toObject();
    QCOMPARE(elapsed["line"].toInt(), 3);
    QCOMPARE(elapsed["text"].toString(), QString::fromUtf8("第2関門\t50km\tスタートから8時間"));
    QCOMPARE(elapsed["status"].toString(), QString("read"));
    // A missing key would give Undefined, which differs from Null, so this also requires the key
    // to be present.
    QCOMPARE(elapsed["reason"], QJsonValue(QJsonValue::Null));
    // Comparing whole objects catches extra and missing keys. The time carries no 翌 here: the day
    // stands apart in nextDay, 1 for 28:00 counted from the start day's midnight.
    QCOMPARE(elapsed["cutoffs"].toArray().first().toObject(),
             (QJsonObject{{"place", "km"}, {"km", 50}, {"closes", "04:00:00"}, {"nextDay", 1}, {"from", "elapsed"},
                          {"name", QJsonValue::Null}}));
    // 16:00 comes before the 20:00 gun, so the finish closes on the next day although the guide
    // does not say so.
    const QJsonObject finish = lines[3].toObject()["cutoffs"].toArray().first().toObject();
    QCOMPARE(finish["closes"].toString(), QString("16:00:00"));
    QCOMPARE(finish["nextDay"].toInt(), 1);
    QCOMPARE(finish["from"].toString(), QString("clock"));
    QCOMPARE(lines[6].toObject()["status"].toString(), QString("check"));
    QCOMPARE(lines[7].toObject()["cutoffs"].toArray().size(), 0);
    QCOMPARE(lines[7].toObject()["reason"].toString(), QString::fromUtf8("時刻がありません"));
    QCOMPARE(json["summary"].toObject(), (QJsonObject{{"read", 3}, {"check", 1}, {"unread", 2}, {"none", 3}}));

    // a named place and a distance unknown: the guide's 120 km is taken, the half-way point has no km
    const ProgramRun half = RunProgram({"cutoffs", "-", "--format", "json"}, "中間点 11:40\n120km 翌10:00\n");
    const QJsonArray read = QJsonDocument::fromJson(half.out).object()["lines"].toArray();
    // A place known by name alone keeps that name in place and has a null km.
    QCOMPARE(read[0].toObject()["cutoffs"].toArray().first().toObject(),
             (QJsonObject{{"place", QString::fromUtf8("中間点")}, {"km", QJsonValue::Null}, {"closes", "11:40:00"},
                          {"nextDay", 0}, {"from", "clock"}, {"name", QJsonValue::Null}}));
    // The same 120 km line is refused when --distance 100 is given, as in kGuideText.
    QCOMPARE(read[1].toObject()["status"].toString(), QString("read"));
}

// The input here has no byte-order mark while the guide file has one, and the same expected text
// holds for both.
void CutoffsCommand::readsStandardInput() {
    const ProgramRun run = RunProgram({"cutoffs", "-", "--start", "20:00", "--distance", "100"}, kGuide);
    QCOMPARE(run.status, 0);
    QCOMPARE(QString::fromUtf8(run.out), QString::fromUtf8(kGuideText));
}

// Status 0 needs no more than one usable cut-off, 1 means that none was found or the file could
// not be read, and 2 is a mistake in the arguments. Column names and types must match the QFETCH
// calls in exitStatuses.
void CutoffsCommand::exitStatuses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");

    QTest::newRow("some lines unread") << QStringList{"cutoffs", "-"} << QByteArray("5km 9:53\n5km\n") << 0 << "";
    QTest::newRow("only lines to check") << QStringList{"cutoffs", "-"} << QByteArray("5km 2:20\n10km 11時\n") << 0 << "";
    QTest::newRow("a start day") << QStringList{"cutoffs", "-", "--start-day", "土曜"} << QByteArray("5km 土曜の9:53\n") << 0
                                 << "";
    // Empty input alone ends in status 1, so the 2 expected here and in the other option rows
    // shows that the argument error takes precedence.
    QTest::newRow("bad start day") << QStringList{"cutoffs", "-", "--start-day", "あした"} << QByteArray() << 2
                                   << Usage("--start-day 'あした' は日ではありません (土曜, 13日, 5/3)");
    QTest::newRow("bad time column") << QStringList{"cutoffs", "-", "--time-column", "0"} << QByteArray() << 2
                                     << Usage("--time-column '0' は 1 以上の整数です");
    // No line joins a place to a time: a heading, a distance alone, a blank and a time alone.
    QTest::newRow("nothing read") << QStringList{"cutoffs", "-"} << QByteArray("見出し\n5km\n\n9:53\n") << 1
                                  << QString::fromUtf8("関門を一つも読めませんでした\n");
    QTest::newRow("empty input") << QStringList{"cutoffs", "-"} << QByteArray() << 1
                                 << QString::fromUtf8("関門を一つも読めませんでした\n");
    QTest::newRow("no such file") << QStringList{"cutoffs", "/nonexistent/guide.txt"} << QByteArray() << 1
                                  << QString::fromUtf8("kelmira: /nonexistent/guide.txt を読めません: ファイルがありません\n");
    // This message has a single ": ", so the trimming in exitStatuses leaves it whole.
    QTest::newRow("a folder") << QStringList{"cutoffs", "/"} << QByteArray() << 1
                              << QString::fromUtf8("「/」: ファイルではなくフォルダのため読み込みません。\n");
    QTest::newRow("no file named") << QStringList{"cutoffs"} << QByteArray() << 2
                                   << Usage("FILE がありません");
    // The dash already fills the FILE argument, which makes b.txt the surplus one.
    QTest::newRow("two files") << QStringList{"cutoffs", "-", "b.txt"} << QByteArray() << 2
                               << Usage("余分な引数です: b.txt");
    QTest::newRow("bad start") << QStringList{"cutoffs", "-", "--start", "25:00"} << QByteArray() << 2
                               << Usage("--start '25:00' は時刻ではありません (H:MM か H:MM:SS)");
    // The -5 is taken as the value of --distance and not as another option.
    QTest::newRow("bad distance") << QStringList{"cutoffs", "-", "--distance", "-5"} << QByteArray() << 2
                                  << Usage("--distance '-5' は 0 より大きい距離 (Km) ではありません");
    QTest::newRow("bad format") << QStringList{"cutoffs", "-", "--format", "csv"} << QByteArray() << 2
                                << Usage("--format 'csv' は使えません (text, json)");
    QTest::newRow("unknown option") << QStringList{"cutoffs", "-", "--every", "5"} << QByteArray() << 2
                                    << Usage("知らないオプションです: --every");
}

void CutoffsCommand::exitStatuses() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, err);
    const ProgramRun run = RunProgram(args, input);
    QCOMPARE(run.status, status);
    // why a file cannot be opened is in the system's own words, Windows' for another build
    const auto reasonAside = [](const QString& text) {
        // Keeps the first two parts split at ": ". From "kelmira: X を読めません: ファイルがありません" that
        // leaves "kelmira: X を読めません", dropping the system's reason. Without the variable the full
        // text is compared.
        return qEnvironmentVariableIsSet("KELMIRA_TEST_PROGRAM") ? text.section(": ", 0, 1) : text;
    };
    QCOMPARE(reasonAside(QString::fromUtf8(run.err)), reasonAside(err));
}

// The runner's choices of a guide's open questions, and a later cut-off at a place
// replacing the earlier with a word on standard error.
void CutoffsCommand::choicesAndOneCutoffAPlace() {
    // Two time columns for one gate. --time-column counts the time columns alone, so A is number 1
    // although it is the third field of the row.
    const QByteArray waves = "地点\t距離\tA\tB\n第1関門\t5km\t9:40\t9:50\n";
    const ProgramRun rightmost = RunProgram({"cutoffs", "-"}, waves);
    // With no choice made the rightmost time is used, 9:50 from B, and the line is marked 要確認.
    // Naming column 1 below turns it into 読めた with 9:40.
    QVERIFY2(rightmost.out.contains("要確認 5km 09:50:00 時刻"), rightmost.out.constData());
    QVERIFY2(rightmost.out.contains("時刻の列: 1 A, 2 B (使った列 2)\n"), rightmost.out.constData());
    const ProgramRun first = RunProgram({"cutoffs", "-", "--time-column", "1"}, waves);
    QVERIFY2(first.out.contains("読めた 5km 09:40:00 時刻"), first.out.constData());

    const QStringList plan{"plan", "42.195", "--goal", "4:00:00", "--format", "tsv"};
    const ProgramRun twice = RunProgram(plan + QStringList{"--cutoff", "ゴール=14:00", "--cutoff", "42.195=15:00"});
    QCOMPARE(twice.status, 0);
    // The finish of a 42.195 km plan and the distance 42.195 are one place, so the second option
    // replaces the first. It is a notice and not an error: the status stays 0.
    QCOMPARE(QString::fromUtf8(twice.err), QString::fromUtf8("kelmira: 関門 ゴール 14:00:00 を 42.195km 15:00:00 に置き換えました (同じ地点)\n"));
    QCOMPARE(twice.out, RunProgram(plan + QStringList{"--cutoff", "42.195=15:00"}).out);
}

void CutoffsCommand::planTakesTheReadAndCheckedCutoffs() {
    const QStringList plan{"plan", "100", "--goal", "13:00:00", "--start", "20:00:00", "--format", "json"};
    const ProgramRun fromFile = RunProgram(plan + QStringList{"--cutoffs-file", guide});
    // Unread lines in the guide do not stop the plan.
    QCOMPARE(fromFile.status, 0);
    // the same plan with the read and checked cut-offs given one by one
    const ProgramRun given = RunProgram(plan + QStringList{"--cutoff", "21=23:10", "--cutoff", "50=翌4:00", "--cutoff",
                                                        "100=16:00", "--cutoff", "80=5:00"});
    QCOMPARE(given.status, 0);
    // The bare 16:00 and 5:00 typed above move to the next day just as the guide's do, and 翌4:00
    // stands for its 8 hours from the gun.
    QCOMPARE(fromFile.out, given.out);
    // One line for each doubtful or unread entry, as path:line: status (reason): text. Entries
    // that were read, and lines without a gate, are passed over in silence.
    QCOMPARE(QString::fromUtf8(fromFile.err),
             guide + QString::fromUtf8(":7: 要確認 (号砲より前の時刻: 翌日としました): 80km地点 5時\n") + guide +
                 QString::fromUtf8(":8: 読めない (時刻がありません): みさき橋 60km\n") + guide +
                 QString::fromUtf8(":9: 読めない (レースの距離を超えています): 120km 翌10:00\n"));

    // a file that cannot be read is refused as a course file is: status 1, its message on standard error
    const ProgramRun missing = RunProgram(plan + QStringList{"--cutoffs-file", folder.filePath("none.txt")});
    QCOMPARE(missing.status, 1);
    // No partial plan may reach a script that reads standard output.
    QVERIFY(missing.out.isEmpty());
    QVERIFY2(QString::fromUtf8(missing.err).contains(folder.filePath("none.txt")), missing.err.constData());
}

// The reported guide of a 160.9 km race after a 05:00 gun: 翌々 is two days on, in the
// reading and in the plan's margins, typed as the guide writes it or as +N and N日目.
void CutoffsCommand::cutoffsOnLaterDays() {
    const QByteArray days =
        "140km 翌日 23:00\n"
        "150km 翌々5:00\n"
        "ゴール 160.9km 翌々日17:00\n";
    const ProgramRun read = RunProgram({"cutoffs", "-", "--start", "5:00", "--distance", "160.9", "--format", "json"}, days);
    QCOMPARE(read.status, 0);
    const QJsonArray lines = QJsonDocument::fromJson(read.out)["lines"].toArray();
    // Must hold before the loop, which indexes the three expected rows by position; a mismatch
    // returns from the test here.
    QCOMPARE(lines.size(), 3);
    const struct { const char* closes; int day; } expected[] = {{"23:00:00", 1}, {"05:00:00", 2}, {"17:00:00", 2}};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QJsonObject line = lines[i].toObject();
        QCOMPARE(line["status"].toString(), "read");
        const QJsonObject cutoff = line["cutoffs"].toArray().first().toObject();
        QCOMPARE(cutoff["closes"].toString(), expected[i].closes);
        QCOMPARE(cutoff["nextDay"].toInt(), expected[i].day);
    }

    // 150 km by 20:45:00 from the gun at the plan's even pace: 48 h less that is the margin
    const QStringList plan{"plan", "160.9", "--goal", "22:22:25", "--start", "5:00", "--format", "tsv", "--split", "5"};
    const ProgramRun fromFile = RunProgram(plan + QStringList{"--cutoffs-file", "-"}, days);
    QCOMPARE(fromFile.status, 0);
    QVERIFY2(fromFile.err.isEmpty(), fromFile.err.constData());
    const QList<QByteArray> rows = fromFile.out.split('\n');
    // Finds a row by its whole first field: the added tab keeps "150km" from matching a longer
    // label. An absent row gives an empty string, which fails the contains checks.
    const auto row = [&rows](const QByteArray& place) {
        for (const QByteArray& r : rows) {
            if (r.startsWith(place + '\t')) return QString::fromUtf8(r);
        }
        return QString();
    };
    // 翌々05:00 is 48 h after the 05:00 gun. The margin is checked to the hour here, and to the
    // second at the finish.
    QVERIFY2(row("150km").contains(QString::fromUtf8("\t翌々05:00:00\t+27:")), qPrintable(row("150km")));
    // 17:00 two days on is 60 h after the gun, and 60:00:00 less the 22:22:25 goal leaves
    // 37:37:35.
    QVERIFY2(row("ゴール").contains(QString::fromUtf8("\t翌々17:00:00\t+37:37:35")), qPrintable(row("ゴール")));
    // typed, the same cut-offs give the same plan
    const ProgramRun typed = RunProgram(plan + QStringList{"--cutoff", "140=+1 23:00", "--cutoff", "150=3日目 5:00",
                                                           "--cutoff", "ゴール=翌々17:00"});
    QCOMPARE(typed.status, 0);
    // Three spellings of the day agree with the guide: +1 is 翌日, and 3日目 is two days on because
    // the start day counts as the first.
    QCOMPARE(typed.out, fromFile.out);
}

// A guide's place names go with its cut-offs into the plan's rows: the text's place, and
// JSON's name beside its place.
void CutoffsCommand::namesReachThePlan() {
    // 12.5 km falls between the 5 km splits and needs a row of its own, while 20 km coincides with
    // a split. The empty first column shifts every field by one.
    const QByteArray table = "\t関門名\t距離\t閉鎖時刻\n\t県庁前交差点\t12.5km\t11:00\n\tみどり橋\t20km\t12:30\n";
    const QStringList plan{"plan", "42.195", "--goal", "4:00:00", "--cutoffs-file", "-", "--split", "5"};
    const ProgramRun json = RunProgram(plan + QStringList{"--format", "json"}, table);
    QCOMPARE(json.status, 0);
    QStringList named;
    for (const QJsonValue& row : QJsonDocument::fromJson(json.out)["rows"].toArray()) {
        const QJsonObject r = row.toObject();
        // isNull is false for a missing key, so a row without a name field would be added as well
        // and fail the comparison.
        if (!r["name"].isNull()) named << r["place"].toString() + "|" + r["name"].toString();
    }
    // The gate between splits has the general place 関門, and the one on a split keeps its distance
    // as place.
    QCOMPARE(named, (QStringList{"関門|県庁前交差点", "20km|みどり橋"}));
    const ProgramRun tsv = RunProgram(plan + QStringList{"--format", "tsv"}, table);
    // Text has no separate name field: at 12.5 km the name stands in for 関門, and at 20 km it
    // follows the distance.
    QVERIFY2(tsv.out.contains("\n県庁前交差点\t12.5\t"), tsv.out.constData());
    QVERIFY2(tsv.out.contains("\n20km みどり橋\t20\t"), tsv.out.constData());
}

QTEST_GUILESS_MAIN(CutoffsCommand)
#include "cutoffs_command_test.moc"
