// The race as one file in the windows: saved, then shown again by fresh windows and by
// the program started anew; a second race opened, and everything following it; the
// question before unsaved changes are lost, each answer; a drop; a refused file.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QWindow>

#include "core/cutoff.h"
#include "core/race_plan_text.h"
#include "race/race_file.h"
#include "tests/common/course_maker.h"
#include "tests/ui/plan_driver.h"

namespace {

using namespace kelmira;
using namespace kelmira::testing_course;

QString Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
    return path;
}

// The title as the desktop shows it: the race's name, and * while it has unsaved changes.
QString Title(PlanDriver& ui) { return ui.main().form().windowHandle()->title(); }

// Everything the windows show of a race: the main window's title, boxes and split list,
// the plan's settings, cut-offs, table and chart.
struct Shown {
    QString title;
    QStringList main;
    QStringList plan;
    QImage chart;
    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown ShownBy(PlanDriver& ui) {
    Shown shown;
    shown.title = Title(ui);
    FormDriver& main = ui.main();
    shown.main << main.control<QComboBox>("cmb1")->currentText() << main.control<QLineEdit>("Edit1")->text()
               << QString::number(main.lapKm());
    for (const char* picker : {"dtpLap", "dtpTime", "dtLos"}) shown.main << main.time(picker);
    shown.main += main.lines();
    if (!ui.main().form().findChild<QWidget*>("PlanWindow")) {
        ui.backToMain();
        ui.openByShortcut();
    }
    shown.plan << ui.control<QTimeEdit>("gunTime")->time().toString() << ui.control<QComboBox>("splitEvery")->currentText()
               << ui.control<QLabel>("courseLine")->text();
    auto* cutoffs = ui.control<QListWidget>("cutoffList");
    for (int i = 0; i < cutoffs->count(); ++i) shown.plan << cutoffs->item(i)->text();
    shown.plan += ui.table();
    shown.chart = ui.control("planChart")->grab().toImage();
    return shown;
}

// A key of the race file's entries pressed in a window, its file dialog answered with path.
// The window is made the active one first, as a click on it would: a key goes to the
// active window.
void KeyThrough(QWidget* window, Qt::Key key, const QString& path) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active");
    const std::unique_ptr<QTimer> answer = AnswerFileDialogs(path);
    QTest::keyClick(window, key, Qt::ControlModifier);
}

// Opens the race file with Ctrl+O, then runs ≫ at 4:00 a km: a change not yet saved.
void OpenAndChange(PlanDriver& ui, const QString& file) {
    KeyThrough(&ui.main().form(), Qt::Key_O, file);
    QTRY_COMPARE(Title(ui), "春のフル — Kelmira");
    ui.main().typeTime("dtpLap", "000400");
    ui.main().click("Button1");
    QCOMPARE(Title(ui), "春のフル* — Kelmira");
}

}  // namespace

class RaceWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void savedThenShownAgainByFreshWindows();
    void theProgramStartedAnewKeepsTheRace();
    void aSecondRaceAndEverythingFollows();
    void openingMakesOneCalculationAndOnePlan();
    void aNewRace_data();
    void aNewRace();
    void aRaceOpenedWhileACourseIsRead_data();
    void aRaceOpenedWhileACourseIsRead();
    void saveAsNamesTheRaceAfterTheNewFile_data();
    void saveAsNamesTheRaceAfterTheNewFile();
    void severalCutoffsGoAtOnce();
    void closingAsks_data();
    void closingAsks();
    void unsavedChangesOverSeveralStarts();
    void aFailedSaveKeepsTheWindowOpen();
    void aDroppedRaceOpens_data();
    void aDroppedRaceOpens();
    void aRacePastADayOpensInThePlan();
    void aRefusedFileChangesNothing_data();
    void aRefusedFileChangesNothing();
    void recentRacesOpenAgain();
    void cleanup();

private:
    QTemporaryDir dir_;
    QString marathonGpx_;
    QString spring_;  // a marathon by ≫ at 4:50 a km, a cut-off
    QString autumn_;  // a 100 km by ≪ in 11:00:00 from a 06:00 gun, on a course
    QString hundredMile_;  // 161 km by ≪ in 28:30:00 from a 05:00 gun: past a day
    QString largeGpx_;  // a course long enough to be still in reading when the next key comes
};

