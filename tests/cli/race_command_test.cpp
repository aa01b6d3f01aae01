// Race files as a script meets them: `race new` then `plan --race` plans as `plan` with the
// same options, an option given beside --race wins over the file, `race show` prints the
// file as text and JSON, and the exit statuses of files that cannot be used.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#include "tests/cli/program_run.h"
#include "tests/common/course_maker.h"

namespace {

using namespace kelmira::testing_course;

// A guide whose lines all read, for a half at 10:30.
const char kGuide[] = "関門\t距離\t閉鎖時刻\n第1関門\t10km\t11:45\n中間点\t21.0975km\t12:50\n";

// The 100 km of docs/race-file.md: 7:00 per km from a 05:00 gun, 3 minutes' loss, four
// cut-offs, on the hills.
const char kHundred[] = "100 --lap 7:00 --start 05:00 --loss 3:00 --cutoff 20=7:30 --cutoff 40=10:00 "
                        "--cutoff 中間点=11:00 --cutoff ゴール=17:30 --course hills.gpx";

}  // namespace

// Runs the built program as a child process and checks what it prints and how it exits when a race
// is kept in a file. initTestCase fills one temporary folder with courses, a guide, a truncated
// race file and 100.kelmira, which the later slots read but do not change. Command lines are
// written as plain text and pass through In, which points their file names into that folder. The
// plan tests run the program twice, once from a race file and once from options alone, and compare
// the outputs, so no plan figures are written here. The show and refusal tests compare with fixed
// text, so a change of wording in the program must be made here too.
class RaceCommand : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this once before the other slots, and a failure here keeps them from running.
    void initTestCase();
    // QTest pairs a slot with the slot of the same name ending in _data and runs it once for each
    // row, so the two names must change together.
    void planAsFromTheOptions_data();
    void planAsFromTheOptions();
    void optionsWin_data();
    void optionsWin();
    void showText();
    void showJson();
    void refused_data();
    void refused();
    void help();

private:
    // A command line with single spaces, its file names (*.gpx, *.kelmira, *.txt) in the test's folder.
    QStringList In(const char* line) const;
    // Returns the full path of the file. An existing file of that name is replaced, which the show
    // tests use to put back a race file they have edited.
    QString write(const QString& name, const QByteArray& bytes);
    // race new NAME with the options of a plan command line, into the file `into`.
    void makeRace(const char* name, const QStringList& plan, const QString& into);

    // Removed with its contents when the test object is destroyed. The slots share it, so a new
    // test should write under a name of its own and leave 100.kelmira as it is.
    QTemporaryDir folder_;
};

QStringList RaceCommand::In(const char* line) const {
    QStringList words = Words(line);
    for (QString& word : words) {
        // Goes by the ending alone, so an option's value is rewritten as well as a bare argument.
        // Names must be relative: QTemporaryDir::filePath gives an empty string for an absolute
        // path.
        if (word.endsWith(".gpx") || word.endsWith(".kelmira") || word.endsWith(".txt")) word = folder_.filePath(word);
    }
    return words;
}

QString RaceCommand::write(const QString& name, const QByteArray& bytes) {
    QFile file(folder_.filePath(name));
    // QVERIFY returns without a value and so cannot be used in a function that returns one; qFatal
    // ends the whole run instead.
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(name));
    file.write(bytes);
    return file.fileName();
}

// A QCOMPARE that fails here marks the test as failed but returns only from this helper, so the
// caller goes on to its next line.
void RaceCommand::makeRace(const char* name, const QStringList& plan, const QString& into) {
    const ProgramRun made = RunProgram(QStringList{"race", "new", QString::fromUtf8(name)} + plan + QStringList{"-o", into});
    // Standard error is compared first, so that a failure shows what the program complained of
    // rather than a bare status.
    QCOMPARE(QString::fromUtf8(made.err), "");
    QCOMPARE(made.out, "");
    QCOMPARE(made.status, 0);
}

