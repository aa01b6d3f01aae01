// The command line as a script meets it: the built program run with no display, its exit
// status, standard output and standard error, and its JSON read back.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTest>

#include "core/race_plan.h"
#include "core/race_plan_text.h"
#include "core/words.h"
#include "tests/cli/program_run.h"
#include "tests/core/plan_settings.h"

using namespace kelmira;

namespace {

// The marathon's split list at an even 25 minutes per 5 km, with no start loss.
const QString kEvenSplits = "  5 Km > 00:25:00\n 10 Km > 00:50:00\n 15 Km > 01:15:00\n 20 Km > 01:40:00\n"
                            " 25 Km > 02:05:00\n 30 Km > 02:30:00\n 35 Km > 02:55:00\n 40 Km > 03:20:00\n"
                            "ゴール > 03:30:58\n";
// The same after "≪" with a start loss of 1:30: the loss is absorbed over the race.
const QString kLossSplits = "  5 Km > 00:26:19\n 10 Km > 00:51:08\n 15 Km > 01:15:57\n 20 Km > 01:40:47\n"
                            " 25 Km > 02:05:36\n 30 Km > 02:30:25\n 35 Km > 02:55:14\n 40 Km > 03:20:04\n"
                            "ゴール > 03:30:58\n";

// A plan's JSON has these fields whether it was made or refused. The sets are compared whole, so
// an added field fails as surely as a lost one.
const QSet<QString> kPlanKeys{"status", "message", "distance", "every", "gun", "date", "strategy", "typical", "rows", "summary"};

TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(s), 0);
}

// What a plan command should ask the core for, written out by hand rather than read by
// the program's own reader, so that a wrong reading of an option shows.
struct PlanAsked {
    // The defaults are what the command takes when an option is left out: a lap per 1 km and no
    // loss.
    Direction direction = Direction::GoalFromLap;
    std::string distance;
    std::uint16_t lapKm = 1;
    TDateTime time;  // the lap going forward, the goal going back
    TDateTime loss;
    PlanSettings settings;
};

using test::Settings;

// Only the time for the asked direction is filled in, the other stays zero. std::get throws when
// Calculate refuses, so this is for rows whose plan can be made.
RacePlan CorePlan(const PlanAsked& asked) {
    const bool forward = asked.direction == Direction::GoalFromLap;
    const auto done = Calculate(asked.direction, {asked.distance, asked.lapKm, forward ? asked.time : TDateTime(),
                                                  forward ? TDateTime() : asked.time, asked.loss});
    return MakeRacePlan(std::get<Calculation>(done), asked.settings);
}

