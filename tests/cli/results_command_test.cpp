// `kelmira results` and `plan --results` as a script meets them: how a file reads, the
// refusals with their line, the selection for a goal, and the plan made from the results.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "tests/cli/program_run.h"

namespace {

// A small marathon's results with names and bibs: 61 finishers a two minutes apart from
// 3:00 to 5:00, each through half-way at 47 % of the finish, and two rows that cannot be used.
QByteArray Results() {
    QByteArray text = "第3回 湖畔マラソン 2023年 結果\n順位,ゼッケン,氏名,中間,グロス,ネット\n";
    for (int i = 0; i <= 60; ++i) {
        const int finish = 3 * 3600 + i * 120;
        const int half = finish * 47 / 100;
        const auto clock = [](int s) { return QString::asprintf("%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60); };
        text += QString("%1,%2,山田 %3,%4,%5,%6\n")
                    .arg(i + 1).arg(100 + i).arg(i).arg(clock(half), clock(finish + 30), clock(finish)).toUtf8();
    }
    text += "62,200,佐藤,1:40:00,DNF,DNF\n63,201,鈴木,4:00:00,3:59:00,3:58:30\n";
    return text;
}

// The same finishers under a Japanese header naming the split by a cut-off's place,
// 70 % of the finish there.
QByteArray ResultsByPlace() {
    QByteArray text = "順位,氏名,県庁前,ゴール\n";
    for (int i = 0; i <= 40; ++i) {
        const int finish = 3 * 3600 + 1800 + i * 120;
        const auto clock = [](int s) { return QString::asprintf("%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60); };
        text += QString("%1,走者%2,%3,%4\n").arg(i + 1).arg(i).arg(clock(finish * 70 / 100), clock(finish)).toUtf8();
    }
    return text;
}

}  // namespace

class ResultsCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void accountsForEachColumn();
    void refusesWithTheLine_data();
    void refusesWithTheLine();
    void selectsForAGoalAsJson();
    void planRestsOnTheResults();
    void planFallsBackWithTooFew();
    void readsShiftJisFromStandardInput();
    void aRaceFileKeepsBandsNeverRows();
    void readsSplitsByTheCutoffsNames_data();
    void readsSplitsByTheCutoffsNames();

private:
    QString write(const QString& name, const QByteArray& bytes);
    QTemporaryDir folder;
    QString results;
};

QString ResultsCommand::write(const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
    return path;
}

void ResultsCommand::initTestCase() {
    QVERIFY(folder.isValid());
    results = write("lakeside.csv", Results());
}

void ResultsCommand::accountsForEachColumn() {
    const ProgramRun run = RunProgram({"results", results});
    QCOMPARE(run.status, 0);
    const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    const QStringList expected = {
        "文字コード: UTF-8",
        "見出し: 2行目",
        "列 1「順位」: 読まない",
        "列 2「ゼッケン」: 読まない",
        "列 3「氏名」: 読まない",
        "列 4「中間」: 分割点 中間",
        "列 5「グロス」: 使わない (ネットを使う)",
        "列 6「ネット」: ゴール (ネット)",
        "グロスとネットの両方があるので、ネットを使います",
        "年: 2023",
        "読んだ行: 61",
        "飛ばした行: 1 (ゴールか分割点の時間がない: 最初は64行目)",
        "飛ばした行: 1 (ゴールより後の時間がある: 最初は65行目)",
        "保存する形: 完走タイムの帯 12 (各 5 人以上、行は残しません)",
    };
    QCOMPARE(lines, expected);
    // no name nor bib is ever written back
    QVERIFY(!run.out.contains("山田"));
    QVERIFY(!run.out.contains(",100"));
}

void ResultsCommand::refusesWithTheLine_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("no header") << QByteArray("1,2,3\n") << "見出しの行がありません";
    QTest::newRow("no finish") << QByteArray("順位,5km\n1,20:00\n") << "ゴールの列がありません (1行目の見出し)";
    QTest::newRow("no usable row") << QByteArray("5km,ゴール\n\n20:00,abc\n") << "使える行がありません: 3行目は時間として読めない";
}

void ResultsCommand::refusesWithTheLine() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = write("bad.csv", bytes);
    const ProgramRun run = RunProgram({"results", path});
    QCOMPARE(run.status, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(QString::fromUtf8(run.err).startsWith("kelmira: " + path + ": " + message), run.err.constData());
    // plan --results refuses the same file the same way, and plans nothing
    const ProgramRun plan = RunProgram({"plan", "42.195", "--goal", "4:00:00", "--results", path});
    QCOMPARE(plan.status, 1);
    QVERIFY(plan.out.isEmpty());
    QVERIFY(QString::fromUtf8(plan.err).contains(message));
}

void ResultsCommand::selectsForAGoalAsJson() {
    const ProgramRun run = RunProgram({"results", results, "--goal", "4:00:00", "--format", "json"});
    QCOMPARE(run.status, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(json["rows"].toInt(), 61);
    QCOMPARE(json["year"].toInt(), 2023);
    const QJsonObject selection = json["selection"].toObject();
    QVERIFY(selection["enough"].toBool());
    QVERIFY(selection["finishers"].toInt() >= 20);
    QCOMPARE(selection["width"].toDouble(), 0.1);  // ±5 % holds 12 finishers, ±10 % 24
    QVERIFY(qAbs(selection["shares"].toArray().at(0).toDouble() - 0.47) < 0.001);
    QVERIFY(selection["note"].toString().startsWith("2023年の結果 "));
}

void ResultsCommand::planRestsOnTheResults() {
    const ProgramRun run = RunProgram({"plan", "42.195", "--goal", "4:00:00", "--results", results});
    QCOMPARE(run.status, 0);
    const QStringList lines = QString::fromUtf8(run.out).split('\n');
    QVERIFY2(lines.first().startsWith("2023年の結果 ") && lines.first().endsWith(") から"), run.out.constData());
    QVERIFY(run.out.contains("配分 過去の結果"));
    // half-way at 47 % of the goal (the table's halves cut to the second), the finish the goal itself
    QVERIFY2(run.out.contains("中間点  21.0975  01:52:4"), run.out.constData());
    QVERIFY(run.out.contains("ゴール   42.195  04:00:00"));
    // the table stays a table in TSV: the note goes to standard error
    const ProgramRun tsv = RunProgram({"plan", "42.195", "--goal", "4:00:00", "--results", results, "--format", "tsv"});
    QCOMPARE(tsv.status, 0);
    QVERIFY(!tsv.out.contains("2023年"));
    QVERIFY(QString::fromUtf8(tsv.err).startsWith("2023年の結果 "));
    // JSON says it in a field of its own
    const ProgramRun json = RunProgram({"plan", "42.195", "--goal", "4:00:00", "--results", results, "--format", "json"});
    QCOMPARE(json.status, 0);
    QVERIFY(QJsonDocument::fromJson(json.out).object()["results"].toString().startsWith("2023年の結果 "));
}

void ResultsCommand::planFallsBackWithTooFew() {
    const ProgramRun run = RunProgram({"plan", "42.195", "--goal", "2:00:00", "--split", "2", "--results", results});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith(QString("目標の±30%の完走者が20人に満たない (0人) ため、過去の結果に代えて実績型で計画します\n").toUtf8()));
    QVERIFY2(run.out.contains("配分 実績型"), run.out.constData());
}

void ResultsCommand::readsShiftJisFromStandardInput() {
    // 中間,ゴール and a row, in code page 932
    const QByteArray bytes("\x92\x86\x8A\xD4,\x83\x53\x81\x5B\x83\x8B\n0:42:00,1:25:00\n");
    const ProgramRun run = RunProgram({"results", "-"}, bytes);
    QCOMPARE(run.status, 0);
    QVERIFY2(QString::fromUtf8(run.out).startsWith("文字コード: Shift-JIS\n見出し: 1行目\n列 1「中間」: 分割点 中間\n"),
             run.out.constData());
}

void ResultsCommand::aRaceFileKeepsBandsNeverRows() {
    const QString race = folder.filePath("lakeside.kelmira");
    QCOMPARE(RunProgram({"race", "new", "湖畔", "42.195", "--goal", "4:00:00", "--results", results, "-o", race}).status, 0);
    QFile file(race);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QJsonObject stored = QJsonDocument::fromJson(bytes).object()["results"].toObject();
    QCOMPARE(stored["year"].toInt(), 2023);
    QCOMPARE(stored["bands"].toArray().size(), 12);
    // no name, bib or row of the results is in the file
    for (const char* kept : {"山田", "ゼッケン", "101,", "3:02:30"}) QVERIFY2(!bytes.contains(kept), kept);
    QVERIFY(QString::fromUtf8(RunProgram({"race", "show", race}).out).endsWith("過去の結果: 2023年 61 人 (完走タイムの帯 12)\n"));
    // planned again from the file alone, as from the results themselves
    const ProgramRun fromFile = RunProgram({"plan", "--race", race});
    const ProgramRun fromResults = RunProgram({"plan", "42.195", "--goal", "4:00:00", "--results", results});
    QCOMPARE(fromFile.status, 0);
    QCOMPARE(fromFile.out, fromResults.out);
}

void ResultsCommand::readsSplitsByTheCutoffsNames_data() {
    // a race guide's tab-parted row carries the place's name, as runners paste them
    const QString guide = write("guide.txt", "距離\t地点\t閉鎖時刻\n30km\t県庁前\t11:00\n");
    const QString byPlace = write("by-place.csv", ResultsByPlace());
    const QString race = folder.filePath("named.kelmira");
    QCOMPARE(RunProgram({"race", "new", "県庁", "42.195", "--goal", "4:00:00", "--cutoffs-file", guide, "-o", race}).status, 0);
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");  // in standard output, or standard error when refused
    QTest::newRow("results, no names") << QStringList{"results", byPlace} << 1 << "分割点の列がありません";
    QTest::newRow("results --race") << QStringList{"results", byPlace, "--race", race} << 0
                                    << "列 3「県庁前」: 分割点 30 km";
    QTest::newRow("plan --cutoffs-file --results")
        << QStringList{"plan", "42.195", "--goal", "4:00:00", "--cutoffs-file", guide, "--results", byPlace} << 0
        << "結果 25人 (3:40:00〜4:28:00) から";
    QTest::newRow("plan --race --results") << QStringList{"plan", "--race", race, "--results", byPlace} << 0
                                           << "結果 25人 (3:40:00〜4:28:00) から";
    QTest::newRow("plan --results, no names")
        << QStringList{"plan", "42.195", "--goal", "4:00:00", "--cutoff", "30=11:00", "--results", byPlace} << 1
        << "分割点の列がありません";
}

// A header naming a split point by a cut-off's place reads there once the cut-offs are
// given: those of a race file, or those a plan is made with.
void ResultsCommand::readsSplitsByTheCutoffsNames() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, said);
    const ProgramRun run = RunProgram(args);
    QCOMPARE(run.status, status);
    QVERIFY2(QString::fromUtf8(status == 0 ? run.out : run.err).contains(said), run.err.constData());
}

QTEST_GUILESS_MAIN(ResultsCommand)
#include "results_command_test.moc"
