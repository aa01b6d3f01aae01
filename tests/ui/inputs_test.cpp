// The distance and lap-unit inputs, through the mouse and the keyboard.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "tests/ui/form_driver.h"

// Each test starts a fresh window, acts on it with mouse, keyboard or delivered events, and
// compares what the distance box, the unit buttons and the results then hold. A test that watches
// for messages makes its BoxCloser before the first action, because a modal box has to be answered
// while it is open. The tests of leaving the box run SettleEvents before their last look at the
// seen boxes, so that a check still waiting in the event queue cannot be missed.
class Inputs : public QObject {
    Q_OBJECT

private slots:
    void presetFillsAndLocksTheBox_data();
    void presetFillsAndLocksTheBox();
    void handEntryKeepsThePresetText();
    void presetReplacesATypedDistance();
    void leavingTheBoxChecksTheNumber_data();
    void leavingTheBoxChecksTheNumber();
    void windowLosingFocusIsNoExit();
    void contextMenuIsNoExit_data();
    void contextMenuIsNoExit();
    void clickThatLeavesABadBoxOnlyReportsIt();
    void unitButtonsSetTheLapLength();
    void unitFollowsAScreenReadersToggle();
    void cleanup();
};

// Entry 0 only unlocks the box and leaves its text alone, so the 42.195 in its row is what a fresh
// form already holds. The other entries write their own length and lock the box.
void Inputs::presetFillsAndLocksTheBox_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("(手入力)") << 0 << "42.195" << true;
    QTest::newRow("10 Km") << 1 << "10" << false;
    QTest::newRow("ハーフ") << 2 << "21.0975" << false;
    QTest::newRow("フル") << 3 << "42.195" << false;
    QTest::newRow("50 Km") << 4 << "50" << false;
    QTest::newRow("100 Km") << 5 << "100" << false;
}

void Inputs::presetFillsAndLocksTheBox() {
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    FormDriver ui;
    ui.pickPreset(index);
    auto* edit = ui.control<QLineEdit>("Edit1");
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->isEnabled(), enabled);
}

// Entry 2 goes first because 21.0975 differs from the 42.195 of a fresh form. Without it, a kept
// text and one reset to the starting value would look the same.
void Inputs::handEntryKeepsThePresetText() {
    FormDriver ui;
    ui.pickPreset(2);
    ui.pickPreset(0);
    auto* edit = ui.control<QLineEdit>("Edit1");
    QCOMPARE(edit->text(), "21.0975");
    QVERIFY(edit->isEnabled());
}

// Opening the preset list takes the focus out of the distance box. The typed 30.5 is a valid
// number, so that exit must raise no message before entry 5 replaces it with 100.
void Inputs::presetReplacesATypedDistance() {
    FormDriver ui;
    BoxCloser boxes;
    ui.pickPreset(0);
    ui.typeDistance("30.5");
    ui.pickPreset(5);
    QCOMPARE(ui.control<QLineEdit>("Edit1")->text(), "100");
    QVERIFY(boxes.seen().isEmpty());
}

// A refused text is replaced by "0", while an accepted one stays exactly as typed: "1e2" does not
// become 100 and the blanks around 42.195 are kept. Leaving the box tests only whether the text is
// a number, not its range, so -3 and 0 pass without a message.
void Inputs::leavingTheBoxChecksTheNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("complains");
    QTest::addColumn<QString>("after");
    QTest::newRow("letters") << "abc" << true << "0";
    QTest::newRow("empty") << "" << true << "0";
    QTest::newRow("comma") << "1,5" << true << "0";
    QTest::newRow("full-width digits") << "４２" << true << "0";
    QTest::newRow("exponent") << "1e2" << false << "1e2";
    QTest::newRow("negative") << "-3" << false << "-3";
    QTest::newRow("zero") << "0" << false << "0";
    QTest::newRow("blanks around") << " 42.195 " << false << " 42.195 ";
}

void Inputs::leavingTheBoxChecksTheNumber() {
    QFETCH(QString, typed);
    QFETCH(bool, complains);
    QFETCH(QString, after);
    FormDriver ui;
    BoxCloser boxes;
    ui.typeDistance(typed);
    ui.tab();
    QCoreApplication::processEvents();
    if (complains) {
        QTRY_COMPARE(boxes.seen().size(), 1);
        const SeenBox& box = boxes.seen().front();
        QCOMPARE(box.text, "正しい値を入れてください。");
        QCOMPARE(box.title, "Kelmira");
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QStringList{"OK"});
        QVERIFY(box.centredOnScreen);
    }
    // The second count is taken once the queue has run dry. It catches a repeated message in the
    // refused rows and a late first one in the accepted rows.
    SettleEvents();
    QCOMPARE(boxes.seen().size(), complains ? 1 : 0);
    QCOMPARE(ui.control<QLineEdit>("Edit1")->text(), after);
    // the focus stays where the user moved it
    QTRY_COMPARE(ui.form().focusWidget(), ui.control("RadioButton1"));
}

