// kelmira predict as a script meets it: the table as text, TSV and JSON, a recent race
// outside the range, and mistakes in the arguments.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

#include "core/prediction.h"
#include "core/prediction_text.h"
#include "core/words.h"
#include "tests/cli/program_run.h"

using namespace kelmira;

namespace {

// The core's table for a race, the targets written out by hand.
PredictionTable CoreTable(RecentRace recent, std::vector<double> targets, double k = kDefaultExponent) {
    // std::get throws if Predict gives anything but a table, so a row built with this needs a race
    // and targets that the core accepts. The race is kilometres and seconds.
    return std::get<PredictionTable>(Predict(recent, targets, k));
}

}  // namespace

// The expected values come from different places. text() has figures written out by hand,
// formats() takes the core's own output, and json() holds the JSON against the TSV of a second
// run. refused() covers races that cannot be predicted from, with status 1, and usage() faulty
// command lines, with status 2.
class PredictCommand : public QObject {
    Q_OBJECT

private slots:
    void text();
    void formats_data();
    void formats();
    void json();
    void refused_data();
    void refused();
    void usage_data();
    void usage();
    void help();
};

// The closing example: a 10 km in 45:00 to the six standard distances.
void PredictCommand::text() {
    const ProgramRun run = RunProgram(Words("predict 10 0:45:00"));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, "");
    const QString out = QString::fromUtf8(run.out);
    QVERIFY2(out.startsWith("直近のレース 10 km 0:45:00 (4:30/km)  VDOT 45.3  Riegel k 1.06\n\n"), qPrintable(out));
    // The 5 km row by hand: 2700 s × (5/10)^1.06 is about 1295 s, which is 0:21:35, and 1295 / 5 =
    // 259 s gives the pace 4:19. The 100 km row has dashes in the VDOT columns because that
    // prediction stops at the marathon. Each text runs to the end of its line, so nothing may
    // follow the last column.
    for (const char* line : {"5 km          0:21:35           4:19      0:21:42         4:20\n",
                             "フル          3:27:01           4:54      3:27:15         4:55\n",
                             "100 km        8:36:40           5:10            —            —\n"}) {
        QVERIFY2(out.contains(QString::fromUtf8(line)), line);
    }
    QVERIFY(out.contains(QString::fromUtf8(words::kPredictPastMarathon)));
}