QString Plain(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Registers the struct with Qt's meta-type system, through which QTest columns and QFETCH carry
// it.
Q_DECLARE_METATYPE(PlanAsked)

class CommandLine : public QObject {
    Q_OBJECT

private slots:
    // QTest runs each slot as a test and takes the rows for x() from x_data(), so the names of a
    // pair must stay matched.
    void answers_data();
    void answers();
    void help_data();
    void help();
    void json_data();
    void json();
    void plan_data();
    void plan();
    void planJson();
    void planPastADay();
    void planJsonRefused_data();
    void planJsonRefused();
    void fullWidthReadsAsAscii_data();
    void fullWidthReadsAsAscii();
    void loadsNoGuiLibrary();
    void qtOptionsStillOpenTheWindow();
};

// Each row is one run: the arguments, the exit status, and the exact text of both streams. Status
// 0 is an answer, 1 a value that was read but cannot be calculated or planned, and 2 a usage error
// that names the argument.
void CommandLine::answers_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // the window's start values, and a result through each button
    QTest::newRow("goal, start values")
        << Words("goal 42.195 5:00") << 0
        << "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:00:00\n平均 12.0Km/h\n" + kEvenSplits << "";
    // 3:30:58 is 12658 s, and over 42.195 km that is 299.988 s per km. LAP shows it as 05:00,
    // while the lap with the loss is cut to 04:59. The splits are cut as well: 5 km takes 1499.94
    // s and prints as 24:59.
    QTest::newRow("lap, start values")
        << Words("lap 42.195 3:30:58") << 0
        << "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:00:00 ロス込LAP 00:04:59\n平均 12.0Km/h\n"
           "  5 Km > 00:24:59\n 10 Km > 00:49:59\n 15 Km > 01:14:59\n 20 Km > 01:39:59\n"
           " 25 Km > 02:04:59\n 30 Km > 02:29:59\n 35 Km > 02:54:59\n 40 Km > 03:19:59\nゴール > 03:30:58\n"
        << "";
    // Going forward, the loss is added to every split and to the finish: 25:00 becomes 26:30, and
    // 3:30:58 becomes 3:32:28. The heading keeps the goal without the loss.
    QTest::newRow("goal with a loss")
        << Words("goal 42.195 5:00 --loss 1:30") << 0
        << "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:01:30\n平均 12.0Km/h\n"
           "  5 Km > 00:26:30\n 10 Km > 00:51:30\n 15 Km > 01:16:30\n 20 Km > 01:41:30\n"
           " 25 Km > 02:06:30\n 30 Km > 02:31:30\n 35 Km > 02:56:30\n 40 Km > 03:21:30\nゴール > 03:32:28\n"
        << "";
    // Going back, the goal stays fixed and the loss comes out of the running time: 12658 - 90 =
    // 12568 s, or 297.855 s per km, shown as 04:57. The 5 km split is 90 + 1489.27 s, which is
    // 26:19.
    QTest::newRow("lap with a loss")
        << Words("lap 42.195 3:30:58 --loss 1:30") << 0
        << "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:01:30 ロス込LAP 00:04:57\n平均 12.0Km/h\n" +
               kLossSplits
        << "";
    // The same request as the row above with its options moved to the front and leading zeros in
    // the times, so the output must be identical.
    QTest::newRow("options first, value after =")
        << Words("lap --loss=0:01:30 42.195 03:30:58") << 0
        << "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:01:30 ロス込LAP 00:04:57\n平均 12.0Km/h\n" +
               kLossSplits
        << "";
    // 25:00 per 5 km is the pace of 5:00 per km, so only the lap in the heading differs from the
    // first row.
    QTest::newRow("goal per 5 km")
        << Words("goal 42.195 25:00 --per5") << 0
        << "42.195Km LAP 00:25:00/5Km ゴール 03:30:58 ロス 00:00:00\n平均 12.0Km/h\n" + kEvenSplits << "";
    // The pace of the loss rows in the other unit: 5 × 297.855 s is 1489.27 s, shown as 24:49.
    QTest::newRow("lap per 5 km with a loss")
        << Words("lap 42.195 3:30:58 --per5 --loss 1:30") << 0
        << "42.195Km LAP 00:25:00/5Km ゴール 03:30:58 ロス 00:01:30 ロス込LAP 00:24:49\n平均 12.0Km/h\n" +
               kLossSplits
        << "";
    // At 5 km the first split point is the goal itself. It is printed once, as the finish: 30:00
    // plus the loss of 0:45.
    QTest::newRow("no 5 km point before the goal")
        << Words("goal 5 6:00 --loss 0:45") << 0
        << "5Km LAP 00:06:00/1Km ゴール 00:30:00 ロス 00:00:45\n平均 10.0Km/h\nゴール > 00:30:45\n" << "";

    // refused: the window's message on standard error, nothing on standard output
    QTest::newRow("goal over a day") << Words("goal 300 5:00") << 1 << "" << "計算値オーバー\n";
    // An hour for 0.01 km is a lap of 100 hours, so the limit of a day holds for the lap as it
    // does for the goal.
    QTest::newRow("lap over a day") << Words("lap 0.01 1:00:00") << 1 << "" << "計算値オーバー\n";
    // A zero distance is a number but leaves nothing to divide the goal by, so its message is not
    // the one for text that is no number.
    QTest::newRow("zero distance") << Words("lap 0 3:00:00") << 1 << ""
                                   << "正しい距離を入力してください。\n";
    // After "--" nothing is read as an option, so -5 arrives as the distance and is refused with
    // status 1. Without the "--", a row further down, the same -5 is an unknown option and ends
    // with status 2.
    QTest::newRow("negative distance after --")
        << Words("goal -- -5 5:00") << 1 << "" << "正しい距離を入力してください。\n";
    // a distance that is no number: the window's words for it, as its distance box says them
    QTest::newRow("distance no number") << Words("goal abc 5:00") << 1 << "" << "正しい値を入れてください。\n";
    // A comma is neither a decimal point nor a separator of thousands: the text is refused rather
    // than read as 42 or 42195.
    QTest::newRow("decimal comma") << Words("lap 42,195 3:30:58") << 1 << "" << "正しい値を入れてください。\n";

    // usage errors name the argument
    QTest::newRow("no distance") << Words("goal") << 2 << "" << Usage("DISTANCE がありません");
    QTest::newRow("no lap") << Words("goal 42.195") << 2 << "" << Usage("LAP がありません");
    QTest::newRow("no goal") << Words("lap 42.195 --per5") << 2 << "" << Usage("GOAL がありません");
    QTest::newRow("extra argument") << Words("goal 42.195 5:00 6:00") << 2 << ""
                                    << Usage("余分な引数です: 6:00");
    // Seconds need two digits, so that 5:0 is not guessed to be 5:00.
    QTest::newRow("one-digit seconds") << Words("goal 42.195 5:0") << 2 << ""
                                       << Usage("LAP '5:0' は時間ではありません (H:MM:SS、1時間未満は MM:SS)");
    // Minutes stop at 59 in the MM:SS form; an hour has to be written 1:00:00.
    QTest::newRow("minutes of an hour") << Words("goal 42.195 60:00") << 2 << ""
                                        << Usage("LAP '60:00' は時間ではありません (H:MM:SS、1時間未満は MM:SS)");
    // goal and lap take times below a day, so 24:00:00 is the first one refused. plan goes on to
    // 239:59:59, which its own rows below show.
    QTest::newRow("a day") << Words("lap 42.195 24:00:00") << 2 << ""
                           << Usage("GOAL '24:00:00' は時間ではありません (H:MM:SS、1時間未満は MM:SS)");
    // A bare number has no unit, so 90 is not taken as seconds.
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
    // Options belong to their command: --every is one of plan's, and goal does not know it.
    QTest::newRow("plan option for goal") << Words("goal 42.195 5:00 --every 1") << 2 << ""
                                          << Usage("知らないオプションです: --every");
    QTest::newRow("negative distance without --") << Words("goal -5 5:00") << 2 << ""
                                                  << Usage("知らないオプションです: -5");
    // Exactly one of the two must be given. This row has both and the next has neither, and they
    // share a message.
    QTest::newRow("plan from both")
        << Words("plan 42.195 --lap 5:00 --goal 3:30:58") << 2 << ""
        << Usage("--lap と --goal のどちらか一つを指定してください");
    QTest::newRow("plan from neither") << Words("plan 42.195 --loss 1:30") << 2 << ""
                                       << Usage("--lap と --goal のどちらか一つを指定してください");
    QTest::newRow("plan, bad goal") << Words("plan 42.195 --goal 3:60:00") << 2 << ""
                                    << Usage("--goal '3:60:00' は時間ではありません (H:MM:SS、239:59:59 まで。1時間未満は MM:SS)");
    // One second past the longest time that plan takes.
    QTest::newRow("plan, a goal of 240 hours") << Words("plan 500 --goal 240:00:00") << 2 << ""
                                               << Usage("--goal '240:00:00' は時間ではありません (H:MM:SS、239:59:59 まで。1時間未満は MM:SS)");
    QTest::newRow("plan, gun minutes in one digit") << Words("plan 42.195 --lap 5:00 --start 9:5") << 2 << ""
                                                    << Usage("--start '9:5' は時刻ではありません (H:MM か H:MM:SS)");
    // A time of day ends at 23:59:59, so midnight is not written 24:00.
    QTest::newRow("plan, gun past the day") << Words("plan 42.195 --lap 5:00 --start 24:00") << 2 << ""
                                            << Usage("--start '24:00' は時刻ではありません (H:MM か H:MM:SS)");
    // without a display, too: refused before the window would look for one
    QTest::newRow("unknown option alone") << Words("--bogus") << 2 << "" << Usage("知らないオプションです: --bogus");
    // The tail of both messages, closing bracket included. The rows open the bracket themselves,
    // with or without a suggestion before it, and a new command must be added here.
    const QString commands = "コマンドは goal, lap, plan, race, cutoffs, predict, results, export)";
    QTest::newRow("unknown first word") << Words("bogus") << 2 << ""
                                        << Usage("知らないコマンドです: bogus (" + commands);
    // a typo is met with the commands nearest it, whichever they are
    QTest::newRow("two letters swapped") << Words("gaol") << 2 << ""
                                         << Usage("知らないコマンドです: gaol (goal のことですか? " + commands);
    // One letter away from a command. The suggestion is only named in the message, not run: the
    // status is still 2.
    QTest::newRow("a letter missing") << Words("cutoff") << 2 << ""
                                      << Usage("知らないコマンドです: cutoff (cutoffs のことですか? " + commands);
    QTest::newRow("a letter more") << Words("predicts") << 2 << ""
                                   << Usage("知らないコマンドです: predicts (predict のことですか? " + commands);
    // Command names are matched by case, so Race is unknown although it is suggested as race.
    QTest::newRow("capitals") << Words("Race") << 2 << ""
                              << Usage("知らないコマンドです: Race (race のことですか? " + commands);
    // lan is one edit from lap (n for p) and one from plan (a missing p). Neither is preferred, so
    // both are named.
    QTest::newRow("two commands as near") << Words("lan") << 2 << ""
                                          << Usage("知らないコマンドです: lan (lap か plan のことですか? " + commands);
    QTest::newRow("the watch export misspelt") << Words("exprot") << 2 << ""
                                               << Usage("知らないコマンドです: exprot (export のことですか? " + commands);
    // Taking off "p2" makes two edits, and the command is still suggested.
    QTest::newRow("two edits") << Words("lapp2") << 2 << ""
                               << Usage("知らないコマンドです: lapp2 (lap のことですか? " + commands);
    // Qt's options are passed over together with their values: offscreen is not taken for a
    // command, and the option after it is still checked.
    QTest::newRow("unknown option beside Qt's") << Words("-platform offscreen --bogus") << 2 << ""
                                                << Usage("知らないオプションです: --bogus");
    // The value is joined by "=" here and -reverse takes none, so bogus is the first word of the
    // program's own.
    QTest::newRow("word after Qt's options") << Words("-style=fusion -reverse bogus") << 2 << ""
                                             << Usage("知らないコマンドです: bogus (" + commands);
    QTest::newRow("plan every 2 km") << Words("plan 42.195 --lap 5:00 --every 2") << 2 << ""
                                     << Usage("--every '2' は使えません (1, 5, 10, mile, cutoffs)");
    // 0.3 is within the range but not a multiple of 0.5. The next row is the opposite case: -10.5
    // is on a step but out of range.
    QTest::newRow("split off its steps") << Words("plan 42.195 --lap 5:00 --split 0.3") << 2 << ""
                                         << Usage("--split '0.3' は -10 から 10 まで、0.5 刻みの数か typical です");
    QTest::newRow("split out of bounds") << Words("plan 42.195 --lap 5:00 --split=-10.5") << 2 << ""
                                         << Usage("--split '-10.5' は -10 から 10 まで、0.5 刻みの数か typical です");
    // Number parsers commonly accept "nan", and it compares false with both bounds, so a plain
    // range check would let it through.
    QTest::newRow("split no number") << Words("plan 42.195 --lap 5:00 --split nan") << 2 << ""
                                     << Usage("--split 'nan' は -10 から 10 まで、0.5 刻みの数か typical です");
    QTest::newRow("aid station no number") << Words("plan 100 --lap 7:00 --aid x=5:00") << 2 << ""
                                           << Usage("--aid 'x=5:00' が読めません (KM か KM=STOP: 50、61.2=5:00)");
    // The place is fine, but the stop follows the rule for times: 5 alone is no MM:SS.
    QTest::newRow("aid station stop no time") << Words("plan 100 --lap 7:00 --aid 50=5") << 2 << ""
                                              << Usage("--aid '50=5' が読めません (KM か KM=STOP: 50、61.2=5:00)");
    // The option was readable, so the message shows it in the program's own form: 1:00 was typed
    // and 00:01:00 is printed.
    QTest::newRow("aid station at the finish")
        << Words("plan 100 --lap 7:00 --aid 100=1:00") << 2 << ""
        << Usage("--aid '100=00:01:00' はスタートラインから 10 m 以上、100 km のゴールより前にしてください");
    QTest::newRow("cut-off without time")
        << Words("plan 42.195 --lap 5:00 --cutoff 25") << 2 << ""
        << Usage("--cutoff '25' が読めません (KM=TIME: 25=12:10, 中間点=11:40, 50=翌3:00)");
    QTest::newRow("cut-off without place")
        << Words("plan 42.195 --lap 5:00 --cutoff =12:10") << 2 << ""
        << Usage("--cutoff '=12:10' が読めません (KM=TIME: 25=12:10, 中間点=11:40, 50=翌3:00)");
    // Given as a list because one argument holds a line feed. Each --cutoff is one cut-off, and a
    // second line inside it is refused rather than read as another.
    QTest::newRow("two cut-offs in one")
        << QStringList{"plan", "42.195", "--lap", "5:00", "--cutoff", "25=12:10\n30=12:40"} << 2 << ""
        << Usage("--cutoff '25=12:10\n30=12:40' が読めません (KM=TIME: 25=12:10, 中間点=11:40, 50=翌3:00)");
    // The time is readable, so this refusal is about the place: 50 lies past 42.195 km.
    QTest::newRow("cut-off beyond the race") << Words("plan 42.195 --lap 5:00 --cutoff 50=翌3:00") << 2 << ""
                                             << Usage("--cutoff '50=翌3:00' は 42.195Km のコースの外です");
    // once crashed (a signal) or printed nonsense; now each ends with a status and says why
    QTest::newRow("cut-off a hair from the start")
        << QStringList{"plan", "--goal", "11:40:00", "--loss", "3:00", "--cutoff", "0.00000000000000000005=翌3:00",
                       "--", "100"}
        << 2 << "" << Usage("--cutoff '0.00000000000000000005=翌3:00' はスタートラインから 10 m 未満です");
    // 0.0000000001 km is a ten-thousandth of a millimetre. Being above zero is not enough for a
    // cut-off: it must be at least 10 m from the start line.
    QTest::newRow("cut-off a tenth of a micron out")
        << QStringList{"plan", "--goal", "11:40:00", "--loss", "3:00", "--cutoff", "0.0000000001=翌3:00", "--", "100"}
        << 2 << "" << Usage("--cutoff '0.0000000001=翌3:00' はスタートラインから 10 m 未満です");
    // 1e-300 is a number above zero and passes as a distance. The refusal is for the times: a goal
    // of 0:00 with a loss of 5:00 leaves no time to run.
    QTest::newRow("goal at zero, a subnormal race")
        << Words("plan --goal 0:00 --loss 5:00 --split 0 -- 1e-300") << 1 << ""
        << "ゴールタイムがスタートロス以下のため、レースプランを作れません。\n";
    // With JSON a refusal is on both streams: the object on standard output and the message again
    // on standard error. The text is compared whole, so the order of the keys, the indent and the
    // nulls are part of what is checked.
    QTest::newRow("goal at zero, a subnormal race, JSON")
        << Words("plan --goal 0:00 --loss 5:00 --split 2.5 --format json -- 1e-300") << 1
        << "{\n    \"date\": null,\n    \"distance\": null,\n    \"every\": \"5\",\n    \"gun\": \"09:00:00\",\n"
           "    \"message\": \"ゴールタイムがスタートロス以下のため、レースプランを作れません。\",\n"
           "    \"rows\": null,\n    \"status\": \"norunning\",\n    \"strategy\": 2.5,\n"
           "    \"summary\": null,\n    \"typical\": false\n}\n"
        << "ゴールタイムがスタートロス以下のため、レースプランを作れません。\n";
    QTest::newRow("goal before the loss") << Words("plan --goal 0:00 --loss 5:00 --split 2.5 -- 42.195") << 1 << ""
                                          << "ゴールタイムがスタートロス以下のため、レースプランを作れません。\n";
    // A place of 0 is refused as unreadable, not as too near the start like the tiny distances
    // above. The distance 1e1 is accepted as 10, which the message of the next row shows.
    QTest::newRow("cut-off at the start")
        << Words("plan 1e1 --lap 5:00 --cutoff 0=9:10") << 2 << ""
        << Usage("--cutoff '0=9:10' が読めません (KM=TIME: 25=12:10, 中間点=11:40, 50=翌3:00)");
    QTest::newRow("cut-off just beyond the race") << Words("plan 1e1 --lap 5:00 --cutoff 10.01=9:10") << 2 << ""
                                                  << Usage("--cutoff '10.01=9:10' は 10Km のコースの外です");
    // csv is a format of plan only, so the list in goal's message is shorter than that in plan's.
    QTest::newRow("plan format of goal") << Words("goal 42.195 5:00 --format csv") << 2 << ""
                                         << Usage("--format 'csv' は使えません (text, json)");
    QTest::newRow("plan, unknown format") << Words("plan 42.195 --lap 5:00 --format xml") << 2 << ""
                                          << Usage("--format 'xml' は使えません (text, tsv, csv, json)");
    // The cut-off given here is a valid one, so it is the distance that stops the plan, with
    // status 1.
    QTest::newRow("plan past 1000 km") << Words("plan 1000.5 --lap 5:00 --cutoff 50=15:00") << 1 << ""
                                       << "距離は 1000 km までです。それより長いレースは計画できません。\n";
    // One second past the slowest pace of 59:59.
    QTest::newRow("plan slower than 59:59 a km") << Words("plan 100 --lap 1:00:00") << 1 << ""
                                                 << "ペースは 1 km 59:59 までです。それより遅いペースは計画できません。\n";
    // 14:24 is 864 s, and 1000 of them make 864000 s, exactly 240 hours. Distance and pace are
    // each within their limits, so only the resulting time can be refused.
    QTest::newRow("plan, a lap that makes 240 hours") << Words("plan 1000 --lap 14:24") << 1 << ""
                                                      << "目標タイムは 239:59:59 までです。240 時間以上のレースは計画できません。\n";
    QTest::newRow("plan, distance no number") << Words("plan x --goal 3:00:00") << 1 << ""
                                              << "正しい値を入れてください。\n";
    QTest::newRow("version with more") << Words("--version now") << 2 << "" << Usage("余分な引数です: now");

    // The version is written out here, so this row has to change with the program's.
    QTest::newRow("version") << Words("--version") << 0 << "Kelmira Version 1.1\n" << "";
}

