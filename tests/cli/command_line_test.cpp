// The command line as a script meets it: the built program run with no display, its exit
// status, standard output and standard error, and its JSON read back.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTest>

#include "tests/cli/program_run.h"

namespace {

const QString kHint = "使い方は kelmira --help で表示します。\n";

// The marathon's split list at an even 25 minutes per 5 km, with no start loss.
const QString kEvenSplits = "  5 Km > 00:25:00\n 10 Km > 00:50:00\n 15 Km > 01:15:00\n 20 Km > 01:40:00\n"
                            " 25 Km > 02:05:00\n 30 Km > 02:30:00\n 35 Km > 02:55:00\n 40 Km > 03:20:00\n"
                            "ゴール > 03:30:58\n";
// The same after "≪" with a start loss of 1:30: the loss is absorbed over the race.
const QString kLossSplits = "  5 Km > 00:26:19\n 10 Km > 00:51:08\n 15 Km > 01:15:57\n 20 Km > 01:40:47\n"
                            " 25 Km > 02:05:36\n 30 Km > 02:30:25\n 35 Km > 02:55:14\n 40 Km > 03:20:04\n"
                            "ゴール > 03:30:58\n";

QStringList Words(const char* line) { return QString::fromUtf8(line).split(' ', Qt::SkipEmptyParts); }

QString Usage(const QString& fault) { return "kelmira: " + fault + "\n" + kHint; }

}  // namespace

class CommandLine : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void help_data();
    void help();
    void json_data();
    void json();
    void loadsNoGuiLibrary();
    void qtOptionsStillOpenTheWindow();
};