// The expected texts are made by the same core functions as the program's, so these rows check how
// the arguments are read and the format chosen, not the arithmetic.
void PredictCommand::formats_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    const auto tsv = [](PredictionTable t) { return QString::fromStdString(PredictionTsv(t)); };
    const auto text = [](PredictionTable t) { return QString::fromStdString(PredictionText(t)); };
    // 1:35:00 is 95 × 60 = 5700 s. Each --to adds a target, and the table keeps them in the order
    // given.
    QTest::newRow("targets of one's own, a fitted k, TSV")
        << Words("predict 21.0975 1:35:00 --to 30 --to 42.195 --exponent 1.035 --format tsv")
        << tsv(CoreTable({21.0975, 5700.0}, {30.0, 42.195}, 1.035));
    // 5e0 is read as 5 km, and 19:59 as 19 × 60 + 59 = 1199 s.
    QTest::newRow("minutes only, a typed distance read as the window reads it")
        << Words("predict 5e0 19:59 --to 10 --format text") << text(CoreTable({5.0, 1199.0}, {10.0}));
    // 25:00:00 is 90,000 s: the hours go on past 24 instead of starting again. Without --to the
    // standard distances are used.
    QTest::newRow("a 100 km race past a day")
        << Words("predict 100 25:00:00 --format tsv")
        << tsv(CoreTable({100.0, 90'000.0}, {std::begin(kStandardTargets), std::end(kStandardTargets)}));
}

void PredictCommand::formats() {
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    const ProgramRun run = RunProgram(args);
    QCOMPARE(QString::fromUtf8(run.err), "");
    QCOMPARE(QString::fromUtf8(run.out), expected);
    QCOMPARE(run.status, 0);
}

// The JSON rows carry the same texts as the TSV's cells; no time is null.
void PredictCommand::json() {
    // The targets lie below, at and beyond the marathon, so rows with and without a VDOT time are
    // both covered.
    const QStringList args = Words("predict 10 0:45:00 --to 5 --to 42.195 --to 50");
    const ProgramRun run = RunProgram(args + QStringList{"--format", "json"});
    QCOMPARE(run.status, 0);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(Keys(json), (QSet<QString>{"status", "message", "vdot", "rows"}));
    QCOMPARE(json["status"], "ok");
    // A default QJsonValue is null, while a missing field reads as undefined, and the two are not
    // equal. The field therefore has to be present and null.
    QCOMPARE(json["message"], QJsonValue());
    QCOMPARE(json["vdot"], 45.3);

    QStringList table = QString::fromUtf8(RunProgram(args + QStringList{"--format", "tsv"}).out).split('\n', Qt::SkipEmptyParts);
    // With the heading gone, line i of the TSV stands beside row i of the JSON.
    table.removeFirst();
    const QJsonArray rows = json["rows"].toArray();
    QCOMPARE(rows.size(), 3);
    const double kms[] = {5.0, 42.195, 50.0};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows[i].toObject();
        // Five fields are the distance and the four texts compared below; one more or one fewer
        // fails here.
        QCOMPARE(row.size(), 5);
        QCOMPARE(row["km"].toDouble(), kms[i]);
        const QStringList cells = table[i].split('\t');
        const char* fields[] = {"riegel", "riegelPace", "vdot", "vdotPace"};
        for (int f = 0; f < 4; ++f) {
            // The first cell is the distance, so the text for field f is in cell f + 1. A cell
            // with the sign for no time has to be null in the JSON, not that sign as a string.
            const QString cell = cells[f + 1];
            QCOMPARE(row[fields[f]], cell == QString::fromUtf8(words::kNoTime) ? QJsonValue() : QJsonValue(cell));
        }
    }
    // Two values are fixed by hand as well, because the comparison above would also pass if both
    // formats were wrong in the same way.
    QCOMPARE(rows[2].toObject()["vdot"], QJsonValue());  // past the marathon
    QCOMPARE(rows[0].toObject()["riegel"], "0:21:35");
}

void PredictCommand::refused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("too short") << Words("predict 1 5:00") << "tooshort" << QString::fromUtf8(words::kRecentTooShort);
    QTest::newRow("too long") << Words("predict 101 12:00:00") << "toolong" << QString::fromUtf8(words::kRecentTooLong);
    // 24:59 over 10 km is 149.9 s per km, and the 2:30:01 of the next row is 900.1 s per km: one
    // second beyond the even paces of 2:30 and 15:00.
    QTest::newRow("too fast") << Words("predict 10 24:59") << "toofast" << QString::fromUtf8(words::kRecentTooFast);
    QTest::newRow("too slow") << Words("predict 10 2:30:01") << "tooslow" << QString::fromUtf8(words::kRecentTooSlow);
    QTest::newRow("no distance at all") << Words("predict 0 45:00") << "tooshort" << QString::fromUtf8(words::kRecentTooShort);
    // "--" ends the options, so -10 arrives as a distance and is refused for its size, not as an
    // unknown option.
    QTest::newRow("negative, after --") << Words("predict -- -10 45:00") << "tooshort" << QString::fromUtf8(words::kRecentTooShort);
    // a distance that is no number ends as goal and lap end with it: status 1
    QTest::newRow("distance no number") << Words("predict ten 45:00") << "converror" << "DISTANCE 'ten' は数ではありません";
    // The comma is neither a decimal point nor a thousands separator: the text is refused rather
    // than read as 42.195 or 42195.
    QTest::newRow("decimal comma") << Words("predict 42,195 3:00:00") << "converror" << "DISTANCE '42,195' は数ではありません";
}