// Standard error is compared before the output and the status, so that a run refused by mistake
// reports its message first and not just a differing number.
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

// Help wins over a usage error: "goal 42.195 --help" has no LAP and still prints the help with
// status 0.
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
    // The whole help is shown on failure. Only the opening and the names below are checked, so its
    // explanations can be reworded freely.
    QVERIFY2(help.startsWith("使い方:\n"), qPrintable(help));
    for (const char* name : {"goal DISTANCE LAP", "lap  DISTANCE GOAL", "plan DISTANCE", "--per5", "--loss TIME",
                             "--format", "--lap TIME", "--goal TIME", "--start TIME", "--every 1|5|10|mile|cutoffs",
                             "--split PERCENT", "--cutoff KM=TIME", "--help", "--version"}) {
        QVERIFY2(help.contains(name), name);
    }
}

// An empty message, time or lossLap in a row stands for null in the JSON; json() translates it.
void CommandLine::json_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");  // empty: null
    QTest::addColumn<QString>("time");     // empty: null
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("lossLap");  // empty: null

    // Going forward the time is the goal, and there is no lap with the loss, so lossLap is null
    // even in a successful answer.
    QTest::newRow("goal") << Words("goal 42.195 5:00 --format json") << 0 << "ok" << "" << "03:30:58"
                          << kEvenSplits << "";
    // Going back the time is the lap: the 05:00 without the loss, with 04:57 beside it in lossLap.
    QTest::newRow("lap with a loss") << Words("lap 42.195 3:30:58 --loss 1:30 --format json") << 0 << "ok" << ""
                                     << "00:05:00" << kLossSplits << "00:04:57";
    QTest::newRow("over a day") << Words("goal 300 5:00 --format json") << 1 << "overday" << "計算値オーバー"
                                << "" << "" << "";
    QTest::newRow("bad distance") << Words("lap 0 3:00:00 --format json") << 1 << "baddistance"
                                  << "正しい距離を入力してください。" << "" << "" << "";
    QTest::newRow("no number") << Words("lap abc 3:00:00 --format=json") << 1 << "converror"
                               << "正しい値を入れてください。" << "" << "" << "";
    // whatever the text typed holds, the message is the window's
    const QString typed = "\"4\\2\"\t\n\x01\x1f\x7f'キロ'";
    // The distance holds a quote, a backslash, a tab, a line feed and control characters. It is
    // given as a list so that it stays one argument.
    QTest::newRow("quotes, backslashes, control characters")
        << QStringList{"goal", typed, "5:00", "--format", "json"} << 1 << "converror"
        << "正しい値を入れてください。" << "" << "" << "";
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
    // A refusal has the same five fields, so a script can read them without testing for them
    // first.
    QCOMPARE(Keys(json), (QSet<QString>{"status", "message", "time", "lines", "lossLap"}));

    // A default QJsonValue is null. A field left out would read as undefined, which does not equal
    // null, so the two cannot be confused.
    const auto nullOr = [](const QString& text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); };
    QCOMPARE(json["status"], QJsonValue(status));
    QCOMPARE(json["message"], nullOr(message));
    QCOMPARE(json["time"], nullOr(time));
    QCOMPARE(json["lossLap"], nullOr(lossLap));
    QStringList shown;
    for (const QJsonValue& line : json["lines"].toArray()) shown << line.toString();
    // The expected text ends in a line feed. Skipping empty parts drops the empty piece after it,
    // and turns the empty text of a refusal into no lines.
    QCOMPARE(shown, lines.split('\n', Qt::SkipEmptyParts));
    QCOMPARE(QString::fromUtf8(run.err), message.isEmpty() ? "" : message + "\n");

    if (exitStatus == 0) {
        // the same lines as the text output's, after its two lines of heading
        args.removeAll("--format");
        // args is the row's own copy and can be changed. The rows that get here have status 0 and
        // give the option and its value as two arguments, so removing both words leaves the plain
        // command.
        args.removeAll("json");
        const QStringList band = QString::fromUtf8(RunProgram(args).out).split('\n', Qt::SkipEmptyParts);
        // The two lines dropped are the one with the distance and times and the one with the
        // average speed.
        QCOMPARE(band.mid(2), shown);
    }
}