void CommandLine::answers_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // the window's start values, and a result through each button
    QTest::newRow("goal, start values")
        << Words("goal 42.195 5:00") << 0
        << "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:00:00\n平均 12.0Km/h\n" + kEvenSplits << "";
    QTest::newRow("lap, start values")
        << Words("lap 42.195 3:30:58") << 0
        << "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:00:00 ロス込LAP 00:04:59\n平均 12.0Km/h\n"
           "  5 Km > 00:24:59\n 10 Km > 00:49:59\n 15 Km > 01:14:59\n 20 Km > 01:39:59\n"
           " 25 Km > 02:04:59\n 30 Km > 02:29:59\n 35 Km > 02:54:59\n 40 Km > 03:19:59\nゴール > 03:30:58\n"
        << "";
    QTest::newRow("goal with a loss")
        << Words("goal 42.195 5:00 --loss 1:30") << 0
        << "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:01:30\n平均 12.0Km/h\n"
           "  5 Km > 00:26:30\n 10 Km > 00:51:30\n 15 Km > 01:16:30\n 20 Km > 01:41:30\n"
           " 25 Km > 02:06:30\n 30 Km > 02:31:30\n 35 Km > 02:56:30\n 40 Km > 03:21:30\nゴール > 03:32:28\n"
        << "";
    QTest::newRow("lap with a loss")
        << Words("lap 42.195 3:30:58 --loss 1:30") << 0
        << "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:01:30 ロス込LAP 00:04:57\n平均 12.0Km/h\n" +
               kLossSplits
        << "";
    QTest::newRow("options first, value after =")
        << Words("lap --loss=0:01:30 42.195 03:30:58") << 0
        << "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:01:30 ロス込LAP 00:04:57\n平均 12.0Km/h\n" +
               kLossSplits
        << "";
    QTest::newRow("goal per 5 km")
        << Words("goal 42.195 25:00 --per5") << 0
        << "42.195Km LAP 00:25:00/5Km ゴール 03:30:58 ロス 00:00:00\n平均 12.0Km/h\n" + kEvenSplits << "";
    QTest::newRow("lap per 5 km with a loss")
        << Words("lap 42.195 3:30:58 --per5 --loss 1:30") << 0
        << "42.195Km LAP 00:25:00/5Km ゴール 03:30:58 ロス 00:01:30 ロス込LAP 00:24:49\n平均 12.0Km/h\n" +
               kLossSplits
        << "";
    QTest::newRow("no 5 km point before the goal")
        << Words("goal 5 6:00 --loss 0:45") << 0
        << "5Km LAP 00:06:00/1Km ゴール 00:30:00 ロス 00:00:45\n平均 10.0Km/h\nゴール > 00:30:45\n" << "";

    // refused: the window's message on standard error, nothing on standard output
    QTest::newRow("goal over a day") << Words("goal 300 5:00") << 1 << "" << "計算値オーバー\n";
    QTest::newRow("lap over a day") << Words("lap 0.01 1:00:00") << 1 << "" << "計算値オーバー\n";
    QTest::newRow("zero distance") << Words("lap 0 3:00:00") << 1 << "" << "正しい距離を入力してください。\n";
    QTest::newRow("negative distance after --")
        << Words("goal -- -5 5:00") << 1 << "" << "正しい距離を入力してください。\n";
    QTest::newRow("distance no number") << Words("goal abc 5:00") << 1 << ""
                                        << "'abc' は浮動小数点数ではありません.\n";
    QTest::newRow("decimal comma") << Words("lap 42,195 3:30:58") << 1 << ""
                                   << "'42,195' は浮動小数点数ではありません.\n";

    // usage errors name the argument
    QTest::newRow("no distance") << Words("goal") << 2 << "" << Usage("DISTANCE がありません");
    QTest::newRow("no lap") << Words("goal 42.195") << 2 << "" << Usage("LAP がありません");
    QTest::newRow("no goal") << Words("lap 42.195 --per5") << 2 << "" << Usage("GOAL がありません");
    QTest::newRow("extra argument") << Words("goal 42.195 5:00 6:00") << 2 << ""
                                    << Usage("余分な引数です: 6:00");
    QTest::newRow("one-digit seconds") << Words("goal 42.195 5:0") << 2 << ""
                                       << Usage("LAP '5:0' は時間ではありません (H:MM:SS、1時間未満は MM:SS)");
    QTest::newRow("minutes of an hour") << Words("goal 42.195 60:00") << 2 << ""
                                        << Usage("LAP '60:00' は時間ではありません (H:MM:SS、1時間未満は MM:SS)");
    QTest::newRow("a day") << Words("lap 42.195 24:00:00") << 2 << ""
                           << Usage("GOAL '24:00:00' は時間ではありません (H:MM:SS、1時間未満は MM:SS)");
    QTest::newRow("seconds alone") << Words("goal 42.195 5:00 --loss 90") << 2 << ""
                                   << Usage("--loss '90' は時間ではありません (H:MM:SS、1時間未満は MM:SS)");
    QTest::newRow("no digits") << Words("goal 42.195 a:bc") << 2 << ""
                               << Usage("LAP 'a:bc' は時間ではありません (H:MM:SS、1時間未満は MM:SS)");
    QTest::newRow("loss without value") << Words("goal 42.195 5:00 --loss") << 2 << ""
                                        << Usage("--loss の値がありません");
    QTest::newRow("value for a switch") << Words("goal 42.195 5:00 --per5=yes") << 2 << ""
                                        << Usage("--per5 は値をとりません: --per5=yes");
    QTest::newRow("unknown format") << Words("goal 42.195 5:00 --format xml") << 2 << ""
                                    << Usage("--format 'xml' は使えません (text, json)");
    QTest::newRow("plan option for goal") << Words("goal 42.195 5:00 --every 1") << 2 << ""
                                          << Usage("知らないオプションです: --every");
    QTest::newRow("negative distance without --") << Words("goal -5 5:00") << 2 << ""
                                                  << Usage("知らないオプションです: -5");
    QTest::newRow("version with more") << Words("--version now") << 2 << "" << Usage("余分な引数です: now");

    QTest::newRow("version") << Words("--version") << 0 << "Kelmira Version 1.1\n" << "";
}

void CommandLine::answers() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const ProgramRun run = RunProgram(args);
    QVERIFY(run.finished);
    QCOMPARE(QString::fromUtf8(run.err), err);
    QCOMPARE(QString::fromUtf8(run.out), out);
    QCOMPARE(run.status, status);
}

void CommandLine::help_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--help") << Words("--help");
    QTest::newRow("-h") << Words("-h");
    QTest::newRow("after a command") << Words("goal 42.195 --help");
    QTest::newRow("after plan") << Words("plan --help");
}

void CommandLine::help() {
    QFETCH(QStringList, args);
    const ProgramRun run = RunProgram(args);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, "");
    const QString help = QString::fromUtf8(run.out);
    QVERIFY2(help.startsWith("使い方:\n"), qPrintable(help));
    for (const char* name : {"goal DISTANCE LAP", "lap  DISTANCE GOAL", "plan DISTANCE", "--per5", "--loss TIME",
                             "--format", "--lap TIME", "--goal TIME", "--start TIME", "--every 1|5|mile",
                             "--split PERCENT", "--cutoff KM=TIME", "--help", "--version"}) {
        QVERIFY2(help.contains(name), name);
    }
}