// Here the whole window loses activation, and the user has not moved to another control. The text
// still being "abc" is a second proof that the check did not run, since it would have put "0"
// there.
void Inputs::windowLosingFocusIsNoExit() {
    FormDriver ui;
    BoxCloser boxes;
    ui.typeDistance("abc");
    QWidget other;
    other.show();
    other.activateWindow();
    // Without this wait the box might not have lost the focus yet, and the test would pass without
    // having tried anything.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    SettleEvents();
    QVERIFY(boxes.seen().isEmpty());
    QCOMPARE(ui.control<QLineEdit>("Edit1")->text(), "abc");
}

void Inputs::contextMenuIsNoExit_data() {
    QTest::addColumn<bool>("onTheBox");
    QTest::newRow("the box's own edit menu") << true;
    QTest::newRow("the window's menu") << false;
}

// A menu takes the focus only for a while: opening one from a box that holds
// no number must not pop up the exit check's message.
void Inputs::contextMenuIsNoExit() {
    QFETCH(bool, onTheBox);
    FormDriver ui;
    BoxCloser boxes;
    ui.typeDistance("abc");
    auto* edit = ui.control<QLineEdit>("Edit1");
    // what the window system delivers for a right click
    QWidget* target = onTheBox ? static_cast<QWidget*>(edit) : &ui.form();
    // The spot is in the target's own coordinates. For the form it lies 4 pixels in from the left
    // and bottom edges.
    const QPoint spot = onTheBox ? edit->rect().center() : QPoint(4, ui.form().height() - 4);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, spot, target->mapToGlobal(spot));
    QApplication::sendEvent(target, &rightClick);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    // The menu has to be gone before the events settle, so that the focus coming back to the box
    // is covered as well as its leaving.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    SettleEvents();
    QVERIFY(boxes.seen().isEmpty());
    QCOMPARE(edit->text(), "abc");
}

// One click does two things: it takes the focus from a box holding "abc" and presses Button1. Just
// one message may come of it, the text turns to "0", and no result lines appear.
void Inputs::clickThatLeavesABadBoxOnlyReportsIt() {
    FormDriver ui;
    BoxCloser boxes;
    ui.typeDistance("abc");
    ui.click("Button1");
    QTRY_COMPARE(boxes.seen().size(), 1);
    SettleEvents();
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().front().text, "正しい値を入れてください。");
    QCOMPARE(ui.control<QLineEdit>("Edit1")->text(), "0");
    QVERIFY(ui.lines().isEmpty());
}

// Only the length of a lap changes with the unit. The lap time stays at 00:05:00 and is not scaled
// to the new length.
void Inputs::unitButtonsSetTheLapLength() {
    FormDriver ui;
    ui.click("RadioButton2");
    QCOMPARE(ui.lapKm(), quint16{5});
    QCOMPARE(ui.time("dtpLap"), "00:05:00");
    ui.click("RadioButton1");
    QCOMPARE(ui.lapKm(), quint16{1});
    QCOMPARE(ui.time("dtpLap"), "00:05:00");
}

// A screen reader checks a unit button through its Toggle action, with no click:
// the calculation must still use the unit the window shows.
void Inputs::unitFollowsAScreenReadersToggle() {
    // With 10 km and the starting lap time of 00:05:00, a 5 km unit gives 2 laps and 00:10:00, and
    // a 1 km unit gives 10 laps and 00:50:00. A unit that failed to reach the calculation would
    // therefore show in the time.
    FormDriver ui;
    ui.pickPreset(1);
    // A QVERIFY that fails in here returns from the lambda alone. The failure is recorded, but the
    // test goes on with its next line.
    const auto toggle = [&ui](const char* name) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(ui.control(name));
        QVERIFY(button && button->actionInterface());
        QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    toggle("RadioButton2");
    QVERIFY(ui.control<QRadioButton>("RadioButton2")->isChecked());
    QCOMPARE(ui.lapKm(), quint16{5});
    ui.click("Button1");
    QCOMPARE(ui.time("dtpTime"), "00:10:00");
    toggle("RadioButton1");
    QCOMPARE(ui.lapKm(), quint16{1});
    ui.click("Button1");
    QCOMPARE(ui.time("dtpTime"), "00:50:00");
}

// Runs after every data row too. It waits, because some widgets may be deleted only when the event
// loop runs, and fails if a window is left over for the next test.
void Inputs::cleanup() { QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0); }

QTEST_MAIN(Inputs)
#include "inputs_test.moc"