void RaceWindowTest::initTestCase() {
    QVERIFY(dir_.isValid());
    marathonGpx_ = dir_.filePath("marathon.gpx");
    const std::string marathon = CourseGpx(MakeCourse({{0, 0}, {20, 200}, {42.5, 0}}, 42.5, 4251, "丘のマラソン"));
    Write(marathonGpx_, QByteArray::fromStdString(marathon));
    const std::string ultra = CourseGpx(MakeCourse({{0, 0}, {50, 600}, {100, 0}}, 100.0, 1001, "峠の100km"));
    const QString ultraGpx = Write(dir_.filePath("ultra.gpx"), QByteArray::fromStdString(ultra));

    Race spring;
    spring.name = "春のフル";
    spring.lap = EncodeTime(0, 4, 50, 0);
    spring.goal = EncodeTime(3, 23, 57, 0);
    spring.settings.gun = EncodeTime(8, 0, 0, 0);
    spring.settings.cutoffs = ReadCutoffList("30km 11:00:00");
    spring_ = dir_.filePath("春のフル.kelmira");
    QVERIFY(!WriteRaceFile(spring_, spring));

    Race autumn;
    autumn.name = "秋の100km";
    autumn.distance = "100";
    autumn.direction = Direction::LapFromGoal;
    autumn.goal = EncodeTime(11, 0, 0, 0);
    autumn.loss = EncodeTime(0, 3, 0, 0);
    autumn.settings.gun = EncodeTime(6, 0, 0, 0);
    autumn.settings.every = SplitEvery::Km1;
    autumn.settings.cutoffs = ReadCutoffList("50km 12:30:00");
    auto course = EmbedCourseFile(ultraGpx);
    QVERIFY(std::holds_alternative<RaceCourse>(course));
    autumn.course = std::get<RaceCourse>(course);
    autumn_ = dir_.filePath("秋の100km.kelmira");
    QVERIFY(!WriteRaceFile(autumn_, autumn));

    Race mile;
    mile.name = "百マイル";
    mile.distance = "161";
    mile.direction = Direction::LapFromGoal;
    mile.goal = TDateTime(28.5 / 24.0);
    mile.settings.gun = EncodeTime(5, 0, 0, 0);
    mile.settings.cutoffs = ReadCutoffList("100km 翌0:30:00");
    hundredMile_ = dir_.filePath("百マイル.kelmira");
    QVERIFY(!WriteRaceFile(hundredMile_, mile));
    // 300,000 points, some 20 MB: still being read when the next key comes
    const std::string large = CourseGpx(MakeCourse(HundredKmHills(), 42.195, 300'000, "大きなコース"));
    largeGpx_ = Write(dir_.filePath("large.gpx"), QByteArray::fromStdString(large));
}

void RaceWindowTest::savedThenShownAgainByFreshWindows() {
    QTemporaryDir settings;
    const QString file = dir_.filePath("練習.kelmira");
    Shown before;
    {
        PlanDriver ui(settings.path());
        QCOMPARE(Title(ui), "Kelmira");
        ui.main().typeTime("dtpLap", "000450");
        ui.main().typeTime("dtLos", "000100");
        ui.main().click("Button1");
        QVERIFY(ui.openByShortcut());
        ui.typeTime("gunTime", "073000");
        ui.pick("splitEvery", 0);
        ui.pasteCutoffs("30 11:00");
        ui.fileThrough("openCourse", marathonGpx_);
        QTRY_VERIFY(ui.table().front().contains("標高"));
        QCOMPARE(Title(ui), "無題* — Kelmira");
        // saved from the plan window, where Ctrl+S works as in the main one
        KeyThrough(ui.window(), Qt::Key_S, file);
        QTRY_COMPARE(Title(ui), "練習 — Kelmira");
        before = ShownBy(ui);
    }
    // nothing depends on the GPX file any more: the course is in the race
    const QString moved = marathonGpx_ + ".away";
    QVERIFY(QFile::rename(marathonGpx_, moved));
    {
        PlanDriver ui(settings.path());
        QTRY_COMPARE(Title(ui), "練習 — Kelmira");
        QCOMPARE(ShownBy(ui), before);
        QVERIFY(ui.table().front().contains("標高"));
    }
    QVERIFY(QFile::rename(moved, marathonGpx_));
    auto read = ReadRaceFile(file);
    QVERIFY(std::holds_alternative<Race>(read));
    const Race& race = std::get<Race>(read);
    QCOMPARE(race.name, "練習");
    QCOMPARE(race.lap, EncodeTime(0, 4, 50, 0));
    QCOMPARE(race.loss, EncodeTime(0, 1, 0, 0));
    QCOMPARE(race.settings.cutoffs.size(), 1u);
    QCOMPARE(race.guide, "30 11:00");
    QVERIFY(race.course);
    QCOMPARE(race.course->fileName, "marathon.gpx");
}

// The real program, started anew over a settings file of the version before race files:
// it opens the old settings as an unsaved race, keeps it beside the settings, and forgets
// the old keys; fresh windows then show that race.
void RaceWindowTest::theProgramStartedAnewKeepsTheRace() {
    QTemporaryDir config;
    QVERIFY(QDir().mkpath(config.filePath("kelmira")));
    const QString ini = PlanDriver::settingsFile(config.path());
    {
        QSettings old(ini, QSettings::IniFormat);
        old.setValue("plan/gun", "06:30:00");
        old.setValue("plan/every", "1km");
        old.setValue("plan/course", marathonGpx_);
        old.setValue("plan/cutoffs", "35km 12:00:00");
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", config.path());
    program.setProcessEnvironment(environment);
    program.start(KELMIRA_PROGRAM, {});
    QVERIFY(program.waitForStarted(30'000));
    const QString unsaved = config.filePath("kelmira/unsaved-race.kelmira");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(unsaved), 60'000);
    QTRY_VERIFY_WITH_TIMEOUT(!QSettings(ini, QSettings::IniFormat).childGroups().contains("plan"), 30'000);
    QCOMPARE(program.state(), QProcess::Running);  // its window open all along
    program.kill();
    program.waitForFinished(30'000);

    auto read = ReadRaceFile(unsaved);
    QVERIFY(std::holds_alternative<Race>(read));
    const Race& race = std::get<Race>(read);
    QCOMPARE(race.settings.gun, EncodeTime(6, 30, 0, 0));
    QCOMPARE(race.settings.every, SplitEvery::Km1);
    QVERIFY(race.course);
    QCOMPARE(race.course->fileName, "marathon.gpx");

    PlanDriver ui(config.path());
    QTRY_COMPARE(Title(ui), "無題* — Kelmira");
    QCOMPARE(ui.main().lines().size(), 9);  // the marathon's split list: ≫ ran
    QVERIFY(ui.openByShortcut());
    QCOMPARE(ui.control<QTimeEdit>("gunTime")->time(), QTime(6, 30));
    QVERIFY(ui.table().front().contains("標高"));
    QCOMPARE(ui.control<QListWidget>("cutoffList")->item(0)->text(), "35km 12:00:00");
}

void RaceWindowTest::aSecondRaceAndEverythingFollows() {
    PlanDriver ui;
    KeyThrough(&ui.main().form(), Qt::Key_O, spring_);
    QTRY_COMPARE(Title(ui), "春のフル — Kelmira");
    ui.backToMain();
    QVERIFY(ui.openByShortcut());
    QCOMPARE(ui.control<QTimeEdit>("gunTime")->time(), QTime(8, 0));
    QCOMPARE(ui.column("号砲から").constLast(), "03:23:57");
    const QImage springChart = ui.control("planChart")->grab().toImage();

    // the second from the plan window
    KeyThrough(ui.window(), Qt::Key_O, autumn_);
    QTRY_COMPARE(Title(ui), "秋の100km — Kelmira");
    FormDriver& main = ui.main();
    QCOMPARE(main.control<QComboBox>("cmb1")->currentIndex(), 5);  // 100 Km
    QCOMPARE(main.time("dtpTime"), "11:00:00");
    QCOMPARE(main.time("dtLos"), "00:03:00");
    QVERIFY(main.control("dtpLosLap")->isVisible());  // ≪ ran

    FormDriver byHand;
    byHand.pickPreset(5);
    byHand.typeTime("dtLos", "000300");
    byHand.typeTime("dtpTime", "110000");
    byHand.click("Button2");
    QCOMPARE(main.lines(), byHand.lines());
    QCOMPARE(main.time("dtpLap"), byHand.time("dtpLap"));

    QCOMPARE(ui.control<QTimeEdit>("gunTime")->time(), QTime(6, 0));
    QCOMPARE(ui.control<QComboBox>("splitEvery")->currentIndex(), 0);
    QCOMPARE(ui.control<QListWidget>("cutoffList")->count(), 1);
    QCOMPARE(ui.control<QListWidget>("cutoffList")->item(0)->text(), "50km 12:30:00");
    QVERIFY(ui.control<QLabel>("courseLine")->text().startsWith("コース: 峠の100km"));
    QCOMPARE(ui.table().size(), 1 + 100);  // the heading, then 100 km by 1 km (half-way and finish on km rows)
    QCOMPARE(ui.column("号砲から").constLast(), "11:00:00");
    QVERIFY(ui.control("planChart")->grab().toImage() != springChart);
}

// A race opened over another whose plan is open: one calculation, one plan, fitted to the
// new race's distance, and the unsaved mark never set on the way.
void RaceWindowTest::openingMakesOneCalculationAndOnePlan() {
    PlanDriver ui;
    KeyThrough(&ui.main().form(), Qt::Key_O, spring_);
    QTRY_COMPARE(Title(ui), "春のフル — Kelmira");
    ui.backToMain();
    QVERIFY(ui.openByShortcut());
    auto* form = &ui.main().form();
    QSignalSpy calculations(form, &TForm1::calculated);
    QSignalSpy plans(ui.control<QTableView>("planTable")->model(), &QAbstractItemModel::modelReset);
    QStringList titles;
    connect(form->windowHandle(), &QWindow::windowTitleChanged, form, [&titles](const QString& t) { titles << t; });

    KeyThrough(ui.window(), Qt::Key_O, autumn_);
    QTRY_COMPARE(Title(ui), "秋の100km — Kelmira");
    QCOMPARE(calculations.size(), 1);
    QCOMPARE(plans.size(), 1);
    for (const QString& title : titles) QVERIFY2(!title.contains('*'), qPrintable(title));
    QVERIFY(ui.control<QLabel>("courseLine")->text().startsWith("コース: 峠の100km"));
    QCOMPARE(ui.column("号砲から").constLast(), "11:00:00");
}

void RaceWindowTest::aNewRace_data() {
    QTest::addColumn<bool>("fromPlan");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("started");
    QTest::newRow("main window, 保存しない") << false << "保存しない" << true;
    QTest::newRow("plan window, 保存しない") << true << "保存しない" << true;
    QTest::newRow("main window, キャンセル") << false << "キャンセル" << false;
    QTest::newRow("plan window, 保存") << true << "保存" << true;
}

// Ctrl+N over a race with unsaved changes asks as opening another does; once answered, the
// windows show the start values with no cut-offs, course or name, and Ctrl+S then asks for
// a new file rather than writing over the old one.
void RaceWindowTest::aNewRace() {
    QFETCH(bool, fromPlan);
    QFETCH(QString, answer);
    QFETCH(bool, started);
    QTemporaryDir settings;
    const QString file = settings.filePath("秋の100km.kelmira");
    QVERIFY(QFile::copy(autumn_, file));
    const QByteArray inFile = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    PlanDriver ui(settings.path());
    KeyThrough(&ui.main().form(), Qt::Key_O, file);
    QTRY_COMPARE(Title(ui), "秋の100km — Kelmira");
    ui.main().typeTime("dtLos", "000500");
    ui.main().click("Button2");
    QCOMPARE(Title(ui), "秋の100km* — Kelmira");
    ui.backToMain();
    QVERIFY(ui.openByShortcut());
    const QStringList before = ShownBy(ui).plan;
    {
        BoxCloser boxes(answer);
        // the menu entry of the window, with its key
        QWidget* window = fromPlan ? ui.window() : static_cast<QWidget*>(&ui.main().form());
        auto* entry = ui.main().form().findChild<QAction*>("NewRace1");
        QVERIFY(entry);
        if (fromPlan) QVERIFY(ui.control<QMenu>("raceMenu")->actions().contains(entry));
        QCOMPARE(entry->shortcut(), QKeySequence("Ctrl+N"));
        QCOMPARE(entry->text(), "新しいレース");
        KeyThrough(window, Qt::Key_N, settings.filePath("never.kelmira"));
        QTRY_COMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen()[0].text, "「秋の100km」の変更を保存しますか？\n保存しないと変更は失われます。");
    }
    if (!started) {
        QCOMPARE(Title(ui), "秋の100km* — Kelmira");
        QCOMPARE(ShownBy(ui).plan, before);
        return;
    }
    QTRY_COMPARE(Title(ui), "Kelmira");
    FormDriver fresh;
    fresh.click("Button1");
    FormDriver& main = ui.main();
    QCOMPARE(main.control<QLineEdit>("Edit1")->text(), fresh.control<QLineEdit>("Edit1")->text());
    for (const char* picker : {"dtpLap", "dtpTime", "dtLos"}) QCOMPARE(main.time(picker), fresh.time(picker));
    QCOMPARE(main.lines(), fresh.lines());
    QCOMPARE(main.lapKm(), 1);
    QCOMPARE(ui.control<QListWidget>("cutoffList")->count(), 0);
    QCOMPARE(ui.control<QTimeEdit>("gunTime")->time(), QTime(9, 0));
    QVERIFY(!ui.control<QLabel>("courseLine")->text().startsWith("コース: 峠の100km"));
    QVERIFY(!ui.table().front().contains("標高"));

    // the old file holds what it did, or the changes when they were saved
    auto read = ReadRaceFile(file);
    QVERIFY(std::holds_alternative<Race>(read));
    QCOMPARE(QString::fromStdString(SpanText(std::get<Race>(read).loss)), answer == "保存" ? "00:05:00" : "00:03:00");
    if (answer != "保存") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), inFile);
    }

    // a change, then Ctrl+S: a new file, named by the runner
    ui.main().typeTime("dtpLap", "000600");
    ui.main().click("Button1");
    QCOMPARE(Title(ui), "無題* — Kelmira");
    const QString second = settings.filePath("新しい100km.kelmira");
    KeyThrough(&ui.main().form(), Qt::Key_S, second);
    QTRY_COMPARE(Title(ui), "新しい100km — Kelmira");
    auto saved = ReadRaceFile(second);
    QVERIFY(std::holds_alternative<Race>(saved));
    QCOMPARE(std::get<Race>(saved).name, "新しい100km");
    QVERIFY(std::get<Race>(saved).settings.cutoffs.empty());
    QVERIFY(!std::get<Race>(saved).course);
}

void RaceWindowTest::aRaceOpenedWhileACourseIsRead_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("raceFile");
    QTest::addColumn<QString>("courseLine");
    QTest::newRow("new race") << int(Qt::Key_N) << QString() << "コース: なし（平坦として計画しています）";
    QTest::newRow("race with its course") << int(Qt::Key_O) << autumn_ << "コース: 峠の100km";
}

// The course file being read belongs to the race before: a race opened or started in the
// meantime keeps its own course (or none), and the buttons come back once the read stops.
void RaceWindowTest::aRaceOpenedWhileACourseIsRead() {
    QFETCH(int, key);
    QFETCH(QString, raceFile);
    QFETCH(QString, courseLine);
    QTemporaryDir settings;
    PlanDriver ui(settings.path());
    ui.main().click("Button1");
    QWidget* plan = ui.openByShortcut();
    QVERIFY(plan);
    auto* open = ui.control<QPushButton>("openCourse");
    DropFile(plan, largeGpx_);
    QVERIFY(!open->isEnabled());
    BoxCloser boxes("保存しない");
    KeyThrough(plan, Qt::Key(key), raceFile);
    QTRY_VERIFY_WITH_TIMEOUT(open->isEnabled(), 30'000);
    // the stopped reading is no refusal to show
    for (const SeenBox& box : boxes.seen()) QVERIFY2(!box.text.isEmpty(), "an empty message box");
    QVERIFY(ui.control<QLabel>("courseLine")->text().startsWith(courseLine));
    QCOMPARE(ui.control<QPushButton>("dropCourse")->isEnabled(), !raceFile.isEmpty());
    QCOMPARE(Title(ui), raceFile.isEmpty() ? "Kelmira" : "秋の100km — Kelmira");
}

void RaceWindowTest::saveAsNamesTheRaceAfterTheNewFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("named");
    QTest::newRow("named after its old file") << "春のフル" << "春のコピー";
    QTest::newRow("named by the runner") << "つくばマラソン" << "つくばマラソン";
}

// 名前を付けて保存 names the race after the new file, unless the runner gave it a name of its own.
void RaceWindowTest::saveAsNamesTheRaceAfterTheNewFile() {
    QFETCH(QString, name);
    QFETCH(QString, named);
    QTemporaryDir settings;
    auto read = ReadRaceFile(spring_);
    QVERIFY(std::holds_alternative<Race>(read));
    Race race = std::get<Race>(read);
    race.name = name;
    const QString file = settings.filePath("春のフル.kelmira");
    QVERIFY(!WriteRaceFile(file, race));
    PlanDriver ui(settings.path());
    KeyThrough(&ui.main().form(), Qt::Key_O, file);
    QTRY_COMPARE(Title(ui), name + " — Kelmira");
    const QString copy = settings.filePath("春のコピー.kelmira");
    {
        const std::unique_ptr<QTimer> answer = AnswerFileDialogs(copy);
        QMenu* menu = ui.openMenu();
        QVERIFY(menu);
        QVERIFY(ClickMenuEntry(menu, "SaveRaceAs1"));
        QTRY_COMPARE(Title(ui), named + " — Kelmira");
    }
    auto written = ReadRaceFile(copy);
    QVERIFY(std::holds_alternative<Race>(written));
    QCOMPARE(std::get<Race>(written).name, named);
}

// The cut-off list takes several rows at once, and the Delete key removes them all.
void RaceWindowTest::severalCutoffsGoAtOnce() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openByShortcut());
    ui.pasteCutoffs("10km 10:00\n20km 11:00\n30km 12:00\n中間点 10:50\n");
    auto* list = ui.control<QListWidget>("cutoffList");
    QTRY_COMPARE(list->count(), 4);
    const auto rowAt = [list](int row) { return list->visualItemRect(list->item(row)).center(); };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowAt(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowAt(2));
    QCOMPARE(list->selectedItems().size(), 2);
    QVERIFY(ui.control("removeCutoff")->isEnabled());
    ui.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ui.window()));
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), "20km 11:00:00");
    QCOMPARE(list->item(1)->text(), "中間点 10:50:00");
    QStringList closes = ui.column("関門");
    closes.removeAll(QString());
    QCOMPARE(closes.size(), 2);
    // Shift picks a run of rows; the button removes them as the key does
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowAt(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowAt(1));
    ui.click("removeCutoff");
    QCOMPARE(list->count(), 0);
    QVERIFY(!ui.control("removeCutoff")->isEnabled());
}