// Each row pairs the arguments with the request they should become. The cut-offs carry the day
// counted from the gun's: 0 for the same day, 1 for 翌.
void CommandLine::plan_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<PlanAsked>("asked");
    using enum Direction;
    // No --start is given, so this also fixes the default gun of 9:00:00. The place 中間点 is its own
    // kind, and its kilometres stay 0.
    QTest::newRow("marathon from the goal, a loss, cut-offs")
        << Words("plan 42.195 --goal 3:30:58 --loss 1:30 --cutoff 中間点=10:50 --cutoff 40=12:30")
        << PlanAsked{LapFromGoal, "42.195", 1, At(3, 30, 58), At(0, 1, 30),
                     Settings(SplitEvery::Km5, 0.0,
                              {{CutoffPlace::Half, 0.0, At(10, 50, 0), 0, {}},
                               {CutoffPlace::Km, 40, At(12, 30, 0), 0, {}}}, At(9, 0, 0))};
    // The next day is written both as 翌 and as +1. The latter has a space inside its argument,
    // hence the list. --split stands between two cut-offs to show that a repeated option gathers
    // its values across others.
    QTest::newRow("100 km at night, next-day cut-offs, a split")
        << QStringList{"plan", "100", "--lap", "6:00", "--start", "20:00:00", "--cutoff", "50=翌3:00",
                       "--cutoff", "80=+1 5:30", "--split", "2", "--cutoff", "ゴール=翌7:00"}
        << PlanAsked{GoalFromLap, "100", 1, At(0, 6, 0), {},
                     Settings(SplitEvery::Km5, 2.0,
                              {{CutoffPlace::Km, 50, At(3, 0, 0), 1, {}}, {CutoffPlace::Km, 80, At(5, 30, 0), 1, {}},
                               {CutoffPlace::Finish, 0.0, At(7, 0, 0), 1, {}}}, At(20, 0, 0))};
    // a gun as runners write it: H:MM is a time of day, never minutes
    QTest::newRow("gun at H:MM")
        << Words("plan 100 --lap 6:00 --start 20:00")
        << PlanAsked{GoalFromLap, "100", 1, At(0, 6, 0), {}, Settings(SplitEvery::Km5, 0.0, {}, At(20, 0, 0))};
    // The same two-part form means two things in one command: 50:00 for the goal is fifty minutes,
    // 9:00 for the gun is nine o'clock.
    QTest::newRow("gun at 9:00 is nine o'clock")
        << Words("plan 10 --goal 50:00 --start 9:00")
        << PlanAsked{LapFromGoal, "10", 1, At(0, 50, 0), {}, Settings(SplitEvery::Km5, 0.0, {}, At(9, 0, 0))};
    // --per5 sets the lap's unit and --every the split points. With 5 and a mile here, mixing them
    // up would show.
    QTest::newRow("per 5 km, every mile, a loss")
        << Words("plan 10 --lap 25:00 --per5 --every mile --loss 0:30")
        << PlanAsked{GoalFromLap, "10", 5, At(0, 25, 0), At(0, 0, 30),
                     Settings(SplitEvery::Mile, 0.0, {}, At(9, 0, 0))};
    // The negative split follows as an argument of its own and is still taken as the value, not as
    // an option. At an even pace 10 km would be reached after 49:46, at 11:19:46, just 14 s before
    // the cut-off closes.
    QTest::newRow("half, every km, faster second half, late at a cut-off")
        << Words("plan 21.0975 --goal 1:45:00 --every 1 --split -1.5 --start 10:30:00 --cutoff 10=11:20")
        << PlanAsked{LapFromGoal, "21.0975", 1, At(1, 45, 0), {},
                     Settings(SplitEvery::Km1, -1.5, {{CutoffPlace::Km, 10, At(11, 20, 0), 0, {}}}, At(10, 30, 0))};
    // typical is a flag beside the strategy, which stays 0 when it is set.
    PlanSettings typical = Settings(SplitEvery::Km5, 0.0, {{CutoffPlace::Km, 30, At(13, 0, 0), 0, {}}}, At(9, 0, 0));
    typical.typical = true;
    QTest::newRow("実績型") << Words("plan 42.195 --goal 5:30:00 --split typical --cutoff 30=13:00")
                                                      << PlanAsked{LapFromGoal, "42.195", 1, At(5, 30, 0), {}, typical};
    // An aid station without "=" has no stop of its own and stays nullopt, which is not a stop of
    // zero. 7:30 after "=" is seven and a half minutes.
    PlanSettings stops = Settings(SplitEvery::Km1, 0.0, {{CutoffPlace::Km, 50, At(13, 0, 0), 0, {}}}, At(5, 0, 0));
    stops.typical = true;
    stops.aidStations = {{21.5, std::nullopt}, {72.3, At(0, 7, 30)}};
    QTest::newRow("実績型 with aid stations, by 1 km")
        << Words("plan 100 --goal 11:40:00 --start 5:00 --every 1 --split typical --aid 21.5 --aid 72.3=7:30 "
                 "--cutoff 50=13:00")
        << PlanAsked{LapFromGoal, "100", 1, At(11, 40, 0), {}, stops};
}

