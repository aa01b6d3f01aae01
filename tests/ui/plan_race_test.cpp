// The plan window's own race, driven as a runner does: a distance, a goal or a pace and a
// start loss typed or stepped in its boxes, past a day too, while the main window keeps
// what it holds; a race within a day the main window shows as well.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>

#include "tests/ui/box_closer.h"
#include "tests/ui/plan_driver.h"

namespace {

// Replaces a box's text as typed and presses Enter.
void TypeIn(QWidget* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Replaces a box's text with what an input method commits (full-width forms), then Enter.
void CommitIn(QWidget* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
    QTest::keyClick(box, Qt::Key_Return);
}

QString Text(PlanDriver& ui, const char* box) {
    QWidget* w = ui.control(box);
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    return qobject_cast<QAbstractSpinBox*>(w)->text();
}

}  // namespace

class PlanRaceTest : public QObject {
    Q_OBJECT

private slots:
    void aRacePastADayIsPlannedHere();
    void aRaceWithinADayIsTheMainWindowsToo();
    void pastTheLimitsNothingChanges_data();
    void pastTheLimitsNothingChanges();
    void stepsRunPastADay();
    void aDatedRaceNamesEachDay();
    void cleanup();
};

void PlanRaceTest::aRacePastADayIsPlannedHere() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openByShortcut());
    QCOMPARE(Text(ui, "planDistance"), "42.195");
    QCOMPARE(Text(ui, "planGoal"), "3:30:58");
    QCOMPARE(Text(ui, "planPace"), "5:00");

    // ≫ as the main window's last: 161 km at 5:00 a km is within a day, and both show it
    TypeIn(ui.control("planDistance"), "161");
    QCOMPARE(ui.main().time("dtpTime"), "13:25:00");
    const QStringList mainLines = ui.main().lines();
    TypeIn(ui.control("planGoal"), "28:30:00");
    QCOMPARE(Text(ui, "planPace"), "10:37");
    QCOMPARE(ui.column("号砲から").constLast(), "28:30:00");
    QCOMPARE(ui.column("時刻").constLast(), "翌13:30:00");  // the gun at 9:00
    QCOMPARE(ui.column("地点").constLast(), "ゴール");
    // the main window keeps its own last calculation: its boxes hold below a day
    QCOMPARE(ui.main().time("dtpTime"), "13:25:00");
    QCOMPARE(ui.main().lines(), mainLines);
    QVERIFY(ui.main().form().isWindowModified());  // the race is the plan's now

    // a pace typed: the goal follows, past a day
    CommitIn(ui.control("planPace"), "１２：００");
    QCOMPARE(Text(ui, "planGoal"), "32:12:00");
    QCOMPARE(ui.column("号砲から").constLast(), "32:12:00");
    // the start loss is counted in as in the main window
    TypeIn(ui.control("planLoss"), "0:05:00");
    QCOMPARE(ui.column("号砲から").constLast(), "32:17:00");
}

void PlanRaceTest::aRaceWithinADayIsTheMainWindowsToo() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openByShortcut());
    TypeIn(ui.control("planDistance"), "100");
    TypeIn(ui.control("planGoal"), "11:40:00");
    QCOMPARE(ui.main().time("dtpTime"), "11:40:00");
    QCOMPARE(ui.main().lines().constLast(), "ゴール > 11:40:00");
    QCOMPARE(ui.column("号砲から").constLast(), "11:40:00");
    QCOMPARE(Text(ui, "planPace"), "7:00");
}