void RaceWindowTest::closingAsks_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QString>("lapInFile");
    QTest::addColumn<QString>("lapNextStart");
    QTest::addColumn<QString>("titleNextStart");
    QTest::newRow("キャンセル") << "キャンセル" << true << "00:04:50" << "00:04:00" << "春のフル* — Kelmira";
    QTest::newRow("保存しない") << "保存しない" << false << "00:04:50" << "00:04:50" << "春のフル — Kelmira";
    QTest::newRow("保存") << "保存" << false << "00:04:00" << "00:04:00" << "春のフル — Kelmira";
}

// After キャンセル the changes are still unsaved, and a restart (the window killed, say)
// finds them; after 保存しない the race is as its file has it.
void RaceWindowTest::closingAsks() {
    QFETCH(QString, answer);
    QFETCH(bool, staysOpen);
    QFETCH(QString, lapInFile);
    QFETCH(QString, lapNextStart);
    QFETCH(QString, titleNextStart);
    QTemporaryDir settings;
    const QString file = settings.filePath("春のフル.kelmira");
    QVERIFY(QFile::copy(spring_, file));
    {
        PlanDriver ui(settings.path());
        OpenAndChange(ui, file);
        BoxCloser boxes(answer);
        ui.main().form().close();
        QTRY_COMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen()[0].text, "「春のフル」の変更を保存しますか？\n保存しないと変更は失われます。");
        QCOMPARE(boxes.seen()[0].buttons.size(), 3);
        for (const char* button : {"保存", "保存しない", "キャンセル"}) QVERIFY(boxes.seen()[0].buttons.contains(button));
        QCOMPARE(ui.main().form().isVisible(), staysOpen);
    }
    auto read = ReadRaceFile(file);
    QVERIFY(std::holds_alternative<Race>(read));
    QCOMPARE(QString::fromStdString(SpanText(std::get<Race>(read).lap)), lapInFile);
    PlanDriver ui(settings.path());
    QTRY_COMPARE(Title(ui), titleNextStart);
    QCOMPARE(ui.main().time("dtpLap"), lapNextStart);
}