// Each format prints the core's own text of the plan that the options ask for.
void CommandLine::plan() {
    // The expected text comes from the core's own functions, so this checks the reading of the
    // options and the printing, not the plan's arithmetic.
    QFETCH(QStringList, args);
    QFETCH(PlanAsked, asked);
    const RacePlan plan = CorePlan(asked);
    // The empty name means no --format at all, so the first two entries together show that text is
    // the default.
    const QList<std::pair<QString, QString>> formats{{"", Plain(PlanText(plan))},
                                                     {"text", Plain(PlanText(plan))},
                                                     {"tsv", Plain(PlanTsv(plan))},
                                                     {"csv", Plain(PlanCsv(plan))}};
    for (const auto& [format, text] : formats) {
        const ProgramRun run = RunProgram(format.isEmpty() ? args : args + QStringList{"--format", format});
        QCOMPARE(QString::fromUtf8(run.err), "");
        QCOMPARE(QString::fromUtf8(run.out), text);
        QCOMPARE(run.status, 0);
    }
}

// Each row starts with "plan", which planJsonRefused takes off before it puts its own options in
// front.
void CommandLine::planJsonRefused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("past the plan's limit") << Words("plan 42.195 --lap 60:00") << "overlimit"
                                           << "ペースは 1 km 59:59 までです。それより遅いペースは計画できません。";
    QTest::newRow("no number") << Words("plan abc --goal 3:30:00") << "converror" << "正しい値を入れてください。";
    QTest::newRow("negative distance") << Words("plan --lap 5:00 -- -5") << "baddistance" << "正しい距離を入力してください。";
}

