// The prediction window driven as a user does: opened from the main window, a recent
// race typed in, a row picked and made the goal, which the main window and an open
// race plan follow.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>

#include "core/words.h"
#include "tests/ui/plan_driver.h"

using namespace kelmira;

namespace {

// The prediction window of a main window, and what a user does in it.
class Predict {
public:
    explicit Predict(PlanDriver& ui) : ui_(ui) {}

    // Ctrl+E where the focus is in the main window.
    QWidget* openByShortcut() {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &ui_.main().form() ? focus : &ui_.main().form(), Qt::Key_E,
                        Qt::ControlModifier);
        return opened();
    }
    QWidget* openFromMenu() {
        QMenu* menu = ui_.openMenu();
        if (!menu || !ClickMenuEntry(menu, "Predict1")) return nullptr;
        return opened();
    }
    QWidget* window() const {
        auto* found = ui_.main().form().findChild<QWidget*>("PredictWindow");
        if (!found) qFatal("the prediction window is not open");
        return found;
    }
    template <typename T = QWidget>
    T* control(const char* name) const {
        T* found = window()->findChild<T*>(name);
        if (!found) qFatal("no control %s in the prediction window", name);
        return found;
    }

    // A preset with the keyboard, as the main window's list holds them: 0 is "(手入力)".
    void pickPreset(int index) { PickByKeys(control<QComboBox>("recentPreset"), index); }
    // Types over the distance box and presses Enter.
    void enterDistance(const QString& km) {
        auto* edit = control<QLineEdit>("recentKm");
        TypeOver(edit, km);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void typeTime(const QString& hms) { TypeTime(control<QTimeEdit>("recentTime"), hms); }
    void clickRow(int row) {
        auto* table = control<QTableWidget>("predictTable");
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    int rowOf(const QString& name) const {
        auto* table = control<QTableWidget>("predictTable");
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->item(r, 0)->text() == name) return r;
        }
        return -1;
    }
    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    // The table as shown, one line a row, cells joined by tabs.
    QStringList rows() const {
        auto* table = control<QTableWidget>("predictTable");
        QStringList lines;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c) cells << table->item(r, c)->text();
            lines << cells.join('\t');
        }
        return lines;
    }

private:
    QWidget* opened() {
        auto* found = ui_.main().form().findChild<QWidget*>("PredictWindow");
        if (found && !QTest::qWaitForWindowActive(found)) qWarning("prediction window did not become active");
        return found;
    }
    PlanDriver& ui_;
};

const QStringList kTenKmIn45 = {
    "5 km\t0:21:35\t4:19\t0:21:42\t4:20",  "10 km\t0:45:00\t4:30\t0:45:00\t4:30",
    "ハーフ\t1:39:17\t4:42\t1:39:44\t4:44", "フル\t3:27:01\t4:54\t3:27:15\t4:55",
    "50 km\t4:07:49\t4:57\t—\t—",           "100 km\t8:36:40\t5:10\t—\t—",
};

// A recent race of 10 km in 0:45:00 typed by hand.
void TypeTenKmIn45(Predict& predict) {
    predict.pickPreset(0);
    predict.enterDistance("10");
    predict.typeTime("004500");
}

}  // namespace

class PredictWindowTest : public QObject {
    Q_OBJECT

private slots:
    void entryFollowsThePlanAndIsEnabled();
    void opens_data();
    void opens();
    void recentRaceMakesTheTable();
    void goalGoesThroughLapFromGoal_data();
    void goalGoesThroughLapFromGoal();
    void goalOfADayGoesToThePlan();
    void openPlanFollowsTheGoal();
    void buttonWaitsForATime();
    void badDistanceChangesNothing_data();
    void badDistanceChangesNothing();
    void paceOutsideTheRangeIsSaid();
    void mainWindowDistanceHasItsRow();
    void copiesTheTable();
    void inputsAreKept();
    void cleanup();
};

void PredictWindowTest::entryFollowsThePlanAndIsEnabled() {
    PlanDriver ui;
    QMenu* menu = ui.openMenu();
    QVERIFY(menu);
    const QList<QAction*> entries = menu->actions();
    QCOMPARE(entries.size(), 12);
    QCOMPARE(entries[4]->objectName(), "RacePlan1");
    QCOMPARE(entries[5]->objectName(), "Predict1");
    QCOMPARE(entries[5]->text(), "記録から予測...");
    QCOMPARE(entries[5]->shortcut(), QKeySequence("Ctrl+E"));
    QVERIFY(entries[5]->isEnabled());  // it needs no calculation
    menu->close();
    // nothing of it exists before it is first opened
    QVERIFY(!ui.main().form().findChild<QWidget*>("PredictWindow"));
}