// Unsaved changes found at start stay kept through a start that only shows them; a change
// on top of them is kept in their place; one back to the file's race leaves nothing unsaved.
void RaceWindowTest::unsavedChangesOverSeveralStarts() {
    QTemporaryDir settings;
    const QString file = settings.filePath("春のフル.kelmira");
    const QString unsaved = settings.filePath("kelmira/unsaved-race.kelmira");
    QVERIFY(QFile::copy(spring_, file));
    {
        PlanDriver ui(settings.path());
        OpenAndChange(ui, file);
    }
    for (int start = 0; start < 2; ++start) {
        PlanDriver ui(settings.path());
        QTRY_COMPARE(Title(ui), "春のフル* — Kelmira");
        QCOMPARE(ui.main().time("dtpLap"), "00:04:00");
    }
    {
        PlanDriver ui(settings.path());
        QTRY_COMPARE(Title(ui), "春のフル* — Kelmira");
        ui.main().typeTime("dtpLap", "000430");
        ui.main().click("Button1");
    }
    {
        PlanDriver ui(settings.path());
        QTRY_COMPARE(ui.main().time("dtpLap"), "00:04:30");
        QCOMPARE(Title(ui), "春のフル* — Kelmira");
        ui.main().typeTime("dtpLap", "000450");  // the file's own lap
        ui.main().click("Button1");
        QCOMPARE(Title(ui), "春のフル — Kelmira");
    }
    QVERIFY(!QFileInfo::exists(unsaved));
    PlanDriver ui(settings.path());
    QTRY_COMPARE(Title(ui), "春のフル — Kelmira");
    QCOMPARE(ui.main().time("dtpLap"), "00:04:50");
}