// A refused plan: its status and message, what it was asked with, and neither rows nor a summary.
void CommandLine::planJsonRefused() {
    QFETCH(QStringList, args);
    QFETCH(QString, status);
    QFETCH(QString, message);
    // the options before the distance, which may follow "--"
    const ProgramRun run = RunProgram(QStringList{"plan", "--start", "20:00", "--format", "json"} + args.mid(1));
    QCOMPARE(run.status, 1);
    // A script that reads only the JSON and one that reads only standard error both learn the
    // reason.
    QCOMPARE(QString::fromUtf8(run.err), message + "\n");
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(Keys(json), kPlanKeys);
    QCOMPARE(json["status"], status);
    QCOMPARE(json["message"], message);
    // The distance is null even where the one typed was readable, as -5 was.
    QCOMPARE(json["distance"], QJsonValue());
    QCOMPARE(json["rows"], QJsonValue());
    QCOMPARE(json["summary"], QJsonValue());
    // What was asked is still given back in a refusal: the defaults for the split points and the
    // strategy, and the gun filled out to 20:00:00.
    QCOMPARE(json["every"], "5");
    QCOMPARE(json["gun"], "20:00:00");
    QCOMPARE(json["strategy"], 0);
}

// A 100-mile by its cut-offs: hours past 24 in the spans, the day on every time of day.
void CommandLine::planPastADay() {
    // 28:30:00 is 102600 s, or 637.27 s per km over 161 km: the pace of 10:37. At 100 km that
    // makes 63726.7 s, cut to 17:42:06.
    const QStringList args{"plan", "161", "--goal", "28:30:00", "--start", "5:00", "--every", "cutoffs",
                           "--cutoff", "100=翌1:00", "--format", "json"};
    const ProgramRun run = RunProgram(args);
    QCOMPARE(run.status, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(json["every"], "cutoffs");
    const QJsonArray rows = json["rows"].toArray();
    QCOMPARE(rows.size(), 2);  // the cut-off and the finish, nothing between
    const QJsonObject cutoff = rows[0].toObject();
    QCOMPARE(cutoff["fromGun"], "17:42:06");
    QCOMPARE(cutoff["closes"], "翌01:00:00");
    QCOMPARE(cutoff["closesDay"], 2);
    // The cut-off closes at 1:00 on the next day, 20 hours after the gun at 5:00, and 20:00:00
    // less 17:42:06 is 2:17:54.
    QCOMPARE(cutoff["margin"], "+2:17:54");
    const QJsonObject finish = rows[1].toObject();
    QCOMPARE(finish["fromGun"], "28:30:00");
    // 5:00 plus 28:30 is 33:30, which is 9:30 on the second day. The span from the gun keeps its
    // 28 hours, while the time of day wraps and is marked.
    QCOMPARE(finish["timeOfDay"], "翌09:30:00");
    QCOMPARE(finish["day"], 2);
    const QJsonObject summary = json["summary"].toObject();
    QCOMPARE(summary["net"], "28:30:00");
    QCOMPARE(summary["pace"], "10:37");
    QCOMPARE(summary["finishDay"], 2);

    // with the gun's date, each time of day names its day and weekday
    const QJsonObject dated = QJsonDocument::fromJson(RunProgram(args + QStringList{"--date", "2026-05-03"}).out).object();
    // The date given is the gun's. Both times fall on the following day, so they are shown with
    // that day's date in place of 翌.
    QCOMPARE(dated["date"], "2026-05-03");
    QCOMPARE(dated["rows"].toArray()[1].toObject()["timeOfDay"], "5/4(月) 09:30:00");
    QCOMPARE(dated["rows"].toArray()[0].toObject()["closes"], "5/4(月) 01:00:00");
    // February has no 30th, and such a date is a usage error rather than being carried over into
    // March.
    QCOMPARE(RunProgram({"plan", "161", "--goal", "28:30:00", "--date", "2026-02-30"}).status, 2);
}

// The JSON rows carry the table's cells, field by column, and the summary its lines' values.
void CommandLine::planJson() {
    // 100 km at 6:00 with a loss of 2:00 ends 10:02 after the gun, at 翌6:02. The finish closes at
    // 翌5:00, so at least one row is late, which the check after the loop relies on.
    const QStringList args{"plan", "100", "--lap", "6:00", "--start", "20:00:00", "--split", "2", "--loss", "2:00",
                           "--cutoff", "50=翌3:00", "--cutoff", "75.5=翌3:30", "--cutoff", "ゴール=翌5:00"};
    const ProgramRun run = RunProgram(args + QStringList{"--format", "json"});
    QCOMPARE(run.status, 0);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(Keys(json), kPlanKeys);
    QCOMPARE(json["status"], "ok");
    QCOMPARE(json["message"], QJsonValue());
    // The distance is a JSON number here, while times and paces are strings.
    QCOMPARE(json["distance"], 100);
    QCOMPARE(json["every"], "5");
    QCOMPARE(json["gun"], "20:00:00");
    QCOMPARE(json["strategy"], 2);

    // The same plan printed as a table in a second run. The headings are taken off first, so that
    // rows and lines have equal counts and the same index.
    QStringList table =
        QString::fromUtf8(RunProgram(args + QStringList{"--format", "tsv"}).out).split('\n', Qt::SkipEmptyParts);
    const QStringList headings = table.takeFirst().split('\t');
    const QJsonArray rows = json["rows"].toArray();
    QCOMPARE(rows.size(), table.size());
    // Which column of the table each field must repeat. Columns are found by heading, so their
    // order in the table may change.
    const QList<std::pair<const char*, const char*>> fields{
        {words::kColPlace, "place"},       {words::kColFromGun, "fromGun"}, {words::kColEven, "evenFromGun"},
        {words::kColSegment, "segment"},   {words::kColPace, "pace"},       {words::kColRequired, "requiredPace"},
        {words::kColTimeOfDay, "timeOfDay"}, {words::kColCloses, "closes"}, {words::kColMargin, "margin"}};
    bool late = false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows[i].toObject();
        const QStringList cells = table[i].split('\t');
        // The count makes a new field in the rows fail here until this test is extended to it.
        QCOMPARE(row.size(), 18);
        // the day number beside each time of day says what its mark says
        for (const auto& [time, day] : {std::pair{"timeOfDay", "day"}, {"closes", "closesDay"}}) {
            const QString shown = row[time].toString();
            const QJsonValue number = row[day];
            if (shown.isEmpty()) {
                // A row without a closing time has no day for it either: null, not 0 or 1.
                QCOMPARE(number, QJsonValue());
                continue;
            }
            // 翌々 begins with 翌, so it must be tested first, or the third day would count as the
            // second.
            QCOMPARE(number.toInt(), shown.startsWith(u"翌々") ? 3 : shown.startsWith(u"翌") ? 2 : 1);
        }
        // The plan has no course, so its heights are null rather than 0, which would read as a
        // flat course.
        for (const char* field : {"elevation", "climb", "descent", "name"}) QCOMPARE(row[field], QJsonValue());
        for (const auto& [heading, field] : fields) {
            // value() returns an empty string for an index of -1, so a heading that is not in the
            // table reads as an empty cell and the field must then be null.
            const QString cell = cells.value(headings.indexOf(QString::fromUtf8(heading)));
            QCOMPARE(row[field], cell.isEmpty() ? QJsonValue() : QJsonValue(cell));
        }
        // km is a number in the JSON, so the cell is converted instead of being compared as text.
        QCOMPARE(row["km"].toDouble(), cells.value(headings.indexOf(words::kColKm)).toDouble());
        const bool rowLate =
            cells.value(headings.indexOf(QString::fromUtf8(words::kColVerdict))) == QString::fromUtf8(words::kPlanLate);
        QCOMPARE(row["late"], rowLate);
        late = late || rowLate;
    }
    QVERIFY(late);  // the case shows a cut-off missed
    QCOMPARE(rows.last().toObject()["kind"], "finish");

    const QString text = QString::fromUtf8(RunProgram(args).out);
    const QJsonObject summary = json["summary"].toObject();
    // The summary is checked against the text output, label, value and line end together, so that
    // a value printed under the wrong label fails.
    for (const auto& [label, field] : {std::pair{words::kSumNet, "net"}, {words::kSumLoss, "loss"},
                                      {words::kSumFinish, "finishTimeOfDay"}}) {
        const QString line = QString::fromUtf8(label) + ' ' + summary[field].toString() + '\n';
        QVERIFY2(text.contains(line), qPrintable(line));
    }
    // The JSON gives the pace without its unit, which only the text adds.
    QVERIFY(text.contains(QString::fromUtf8(words::kSumPace) + ' ' + summary["pace"].toString() + "/km\n"));
    QCOMPARE(summary["finishFromGun"], rows.last().toObject()["fromGun"]);
    QCOMPARE(summary["finishDay"], rows.last().toObject()["day"]);
    QCOMPARE(summary["course"], QJsonValue());
    // 6:00 per km is 10 km/h; a lower bound is tested, as the exact value of a double need not be
    // 10.
    QCOMPARE(summary["kmPerHour"].toDouble() > 9.9, true);
}