void RaceCommand::initTestCase() {
    QVERIFY(folder_.isValid());
    // 10,001 points over 100 km. The point count and the course name both come back in the last
    // line that showText expects.
    write("hills.gpx", QByteArray::fromStdString(CourseGpx(MakeCourse(HundredKmHills(), 100.0, 10'001, "峠越え100"))));
    // One height throughout, but 100 km long like the hills, so it can replace them in a 100 km
    // race without failing the check on length.
    write("flat.gpx", QByteArray::fromStdString(CourseGpx(MakeCourse({{0, 50}}, 100.0, 1'001, "平地"))));
    // 42.5 km is close enough to 42.195 km to be accepted and far enough from 100 km to be
    // refused; showJson and refused_data need one each.
    write("marathon.gpx", QByteArray::fromStdString(CourseGpx(MakeCourse({{0, 0}}, 42.5, 500))));
    write("guide.txt", kGuide);
    // The object is never closed, so the text ends in the middle of the JSON.
    write("broken.kelmira", "{\"format\": \"kelmira-race\", \"version\": 1,");
    // Has to follow the writing of hills.gpx, which kHundred names as its course.
    makeRace("峠越え100km", In(kHundred), folder_.filePath("100.kelmira"));
}

void RaceCommand::planAsFromTheOptions_data() {
    QTest::addColumn<QStringList>("plan");  // DISTANCE and the options
    QTest::newRow("marathon from the goal, a loss, cut-offs")
        << In("42.195 --goal 3:30:58 --loss 1:30 --cutoff 中間点=10:50 --cutoff 40=12:30");
    // The cut-off "+1 5:30" holds a space, which In would split into two arguments, so it is added
    // as a list of its own.
    QTest::newRow("night 100 km per 5 km, by 1 km, a split, next-day cut-offs, on the hills")
        << (In("100 --lap 35:00 --per5 --start 20:00 --every 1 --split 2 --cutoff 50=翌3:00 --course hills.gpx") +
            QStringList{"--cutoff", "80=+1 5:30"});
    QTest::newRow("a half by mile, cut-offs from a pasted guide")
        << In("21.0975 --goal 1:45:00 --every mile --split -1.5 --start 10:30 --cutoffs-file guide.txt");
    QTest::newRow("the 100 km of the docs") << In(kHundred);
    QTest::newRow("実績型 on the hills, aid stations")
        << In("100 --lap 7:00 --split typical --course hills.gpx --cutoff 50=12:00 --aid 25 --aid 75=6:00");
}

// What `race new` writes, `plan --race` plans exactly as `plan` does from the same options.
void RaceCommand::planAsFromTheOptions() {
    QFETCH(QStringList, plan);
    // Each row writes over the file of the row before, so race new has to accept an output file
    // that already exists.
    const QString race = folder_.filePath("made.kelmira");
    makeRace("大会", plan, race);
    // The same file is planned in all four formats, since a value lost on the way through the file
    // may show in only one of them.
    for (const char* format : {"text", "tsv", "csv", "json"}) {
        const ProgramRun fromFile = RunProgram({"plan", "--race", race, "--format", format});
        const ProgramRun fromOptions = RunProgram(QStringList{"plan"} + plan + QStringList{"--format", format});
        QCOMPARE(fromFile.status, 0);
        QCOMPARE(QString::fromUtf8(fromFile.err), "");
        QCOMPARE(QString::fromUtf8(fromFile.out), QString::fromUtf8(fromOptions.out));
    }
}

void RaceCommand::optionsWin_data() {
    QTest::addColumn<QStringList>("beside");  // given beside --race 100.kelmira
    QTest::addColumn<QStringList>("plan");    // the same race from the options alone
    // Holds no lap or goal, because the two exclude each other and each row has to add the one it
    // expects.
    const QString file = "100 --start 05:00 --loss 3:00 --course hills.gpx";
    // Kept apart, with a leading space, so that rows whose options replace the cut-offs can leave
    // it out.
    const QString cutoffs = " --cutoff 20=7:30 --cutoff 40=10:00 --cutoff 中間点=11:00 --cutoff ゴール=17:30";
    // In takes UTF-8 bytes. The temporary array lives until the call has returned, so the pointer
    // stays valid.
    const auto words = [this](const QString& line) { return In(line.toUtf8().constData()); };
    QTest::newRow("--lap") << In("--lap 6:30") << words(file + " --lap 6:30" + cutoffs);
    // The file holds a lap. The goal has to displace it, not join it, as the two together are
    // refused.
    QTest::newRow("--goal makes it ≪") << In("--goal 11:00:00") << words(file + " --goal 11:00:00" + cutoffs);
    // The figure is kept and not converted: 7:00 per km becomes 7:00 per 5 km, not 35:00.
    QTest::newRow("--per5 alone: the file's lap per 5 km")
        << In("--per5") << words(file + " --lap 7:00 --per5" + cutoffs);
    QTest::newRow("gun, loss, split points and strategy")
        << In("--start 4:30 --loss 0:30 --every mile --split -3")
        << In("100 --lap 7:00 --start 4:30 --loss 0:30 --every mile --split -3 --course hills.gpx --cutoff 20=7:30 "
              "--cutoff 40=10:00 --cutoff 中間点=11:00 --cutoff ゴール=17:30");
    // The file's four cut-offs go as a whole. Were the lists merged, the plan would still show 20
    // km and 40 km.
    QTest::newRow("--cutoff takes the place of the file's cut-offs")
        << In("--cutoff 50=12:00") << words(file + " --lap 7:00 --cutoff 50=12:00");
    QTest::newRow("--cutoffs-file too") << In("--cutoffs-file guide.txt")
                                        << words(file + " --lap 7:00 --cutoffs-file guide.txt");
    QTest::newRow("--course takes the place of the embedded one")
        << In("--course flat.gpx") << In("100 --start 05:00 --loss 3:00 --course flat.gpx --lap 7:00 --cutoff 20=7:30 "
                                         "--cutoff 40=10:00 --cutoff 中間点=11:00 --cutoff ゴール=17:30");
    // A 95 km race on the 100 km course is about 5 % off, inside the 10 % the program allows.
    QTest::newRow("DISTANCE") << In("95") << In("95 --start 05:00 --loss 3:00 --course hills.gpx --lap 7:00 --cutoff "
                                                "20=7:30 --cutoff 40=10:00 --cutoff 中間点=11:00 --cutoff ゴール=17:30");
}

void RaceCommand::optionsWin() {
    QFETCH(QStringList, beside);
    QFETCH(QStringList, plan);
    const ProgramRun fromFile = RunProgram(In("plan --race 100.kelmira --format tsv") + beside);
    const ProgramRun fromOptions = RunProgram(QStringList{"plan", "--format", "tsv"} + plan);
    QCOMPARE(QString::fromUtf8(fromFile.err), "");
    QCOMPARE(fromFile.status, 0);
    QCOMPARE(QString::fromUtf8(fromFile.out), QString::fromUtf8(fromOptions.out));
    // and something did change
    QVERIFY(fromFile.out != RunProgram(In("plan --race 100.kelmira --format tsv")).out);
}

void RaceCommand::showText() {
    const ProgramRun run = RunProgram(In("race show 100.kelmira"));
    QCOMPARE(run.status, 0);
    QCOMPARE(QString::fromUtf8(run.err), "");
    // The whole output is compared, so a line added or moved fails. The goal is worked out from
    // the lap: 100 km at 7:00 is 700 minutes, 11:40:00, and the 3 minutes of loss are not added to
    // it.
    QCOMPARE(QString::fromUtf8(run.out), "名前: 峠越え100km\n"
                                         "距離: 100 Km\n"
                                         "計算: ≫ ラップタイムからゴールタイムの算出\n"
                                         "LAP: 00:07:00/1Km\n"
                                         "ゴールタイム: 11:40:00\n"
                                         "スタートロス: 00:03:00\n"
                                         "号砲時刻: 05:00:00\n"
                                         "通過点: 5 km\n"
                                         "ペース配分: イーブン\n"
                                         "帯の大きな数字: 号砲からの時間\n"
                                         "関門: 20km 07:30:00\n"
                                         "関門: 40km 10:00:00\n"
                                         "関門: 中間点 11:00:00\n"
                                         "関門: ゴール 17:30:00\n"
                                         "大会要項: なし\n"
                                         "コース: hills.gpx (峠越え100、10001 地点)\n");
    // ≪ per 5 km by mile at -2.5 %, the band by the time of day, a pasted guide, no course
    const QString edited = folder_.filePath("edited.kelmira");
    // 5:00:00 over 50 km is 6:00 per km, hence the lap of 00:30:00 per 5 km expected below.
    makeRace("夜", In("50 --goal 5:00:00 --per5 --every mile --split -2.5"), edited);
    QFile file(edited);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    json["band"] = "timeOfDay";
    // Three lines of text, counted as such. Their two times do not become cut-offs: the output
    // must still say there are none.
    json["guide"] = "関門\n20km 7:00\n30km 8:00";
    write("edited.kelmira", QJsonDocument(json).toJson());
    const QStringList lines = QString::fromUtf8(RunProgram({"race", "show", edited}).out).split('\n');
    for (const char* line : {"計算: ≪ ゴールタイムからラップタイムの算出", "LAP: 00:30:00/5Km", "ゴールタイム: 05:00:00",
                             "通過点: 1 マイル", "ペース配分: -2.5 %", "帯の大きな数字: 時刻", "関門: なし",
                             "大会要項: 3 行", "コース: なし"}) {
        // A line has to match in full, but neither the order nor the other lines are checked here.
        QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
    }
}

// The fields as the file holds them (the lap that `race new` worked out after ≪ among
// them), the course as its name, points and size, and no field Kelmira does not know.
void RaceCommand::showJson() {
    const QString race = folder_.filePath("goal.kelmira");
    // 3:30:58 is 12,658 s, and over 42.195 km that gives 299.99 s, shown as 00:05:00. The loss
    // does not enter into it: taking off its 90 s would give about 4:58.
    makeRace("東京", In("42.195 --goal 3:30:58 --loss 1:30 --start 9:10 --cutoff 中間点=11:00 --course marathon.gpx"), race);
    QFile file(race);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject written = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    // A field the program does not know. The file must still be read, and the exact set of keys
    // below fails if the field is printed.
    written["x-note"] = "雨";
    write("goal.kelmira", QJsonDocument(written).toJson());

    const ProgramRun run = RunProgram({"race", "show", race, "--format", "json"});
    QCOMPARE(run.status, 0);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(Keys(json), (QSet<QString>{"format", "version", "name", "distance", "direction", "lap", "lapKm", "goal",
                                        "loss", "gun", "every", "strategy", "band", "cutoffs", "guide", "course"}));
    QCOMPARE(json["name"], "東京");
    QCOMPARE(json["direction"], "lapFromGoal");
    QCOMPARE(json["lap"], "00:05:00");
    QCOMPARE(json["goal"], "03:30:58");
    QCOMPARE(json["loss"], "00:01:30");
    QCOMPARE(json["gun"], "09:10:00");
    QCOMPARE(json["cutoffs"], QJsonArray{"中間点 11:00:00"});
    // A default QJsonValue is null, while a missing key reads as undefined, so this asks for the
    // key to be there and hold null.
    QCOMPARE(json["guide"], QJsonValue());
    QFile gpx(folder_.filePath("marathon.gpx"));
    // The file name comes without its folder, and the size is that of the GPX file on disk.
    QCOMPARE(json["course"].toObject(), (QJsonObject{{"file", "marathon.gpx"}, {"name", "test course"},
                                                     {"points", 500}, {"bytes", gpx.size()}}));
}

// Rows with status 2 are mistakes in the command line and expect the text from Usage. Rows with
// status 1 are files or values that cannot be used, and spell out the whole message.
void RaceCommand::refused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    // In passes the full path, but the message names the file without its folder.
    QTest::newRow("no race file") << In("plan --race gone.kelmira") << 1 << "「gone.kelmira」: ファイルを開けません。\n";
    QTest::newRow("a race file cut short")
        << In("plan --race broken.kelmira") << 1 << "「broken.kelmira」: ファイルが途中で切れています。\n";
    QTest::newRow("show, a race file cut short")
        << In("race show broken.kelmira --format json") << 1 << "「broken.kelmira」: ファイルが途中で切れています。\n";
    QTest::newRow("a course file among the options")
        << In("plan --race hills.gpx") << 1 << "「hills.gpx」: Kelmira のレースファイルではないか、壊れています（1行目）。\n";
    // 20 km fits a 30 km race, so 40 km is the first cut-off to be refused. The 100 km course does
    // not fit either, but the cut-offs are reported first. Here the file appears with its full
    // path.
    QTest::newRow("the file's cut-offs beyond DISTANCE")
        << In("plan --race 100.kelmira 30") << 2
        << Usage(folder_.filePath("100.kelmira") +
                 " の関門 '40km 10:00:00' は 30Km のレースでは使えません (--cutoff で置き換えられます)");
    // The course is embedded in the race file, so the message names the race file and its field
    // before the course.
    QTest::newRow("the file's course far from DISTANCE")
        << In("plan --race 100.kelmira 80 --cutoff 40=10:00") << 1
        << "「100.kelmira」: 項目「コース」(course) のコースは使えません: 「hills.gpx」: コースの長さ 100.00 km がレースの距離 80 km "
           "と10%以上違います。\n";
    // Either one alone would replace the file's lap; given together they are refused just as
    // without a file.
    QTest::newRow("both --lap and --goal") << In("plan --race 100.kelmira --lap 7:00 --goal 11:00:00") << 2
                                           << Usage("--lap と --goal のどちらか一つを指定してください");
    QTest::newRow("two distances") << In("plan --race 100.kelmira 100 90") << 2 << Usage("余分な引数です: 90");
    QTest::newRow("plan without the file needs a distance") << In("plan --lap 7:00") << 2
                                                             << Usage("DISTANCE がありません");
    QTest::newRow("race alone") << In("race") << 2 << Usage("race の後に new か show を書きます");
    QTest::newRow("race, another word") << In("race open 100.kelmira") << 2
                                        << Usage("知らない race のコマンドです: open (new, show)");
    QTest::newRow("new without -o") << In("race new 東京 42.195 --lap 5:00") << 2 << Usage("-o FILE がありません");
    QTest::newRow("new without a distance") << In("race new 東京 --lap 5:00 -o x.kelmira") << 2
                                            << Usage("DISTANCE がありません");
    QTest::newRow("new without a time") << In("race new 東京 42.195 -o x.kelmira") << 2
                                        << Usage("--lap と --goal のどちらか一つを指定してください");
    QTest::newRow("new from a race file") << In("race new 東京 42.195 --race 100.kelmira -o x.kelmira") << 2
                                          << Usage("知らないオプションです: --race");
    // 50 km lies past the end at 42.195 km, and that counts as a mistake in the command line,
    // unlike the distance over the limit in the next row.
    QTest::newRow("new, a cut-off beyond the race") << In("race new 東京 42.195 --lap 5:00 --cutoff 50=15:00 -o x.kelmira")
                                                     << 2 << Usage("--cutoff '50=15:00' は 42.195Km のコースの外です");
    QTest::newRow("new past 1000 km") << In("race new 東京 1200 --lap 5:00 -o x.kelmira") << 1
                                      << "距離は 1000 km までです。それより長いレースは計画できません。\n";
    QTest::newRow("new, a distance no number") << In("race new 東京 abc --lap 5:00 -o x.kelmira") << 1
                                               << "正しい値を入れてください。\n";
    QTest::newRow("new on another race's course")
        << In("race new 百 100 --lap 7:00 --course marathon.gpx -o x.kelmira") << 1
        << "「marathon.gpx」: コースの長さ 42.50 km がレースの距離 100 km と10%以上違います。\n";
    QTest::newRow("new on a course file that is not there")
        << In("race new 百 100 --lap 7:00 --course gone.gpx -o x.kelmira") << 1 << "「gone.gpx」: ファイルを開けません。\n";
    QTest::newRow("show, another format") << In("race show 100.kelmira --format csv") << 2
                                          << Usage("--format 'csv' は使えません (text, json)");
    QTest::newRow("show without a file") << In("race show") << 2 << Usage("FILE がありません");
}

// Nothing on standard output, the message on standard error, and no file made.
void RaceCommand::refused() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, err);
    const ProgramRun run = RunProgram(args);
    QCOMPARE(QString::fromUtf8(run.err), err);
    QCOMPARE(run.out, "");
    QCOMPARE(run.status, status);
    // The rows of race new that give -o all name x.kelmira. The folder is shared, so a file left
    // by one row fails the rows after it as well.
    QVERIFY(!QFile::exists(folder_.filePath("x.kelmira")));
}

void RaceCommand::help() {
    const ProgramRun run = RunProgram({"race", "--help"});
    QCOMPARE(run.status, 0);
    const QString help = QString::fromUtf8(run.out);
    for (const char* text : {"plan --race FILE [DISTANCE]", "race new NAME DISTANCE", "race show FILE", "--race FILE",
                             "-o, --output FILE", "race show のオプション"}) {
        QVERIFY2(help.contains(QString::fromUtf8(text)), text);
    }
    // The help comes before any check of arguments: the missing NAME, DISTANCE and -o are not
    // complained of, and the text is the same as for race alone.
    QCOMPARE(RunProgram({"race", "new", "--help"}).out, run.out);
}

// Starts a QCoreApplication, so the test needs no display. The moc file is included below because
// a class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(RaceCommand)
#include "race_command_test.moc"