void RaceWindowTest::aFailedSaveKeepsTheWindowOpen() {
    QTemporaryDir settings;
    const QString file = settings.filePath("春のフル.kelmira");
    QVERIFY(QFile::copy(spring_, file));
    PlanDriver ui(settings.path());
    OpenAndChange(ui, file);
    // the file's place taken by a folder: the save cannot replace it
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkdir(file));
    BoxCloser boxes("保存");
    ui.main().form().close();
    QTRY_COMPARE(boxes.seen().size(), 2);
    QVERIFY2(boxes.seen()[1].text.startsWith("「春のフル.kelmira」: 書き込めません"), qPrintable(boxes.seen()[1].text));
    QCOMPARE(boxes.seen()[1].icon, QMessageBox::Critical);
    QVERIFY(ui.main().form().isVisible());
    QCOMPARE(Title(ui), "春のフル* — Kelmira");
}

void RaceWindowTest::aDroppedRaceOpens_data() {
    QTest::addColumn<bool>("onPlan");
    QTest::newRow("on the main window") << false;
    QTest::newRow("on the plan window") << true;
}

void RaceWindowTest::aDroppedRaceOpens() {
    QFETCH(bool, onPlan);
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openByShortcut());
    if (!onPlan) ui.backToMain();
    DropFile(onPlan ? ui.window() : &ui.main().form(), autumn_);
    QTRY_COMPARE(Title(ui), "秋の100km — Kelmira");
    QCOMPARE(ui.main().control<QComboBox>("cmb1")->currentIndex(), 5);
    QCOMPARE(ui.column("号砲から").constLast(), "11:00:00");
    QVERIFY(ui.control<QLabel>("courseLine")->text().startsWith("コース: 峠の100km"));
}