void PredictWindowTest::opens_data() {
    QTest::addColumn<bool>("byShortcut");
    QTest::newRow("from the menu") << false;
    QTest::newRow("by Ctrl+E") << true;
}

void PredictWindowTest::opens() {
    QFETCH(bool, byShortcut);
    PlanDriver ui;
    Predict predict(ui);
    // the shortcut works from inside a text box too, whose own keys it must not be taken for
    if (byShortcut) ui.main().control("Edit1")->setFocus();
    QWidget* window = byShortcut ? predict.openByShortcut() : predict.openFromMenu();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->isWindow());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), "記録から予測");
    QVERIFY(!window->frameGeometry().intersects(ui.main().form().frameGeometry()));  // beside, not over it
    // every control says what it is
    for (const char* name : {"recentPreset", "recentKm", "recentTime", "exponent", "riegelPick", "vdotPick",
                             "predictTable", "useAsGoal"}) {
        QVERIFY2(!predict.control(name)->accessibleName().isEmpty(), name);
        QVERIFY2(!predict.control(name)->accessibleDescription().isEmpty(), name);
    }
    // the main window stays usable, and a second opening raises the same window
    ui.backToMain();
    ui.main().click("Button1");
    QCOMPARE(ui.main().time("dtpTime"), "03:30:58");
    QVERIFY(byShortcut ? predict.openFromMenu() == window : predict.openByShortcut() == window);
}

// The table follows the inputs as they change: distance, time, k.
void PredictWindowTest::recentRaceMakesTheTable() {
    PlanDriver ui;
    Predict predict(ui);
    QVERIFY(predict.openByShortcut());
    TypeTenKmIn45(predict);
    QCOMPARE(predict.rows(), kTenKmIn45);
    QCOMPARE(predict.control<QLabel>("vdotValue")->text(), "VDOT 45.3");
    const QString note = predict.control<QLabel>("predictNote")->text();
    QVERIFY(note.contains(QString::fromUtf8(words::kPredictPastMarathon)));
    QVERIFY(note.contains("スタートロスを足してゴールタイムにします"));  // what 目標に使う puts in the goal box

    // k up one step with the keyboard: Riegel slows past 10 km, VDOT stays
    auto* k = predict.control<QDoubleSpinBox>("exponent");
    k->setFocus();
    QTest::keyClick(k, Qt::Key_Up);
    QCOMPARE(k->value(), 1.07);
    QCOMPARE(predict.rows()[3], "フル\t3:30:01\t4:59\t3:27:15\t4:55");
    QCOMPARE(predict.rows()[1], kTenKmIn45[1]);  // its own distance: its own time, whatever k

    // the half marathon preset, its time typed: a table for the half
    predict.pickPreset(2);
    QCOMPARE(predict.control<QLineEdit>("recentKm")->text(), "21.0975");
    QVERIFY(!predict.control<QLineEdit>("recentKm")->isEnabled());
    predict.typeTime("013000");
    QCOMPARE(predict.rows()[2], "ハーフ\t1:30:00\t4:16\t1:30:00\t4:16");
}

void PredictWindowTest::goalGoesThroughLapFromGoal_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("vdot");
    QTest::addColumn<int>("preset");      // the main window's preset after the click
    QTest::addColumn<QString>("distance"); // its distance box
    QTest::addColumn<QString>("goal");      // the predicted time and the start loss of 1:30
    QTest::newRow("フル by Riegel") << "フル" << false << 3 << "42.195" << "03:28:31";
    QTest::newRow("フル by VDOT") << "フル" << true << 3 << "42.195" << "03:28:45";
    QTest::newRow("100 km by Riegel") << "100 km" << false << 5 << "100" << "08:38:10";
    QTest::newRow("5 km, typed by hand") << "5 km" << true << 0 << "5" << "00:23:12";
}