// What the command line must do without a display, and quickly: no Qt Gui, no Widgets.
void CommandLine::fullWidthReadsAsAscii_data() {
    // Each row is one request typed twice, first with full-width characters and then in plain
    // ASCII.
    QTest::addColumn<QStringList>("typed");  // as a Japanese input method types it
    QTest::addColumn<QStringList>("ascii");
    QTest::newRow("goal") << Words("goal ４２．１９５ ４：５０") << Words("goal 42.195 4:50");
    QTest::newRow("lap, loss") << Words("lap ４２．１９５ ３：３０：５８ --loss １：３０")
                               << Words("lap 42.195 3:30:58 --loss 1:30");
    // The full-width minus must become a sign before the value is read, and 9:30 must still be a
    // time of day after the conversion.
    QTest::newRow("plan") << Words("plan ２１．０９７５ --goal １：４５：００ --start ９：３０ --every ５ --split －２")
                          << Words("plan 21.0975 --goal 1:45:00 --start 9:30 --every 5 --split -2");
    QTest::newRow("predict") << Words("predict １０ ４５：００ --to ４２．１９５ --exponent １．０８")
                             << Words("predict 10 45:00 --to 42.195 --exponent 1.08");
    // A refusal has to match as well, so the typed characters must not show up in it.
    QTest::newRow("refused the same") << Words("goal ３００ ５：００") << Words("goal 300 5:00");
}