// A race past a day is the plan window's: it opens there, the main window keeping its
// own calculation, and saved again it keeps its hours past 24.
void RaceWindowTest::aRacePastADayOpensInThePlan() {
    PlanDriver ui;
    ui.main().click("Button1");
    const QStringList lines = ui.main().lines();
    KeyThrough(&ui.main().form(), Qt::Key_O, hundredMile_);
    QTRY_COMPARE(Title(ui), "百マイル — Kelmira");
    QTRY_VERIFY(ui.window()->isVisible());
    QCOMPARE(ui.control<QAbstractSpinBox>("planGoal")->text(), "28:30:00");
    QCOMPARE(ui.column("号砲から").constLast(), "28:30:00");
    QCOMPARE(ui.column("時刻").constLast(), "翌09:30:00");
    QCOMPARE(ui.column("関門").count("翌00:30:00"), 1);
    QCOMPARE(ui.main().time("dtpTime"), "03:30:58");
    QCOMPARE(ui.main().lines(), lines);

    // a change in the plan, saved in place: the race keeps the plan's hours past 24
    ui.typeNumber("strategy", "-2");
    QTRY_COMPARE(Title(ui), "百マイル* — Kelmira");
    KeyThrough(ui.window(), Qt::Key_S, hundredMile_);
    QTRY_COMPARE(Title(ui), "百マイル — Kelmira");
    auto read = ReadRaceFile(hundredMile_);
    QVERIFY(std::holds_alternative<Race>(read));
    QCOMPARE(SpanText(std::get<Race>(read).goal), "28:30:00");
    QCOMPARE(std::get<Race>(read).settings.strategy, -2.0);
    QCOMPARE(std::get<Race>(read).distance, "161");
}