void PlanRaceTest::pastTheLimitsNothingChanges_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("a goal of 240 hours") << "planGoal" << "240:00:00"
                                         << "'240:00:00' は目標タイムになりません。H:MM:SS で 239:59:59 までです。";
    QTest::newRow("a goal of no time") << "planGoal" << "28:61:00"
                                       << "'28:61:00' は目標タイムになりません。H:MM:SS で 239:59:59 までです。";
    QTest::newRow("a pace over 59:59") << "planPace" << "60:00" << "'60:00' はペースになりません。M:SS で 1 km 59:59 までです。";
    QTest::newRow("over 1000 km") << "planDistance" << "1000.5"
                                  << "距離は 1000 km までです。それより長いレースは計画できません。";
    QTest::newRow("a goal that is slower than 59:59 a km") << "planDistance" << "3"
                                                           << "ペースは 1 km 59:59 までです。それより遅いペースは計画できません。";
    QTest::newRow("a distance no number") << "planDistance" << "abc" << "'abc' は浮動小数点数ではありません.";
}

void PlanRaceTest::pastTheLimitsNothingChanges() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openByShortcut());
    TypeIn(ui.control("planGoal"), "3:00:00");  // ≪ from the plan: 3 km in 3 hours is over 59:59 a km
    const QStringList before = ui.table();
    {
        BoxCloser boxes;
        TypeIn(ui.control(box.toUtf8().constData()), typed);
        QTRY_COMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen().front().text, message);
    }
    QCOMPARE(ui.table(), before);
    QCOMPARE(Text(ui, "planDistance"), "42.195");
    QCOMPARE(Text(ui, "planGoal"), "3:00:00");
    QCOMPARE(Text(ui, "planPace"), "4:16");
}

void PlanRaceTest::stepsRunPastADay() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openByShortcut());
    auto* goal = ui.control<QAbstractSpinBox>("planGoal");
    TypeIn(goal, "23:30:00");
    QTest::keyClick(goal, Qt::Key_Home);  // the hours
    QTest::keyClick(goal, Qt::Key_Up);
    QTRY_COMPARE(ui.column("号砲から").constLast(), "24:30:00");
    QCOMPARE(goal->text(), "24:30:00");
    QTest::keyClick(goal, Qt::Key_End);  // the seconds
    QTest::keyClick(goal, Qt::Key_Down);
    QTRY_COMPARE(goal->text(), "24:29:59");
    // the most it holds, and no further
    TypeIn(ui.control("planDistance"), "1000");
    TypeIn(goal, "239:59:59");
    QTest::keyClick(goal, Qt::Key_Up);
    QCOMPARE(goal->text(), "239:59:59");
}

// With the gun's date ticked and typed, every time of day names its day and weekday.
void PlanRaceTest::aDatedRaceNamesEachDay() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openByShortcut());
    TypeIn(ui.control("planDistance"), "161");
    TypeIn(ui.control("planGoal"), "28:30:00");
    QCOMPARE(ui.column("時刻").constLast(), "翌13:30:00");
    ui.click("planDated");
    auto* date = ui.control<QDateEdit>("planDate");
    QVERIFY(date->isEnabled());
    // the arrow keys on each part in turn, from whatever day the box starts on
    QTest::mouseClick(date, Qt::LeftButton);
    QTest::keyClick(date, Qt::Key_Home);
    const auto reach = [date](int wanted, int (QDate::*part)() const) {
        for (int i = 0; i < 1200 && (date->date().*part)() != wanted; ++i) {
            QTest::keyClick(date, (date->date().*part)() > wanted ? Qt::Key_Down : Qt::Key_Up);
        }
    };
    reach(2026, &QDate::year);
    QTest::keyClick(date, Qt::Key_Tab);
    reach(5, &QDate::month);
    QTest::keyClick(date, Qt::Key_Tab);
    reach(3, &QDate::day);
    QTRY_COMPARE(date->date(), QDate(2026, 5, 3));
    QTRY_COMPARE(ui.column("時刻").constLast(), "5/4(月) 13:30:00");
    QCOMPARE(ui.column("時刻").constFirst(), "5/3(日) 09:53:06");  // 5 km from the 9:00 gun
    ui.click("planDated");  // untick: the marks come back
    QCOMPARE(ui.column("時刻").constLast(), "翌13:30:00");
}

void PlanRaceTest::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
}

QTEST_MAIN(PlanRaceTest)
#include "plan_race_test.moc"