// The main window ends as a user who set the distance and the goal (the predicted
// running time and the start loss) and clicked "≪" would have left it: the same lap,
// loss lap and split list.
void PredictWindowTest::goalGoesThroughLapFromGoal() {
    QFETCH(QString, row);
    QFETCH(bool, vdot);
    QFETCH(int, preset);
    QFETCH(QString, distance);
    QFETCH(QString, goal);
    PlanDriver ui;
    ui.main().typeTime("dtLos", "000130");  // a start loss, which "≪" takes into the loss lap
    Predict predict(ui);
    QVERIFY(predict.openByShortcut());
    TypeTenKmIn45(predict);
    if (vdot) predict.click("vdotPick");
    predict.clickRow(predict.rowOf(row));
    QVERIFY(predict.control("useAsGoal")->isEnabled());
    predict.click("useAsGoal");

    FormDriver& main = ui.main();
    QCOMPARE(main.control<QComboBox>("cmb1")->currentIndex(), preset);
    QCOMPARE(main.control<QLineEdit>("Edit1")->text(), distance);
    QCOMPARE(main.time("dtpTime"), goal);

    FormDriver byHand;
    if (preset > 0) byHand.pickPreset(preset);
    else {
        byHand.pickPreset(0);
        byHand.typeDistance(distance);
    }
    byHand.typeTime("dtLos", "000130");
    byHand.typeTime("dtpTime", QString(goal).remove(':'));
    byHand.click("Button2");
    for (const char* picker : {"dtpLap", "dtpTime", "dtpLosLap"}) QCOMPARE(main.time(picker), byHand.time(picker));
    QCOMPARE(main.lines(), byHand.lines());
    QVERIFY(main.control("dtpLosLap")->isVisible());
}

// A prediction and the start loss that reach a day go to the plan window, which plans
// past a day; nothing in the main window changes.
void PredictWindowTest::goalOfADayGoesToThePlan() {
    PlanDriver ui;
    BoxCloser boxes;
    ui.main().typeTime("dtLos", "203300");  // with the marathon's 3:27:01 by Riegel: a goal of 24:00:01
    Predict predict(ui);
    QVERIFY(predict.openByShortcut());
    TypeTenKmIn45(predict);
    predict.clickRow(predict.rowOf("フル"));
    predict.click("useAsGoal");
    QTRY_VERIFY(ui.window()->isVisible());
    QCOMPARE(ui.control<QAbstractSpinBox>("planGoal")->text(), "24:00:01");
    QCOMPARE(ui.column("号砲から").constLast(), "24:00:01");
    QCOMPARE(ui.column("時刻").constLast(), "翌09:00:01");
    QVERIFY(boxes.seen().isEmpty());
    FormDriver& main = ui.main();
    QCOMPARE(main.time("dtpTime"), "03:30:58");
    QCOMPARE(main.control<QComboBox>("cmb1")->currentIndex(), 3);
    QVERIFY(main.lines().isEmpty());
    QVERIFY(!main.form().lastCalculation());

    // a loss two seconds shorter: a goal of 23:59:59, the longest the box holds
    ui.main().typeTime("dtLos", "203258");
    predict.click("useAsGoal");
    QCOMPARE(main.time("dtpTime"), "23:59:59");
    QVERIFY(boxes.seen().isEmpty());
}

void PredictWindowTest::openPlanFollowsTheGoal() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openByShortcut());
    QCOMPARE(ui.column("号砲から").constLast(), "03:30:58");
    ui.backToMain();
    Predict predict(ui);
    QVERIFY(predict.openByShortcut());
    TypeTenKmIn45(predict);
    predict.clickRow(predict.rowOf("フル"));
    QVERIFY(!ui.main().form().isWindowModified());  // ≫ on the start values: the race as it began
    predict.click("useAsGoal");
    QCOMPARE(ui.column("号砲から").constLast(), "03:27:01");
    // the goal is the open race's now, not yet saved
    QVERIFY(ui.main().form().isWindowModified());
}

// 「目標に使う」 needs a row, and a time from the picked model in it.
void PredictWindowTest::buttonWaitsForATime() {
    PlanDriver ui;
    Predict predict(ui);
    QVERIFY(predict.openByShortcut());
    TypeTenKmIn45(predict);
    auto* use = predict.control<QPushButton>("useAsGoal");
    QVERIFY(!use->isEnabled());  // no row yet
    predict.clickRow(predict.rowOf("50 km"));
    QVERIFY(use->isEnabled());   // Riegel has one
    predict.click("vdotPick");
    QVERIFY(!use->isEnabled());  // VDOT has none past the marathon
    predict.clickRow(predict.rowOf("ハーフ"));
    QVERIFY(use->isEnabled());
    const QString before = ui.main().time("dtpTime");
    predict.clickRow(predict.rowOf("50 km"));
    predict.click("useAsGoal");
    QCOMPARE(ui.main().time("dtpTime"), before);
}

void PredictWindowTest::badDistanceChangesNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << "abc" << "正しい値を入れてください。";
    QTest::newRow("too short") << "1.4" << QString::fromUtf8(words::kRecentTooShort);
    QTest::newRow("too long") << "100.5" << QString::fromUtf8(words::kRecentTooLong);
    QTest::newRow("nothing") << "" << "正しい値を入れてください。";
    // in the range, but 45:00 over it is faster than any race here
    QTest::newRow("too fast for the time") << "25" << QString::fromUtf8(words::kRecentTooFast);
}