void RaceWindowTest::aRefusedFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QByteArray whole;
    {
        QFile file(autumn_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        whole = file.readAll();
    }
    QTest::newRow("cut off") << whole.left(whole.size() / 2) << "「壊れた.kelmira」: ファイルが途中で切れています。";
    QByteArray strategy = whole;
    strategy.replace("\"strategy\": 0", "\"strategy\": 0.3");
    QTest::newRow("a field out of range")
        << strategy << "「壊れた.kelmira」: 項目「ペース配分」(strategy) の値 0.3 は使えません（-10 から 10 まで、0.5 刻みの数か \"typical\"）。";
    QByteArray later = whole;
    later.replace("\"version\": 1", "\"version\": 2");
    QTest::newRow("a later version")
        << later << "「壊れた.kelmira」: 新しい版の Kelmira で作られたファイルです（version 2。この版が読めるのは version 1 まで）。";
    // past a day a race is the plan window's; past its limits it is refused
    QByteArray slow = whole;
    slow.replace("\"direction\": \"lapFromGoal\"", "\"direction\": \"goalFromLap\"");
    slow.replace("\"lap\": \"00:0", "\"lap\": \"01:0");  // over an hour a km
    QTest::newRow("a pace past the plan's limit")
        << slow << "「壊れた.kelmira」: ペースは 1 km 59:59 までです。それより遅いペースは計画できません。";
}