void CommandLine::json_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");  // empty: null
    QTest::addColumn<QString>("time");     // empty: null
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("lossLap");  // empty: null

    QTest::newRow("goal") << Words("goal 42.195 5:00 --format json") << 0 << "ok" << "" << "03:30:58"
                          << kEvenSplits << "";
    QTest::newRow("lap with a loss") << Words("lap 42.195 3:30:58 --loss 1:30 --format json") << 0 << "ok" << ""
                                     << "00:05:00" << kLossSplits << "00:04:57";
    QTest::newRow("over a day") << Words("goal 300 5:00 --format json") << 1 << "overday" << "計算値オーバー" << ""
                                << "" << "";
    QTest::newRow("bad distance") << Words("lap 0 3:00:00 --format json") << 1 << "baddistance"
                                  << "正しい距離を入力してください。" << "" << "" << "";
    QTest::newRow("no number") << Words("lap abc 3:00:00 --format=json") << 1 << "converror"
                               << "'abc' は浮動小数点数ではありません." << "" << "" << "";
    // the text the user typed goes into the message as data, whatever it holds
    const QString typed = "\"4\\2\"\t\n\x01\x1f\x7f'キロ'";
    QTest::newRow("quotes, backslashes, control characters")
        << QStringList{"goal", typed, "5:00", "--format", "json"} << 1 << "converror"
        << "'" + typed + "' は浮動小数点数ではありません." << "" << "" << "";
}

// The object parses, holds exactly its five fields, and gives back the lines and the
// message exactly as the text output and standard error carry them.
void CommandLine::json() {
    QFETCH(QStringList, args);
    QFETCH(int, exitStatus);
    QFETCH(QString, status);
    QFETCH(QString, message);
    QFETCH(QString, time);
    QFETCH(QString, lines);
    QFETCH(QString, lossLap);
    const ProgramRun run = RunProgram(args);
    QCOMPARE(run.status, exitStatus);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(document.isObject());
    const QJsonObject json = document.object();
    const QStringList keys = json.keys();
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()), (QSet<QString>{"status", "message", "time", "lines", "lossLap"}));

    const auto nullOr = [](const QString& text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); };
    QCOMPARE(json["status"], QJsonValue(status));
    QCOMPARE(json["message"], nullOr(message));
    QCOMPARE(json["time"], nullOr(time));
    QCOMPARE(json["lossLap"], nullOr(lossLap));
    QStringList shown;
    for (const QJsonValue& line : json["lines"].toArray()) shown << line.toString();
    QCOMPARE(shown, lines.split('\n', Qt::SkipEmptyParts));
    QCOMPARE(QString::fromUtf8(run.err), message.isEmpty() ? "" : message + "\n");

    if (exitStatus == 0) {
        // the same lines as the text output's, after its two lines of heading
        args.removeAll("--format");
        args.removeAll("json");
        const QStringList band = QString::fromUtf8(RunProgram(args).out).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(band.mid(2), shown);
    }
}

// What the command line must do without a display, and quickly: no Qt Gui, no Widgets.
void CommandLine::loadsNoGuiLibrary() {
#ifdef Q_OS_LINUX
    QProcessEnvironment environment = DisplaylessEnvironment();
    environment.insert("LD_TRACE_LOADED_OBJECTS", "1");  // the dynamic loader lists, as ldd does
    const QString loaded = QString::fromUtf8(RunProgram({"--version"}, environment).out);
    QVERIFY2(loaded.contains("libQt6Core"), qPrintable(loaded));
    QVERIFY2(!loaded.contains("libQt6Gui"), qPrintable(loaded));
    QVERIFY2(!loaded.contains("libQt6Widgets"), qPrintable(loaded));
#else
    QSKIP("the dynamic loader's listing is Linux's");
#endif
}

// Arguments that are no command still go to the window, Qt's own options with them: with
// "-platform offscreen" the window opens without a display and stays until it is ended.
void CommandLine::qtOptionsStillOpenTheWindow() {
    QProcess process;
    process.setProcessEnvironment(DisplaylessEnvironment());
    process.start(KELMIRA_PROGRAM, {"-platform", "offscreen"});
    QVERIFY(process.waitForStarted());
    const bool ended = process.waitForFinished(2000);
    QVERIFY2(!ended, process.readAllStandardError().constData());
    process.kill();
    process.waitForFinished();
}

QTEST_GUILESS_MAIN(CommandLine)
#include "command_line_test.moc"