void PredictWindowTest::badDistanceChangesNothing() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    PlanDriver ui;
    Predict predict(ui);
    QVERIFY(predict.openByShortcut());
    TypeTenKmIn45(predict);
    predict.clickRow(0);
    BoxCloser boxes;
    predict.enterDistance(typed);
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen()[0].text, message);
    QCOMPARE(boxes.seen()[0].title, "Kelmira");
    QCOMPARE(predict.rows(), kTenKmIn45);
    QCOMPARE(predict.control<QLineEdit>("recentKm")->text(), "10");  // back to the distance that stands
    // leaving the box says nothing more: the distance that stands is good
    QTest::keyClick(predict.control("recentKm"), Qt::Key_Tab);
    SettleEvents();
    QCOMPARE(boxes.seen().size(), 1);
    QVERIFY(predict.control("useAsGoal")->isEnabled());  // the row stays picked
}

// A time that makes the pace leave the range clears the table and says which limit it crossed.
void PredictWindowTest::paceOutsideTheRangeIsSaid() {
    PlanDriver ui;
    Predict predict(ui);
    QVERIFY(predict.openByShortcut());
    TypeTenKmIn45(predict);
    predict.typeTime("002000");
    QCOMPARE(predict.rows(), QStringList());
    QCOMPARE(predict.control<QLabel>("predictNote")->text(), QString::fromUtf8(words::kRecentTooFast));
    QVERIFY(!predict.control("useAsGoal")->isEnabled());
    predict.typeTime("004500");
    QCOMPARE(predict.rows(), kTenKmIn45);
}

// The main window's own distance gets a row in its place, and goes back as typed.
void PredictWindowTest::mainWindowDistanceHasItsRow() {
    PlanDriver ui;
    ui.main().pickPreset(0);
    ui.main().typeDistance("30");
    Predict predict(ui);
    QVERIFY(predict.openByShortcut());
    TypeTenKmIn45(predict);
    QCOMPARE(predict.rows().size(), 7);
    QCOMPARE(predict.rowOf("30 km"), 3);  // between the half and the marathon
    predict.clickRow(3);
    predict.click("useAsGoal");
    QCOMPARE(ui.main().control<QLineEdit>("Edit1")->text(), "30");
    QCOMPARE(ui.main().control<QComboBox>("cmb1")->currentIndex(), 0);
    // a standard distance in the main window adds none
    ui.backToMain();
    ui.main().pickPreset(3);
    QCOMPARE(predict.rows().size(), 6);
}

void PredictWindowTest::copiesTheTable() {
    PlanDriver ui;
    Predict predict(ui);
    QVERIFY(predict.openByShortcut());
    TypeTenKmIn45(predict);
    QApplication::clipboard()->clear();
    predict.clickRow(1);
    QTest::keyClick(predict.control("predictTable"), Qt::Key_C, Qt::ControlModifier);
    const QString heading = "距離\tRiegel タイム\tRiegel ペース\tVDOT タイム\tVDOT ペース";
    QCOMPARE(QApplication::clipboard()->text(), (QStringList{heading} + kTenKmIn45).join('\n') + '\n');
    // from the time editor too
    QApplication::clipboard()->clear();
    QTest::keyClick(predict.control("recentTime"), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QApplication::clipboard()->text().startsWith(heading));
}

void PredictWindowTest::inputsAreKept() {
    QTemporaryDir settings;
    {
        PlanDriver ui(settings.path());
        Predict predict(ui);
        QVERIFY(predict.openByShortcut());
        TypeTenKmIn45(predict);
        predict.click("vdotPick");
        auto* k = predict.control<QDoubleSpinBox>("exponent");
        k->setFocus();
        QTest::keyClick(k, Qt::Key_Down);
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    }
    PlanDriver ui(settings.path());
    Predict predict(ui);
    QVERIFY(predict.openByShortcut());
    QCOMPARE(predict.control<QComboBox>("recentPreset")->currentIndex(), 0);
    QCOMPARE(predict.control<QLineEdit>("recentKm")->text(), "10");
    QCOMPARE(predict.control<QTimeEdit>("recentTime")->time(), QTime(0, 45, 0));
    QCOMPARE(predict.control<QDoubleSpinBox>("exponent")->value(), 1.05);
    QVERIFY(predict.control<QRadioButton>("vdotPick")->isChecked());
}

void PredictWindowTest::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
}

QTEST_MAIN(PredictWindowTest)
#include "predict_window_test.moc"