void RaceWindowTest::aRefusedFileChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString file = Write(dir_.filePath("壊れた.kelmira"), bytes);
    PlanDriver ui;
    KeyThrough(&ui.main().form(), Qt::Key_O, spring_);
    QTRY_COMPARE(Title(ui), "春のフル — Kelmira");
    const Shown before = ShownBy(ui);
    {
        BoxCloser boxes;
        KeyThrough(ui.window(), Qt::Key_O, file);
        QTRY_COMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen()[0].text, message);
        QCOMPARE(boxes.seen()[0].icon, QMessageBox::Critical);
    }
    {
        BoxCloser boxes;
        DropFile(&ui.main().form(), file);
        QTRY_COMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen()[0].text, message);
    }
    QCOMPARE(ShownBy(ui), before);
}

void RaceWindowTest::recentRacesOpenAgain() {
    QTemporaryDir settings;
    {
        PlanDriver ui(settings.path());
        KeyThrough(&ui.main().form(), Qt::Key_O, spring_);
        QTRY_COMPARE(Title(ui), "春のフル — Kelmira");
        KeyThrough(&ui.main().form(), Qt::Key_O, autumn_);
        QTRY_COMPARE(Title(ui), "秋の100km — Kelmira");
    }
    PlanDriver ui(settings.path());
    QTRY_COMPARE(Title(ui), "秋の100km — Kelmira");  // the race it had last
    QMenu* menu = ui.openMenu();
    QVERIFY(menu);
    auto* recent = ui.main().form().findChild<QMenu*>("RecentRaces1");
    QStringList entries;
    for (QAction* entry : recent->actions()) entries << entry->text();
    QCOMPARE(entries, (QStringList{"&1 秋の100km.kelmira", "&2 春のフル.kelmira"}));
    // the submenu opened by a click on its entry, then the older race picked
    QVERIFY(ClickMenuEntry(menu, "RecentRacesEntry"));
    QTRY_VERIFY(recent->isVisible());
    QVERIFY(ClickMenuEntry(recent, "recentRace2"));
    QTRY_COMPARE(Title(ui), "春のフル — Kelmira");
    QCOMPARE(ui.main().time("dtpLap"), "00:04:50");
}

void RaceWindowTest::cleanup() {
    // windows left by a failed check; their questions are not this test's
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != "Form1") w->close();
    }
}

QTEST_MAIN(RaceWindowTest)
#include "race_window_test.moc"