// Full-width digits, colons, stops and signs read as their ASCII: the same answer,
// messages and status.
void CommandLine::fullWidthReadsAsAscii() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, ascii);
    // This shows only that the two runs agree; what a command should print is fixed by the other
    // tests.
    const ProgramRun wide = RunProgram(typed);
    const ProgramRun plain = RunProgram(ascii);
    QCOMPARE(QString::fromUtf8(wide.err), QString::fromUtf8(plain.err));
    QCOMPARE(QString::fromUtf8(wide.out), QString::fromUtf8(plain.out));
    QCOMPARE(wide.status, plain.status);
}

void CommandLine::loadsNoGuiLibrary() {
#ifdef Q_OS_LINUX
    // another build's loader is not Linux's (the Windows build's imports are checked apart)
    if (qEnvironmentVariableIsSet("KELMIRA_TEST_PROGRAM")) QSKIP("KELMIRA_TEST_PROGRAM runs another build");
    QProcessEnvironment environment = DisplaylessEnvironment();
    // With this set, the dynamic loader prints the libraries and exits without starting the
    // program, so --version never runs and serves only as an argument.
    environment.insert("LD_TRACE_LOADED_OBJECTS", "1");  // the dynamic loader lists, as ldd does
    const QString loaded = QString::fromUtf8(RunProgram({"--version"}, environment).out);
    // An empty listing would pass both checks below, so a library that must be there is looked for
    // first.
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
    // Still running after two seconds is the pass, since waitForFinished then returns false. A
    // passing run therefore takes the full two seconds, and a program that refused its arguments
    // ends sooner and shows its message.
    const bool ended = process.waitForFinished(2000);
    QVERIFY2(!ended, process.readAllStandardError().constData());
    // The window does not close by itself. The second wait lets the process end before the
    // QProcess is destroyed.
    process.kill();
    process.waitForFinished();
}

// The test program gets a QCoreApplication, so like the command line it needs no display.
QTEST_GUILESS_MAIN(CommandLine)
#include "command_line_test.moc"