// The message on standard error, nothing on standard output; with JSON, the object too.
void PredictCommand::refused() {
    QFETCH(QStringList, args);
    QFETCH(QString, status);
    QFETCH(QString, message);
    const ProgramRun text = RunProgram(args);
    QCOMPARE(text.status, 1);
    QCOMPARE(QString::fromUtf8(text.err), message + "\n");
    QCOMPARE(text.out, "");

    // the option before the arguments, where "--" cannot make it one of them
    const ProgramRun run = RunProgram(args.mid(0, 1) + QStringList{"--format", "json"} + args.mid(1));
    QCOMPARE(run.status, 1);
    QCOMPARE(QString::fromUtf8(run.err), message + "\n");
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(json["status"], status);
    QCOMPARE(json["message"], message);
    // After a refusal the object keeps its shape, vdot being null and rows an empty array, so a
    // script can go through the rows without first asking whether they exist.
    QCOMPARE(json["vdot"], QJsonValue());
    QCOMPARE(json["rows"], QJsonArray());
}

void PredictCommand::usage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");
    QTest::newRow("no time") << Words("predict 10") << Usage("TIME がありません");
    QTest::newRow("no distance") << Words("predict") << Usage("DISTANCE がありません");
    QTest::newRow("extra") << Words("predict 10 45:00 50:00") << Usage("余分な引数です: 50:00");
    QTest::newRow("target zero") << Words("predict 10 45:00 --to 0") << Usage("--to '0' は 0 より大きい距離ではありません");
    // 1e999 is too large for a double, and an infinite distance is no more a target than zero is.
    QTest::newRow("target inf") << Words("predict 10 45:00 --to 1e999") << Usage("--to '1e999' は 0 より大きい距離ではありません");
    // Seconds need two digits. In the next row 60:00 is refused because MM:SS is for less than an
    // hour; sixty minutes are written 1:00:00.
    QTest::newRow("bad time") << Words("predict 10 45:0") << Usage("TIME '45:0' は時間ではありません (H:MM:SS、1時間未満は MM:SS)");
    QTest::newRow("sixty minutes") << Words("predict 10 60:00") << Usage("TIME '60:00' は時間ではありません (H:MM:SS、1時間未満は MM:SS)");
    QTest::newRow("k too small") << Words("predict 10 45:00 --exponent 0.99") << Usage("--exponent '0.99' は 1.00 から 1.20 までの数です");
    // The value joined on with "=" is quoted in the message just as one given as a separate word.
    QTest::newRow("k too big") << Words("predict 10 45:00 --exponent=1.3") << Usage("--exponent '1.3' は 1.00 から 1.20 までの数です");
    // NaN compares false with both limits, so a check that only asks whether the number is too
    // small or too large would let it through.
    QTest::newRow("k no number") << Words("predict 10 45:00 --exponent nan") << Usage("--exponent 'nan' は 1.00 から 1.20 までの数です");
    QTest::newRow("format") << Words("predict 10 45:00 --format csv") << Usage("--format 'csv' は使えません (text, tsv, json)");
    QTest::newRow("unknown option") << Words("predict 10 45:00 --per5") << Usage("知らないオプションです: --per5");
    QTest::newRow("no value") << Words("predict 10 45:00 --to") << Usage("--to の値がありません");
}

void PredictCommand::usage() {
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    const ProgramRun run = RunProgram(args);
    // The whole message is compared, the closing hint included.
    QCOMPARE(QString::fromUtf8(run.err), err);
    QCOMPARE(run.out, "");
    QCOMPARE(run.status, 2);
}

void PredictCommand::help() {
    // The general help and that of the command both have to name the arguments, the options and
    // the range of distances.
    for (const QStringList& args : {Words("--help"), Words("predict --help")}) {
        const ProgramRun run = RunProgram(args);
        QCOMPARE(run.status, 0);
        const QString help = QString::fromUtf8(run.out);
        for (const char* name : {"predict DISTANCE TIME", "--to KM", "--exponent K", "1.5〜100 Km"}) {
            QVERIFY2(help.contains(QString::fromUtf8(name)), name);
        }
    }
}

// This main makes a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(PredictCommand)
#include "predict_command_test.moc"
