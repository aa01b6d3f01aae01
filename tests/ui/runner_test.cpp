// For the runner at the keyboard: the pace band on the clipboard, Enter to
// calculate, and names a screen reader can read.
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>

#include "tests/ui/form_driver.h"

namespace {

// Cumulative times at an even 5:00 per kilometre with no start loss, for example 40 × 5:00 =
// 03:20:00. Distances are padded to three characters and each line ends in a line break, so a goal
// line can be appended directly.
const QString kEvenSplits = "  5 Km > 00:25:00\n 10 Km > 00:50:00\n 15 Km > 01:15:00\n 20 Km > 01:40:00\n"
                            " 25 Km > 02:05:00\n 30 Km > 02:30:00\n 35 Km > 02:55:00\n 40 Km > 03:20:00\n";

// What a run of the window leaves to see: the times, the list and the messages.
QString Outcome(FormDriver& ui, const BoxCloser& boxes) {
    // While the loss lap is hidden, its stale time is left out and the word "hidden" goes in
    // instead. Two runs then differ if only one of them shows that picker.
    QStringList seen{ui.time("dtpLap"), ui.time("dtpTime"), ui.lines().join('|'),
                     ui.control("dtpLosLap")->isVisible() ? ui.time("dtpLosLap") : "hidden"};
    // Text and icon go in as the boxes came up, so a different order or a missing box also makes
    // two outcomes unequal.
    for (const SeenBox& box : boxes.seen()) seen << box.text << QString::number(box.icon);
    return seen.join(" / ");
}

// A fresh window with a distance and a goal typed in, as both runs of a comparison start.
void Prepare(FormDriver& ui, const QString& distance) {
    // Has to come before the typing: with entry 0 chosen, the distance box accepts text.
    ui.pickPreset(0);
    ui.typeDistance(distance);
    // Must disagree with the lap picker, or both buttons could end in the same times. At the
    // opening lap of 5:00, 10 Km gives a goal of 50:00, far from 3:15:00, so a wrong button shows.
    ui.typeTime("dtpTime", "03:15:00");
    ui.typeTime("dtLos", "00:01:00");
}

}  // namespace

// Drives the window by keyboard and compares what reaches the clipboard, the list and the message
// boxes. Qt Test runs the private slots in order, feeds each test the rows of its _data twin and
// calls cleanup after each row. Tests build their own window on the stack, so it is gone before
// cleanup counts windows. The clipboard outlives them all, so a test that expects it unchanged
// must first set it itself.
class Runner : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void copiesThePaceBand_data();
    void copiesThePaceBand();
    void copiesNothingBeforeACalculation();
    void copyFromAnywhereInTheWindow_data();
    void copyFromAnywhereInTheWindow();
    void enterRunsTheCalculationOfTheInput_data();
    void enterRunsTheCalculationOfTheInput();
    void enterMeetsADistanceThatIsNoNumber();
    void windowKeysFromEveryControl_data();
    void windowKeysFromEveryControl();
    void screenReaderNames_data();
    void screenReaderNames();
    void cleanup();
};

// Runs once before the tests, so the clipboard starts with a known text that is no pace band.
void Runner::initTestCase() { QGuiApplication::clipboard()->setText("before"); }

void Runner::copiesThePaceBand_data() {
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("loss");
    QTest::addColumn<QString>("band");
    // 42.195 × 300 s is 12658.5 s, and the half second is dropped: 03:30:58. The + binds tighter
    // than <<, so the three pieces form one column value.
    QTest::newRow("goal from lap") << ">" << ""
                                   << "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:00:00\n平均 12.0Km/h\n" +
                                          kEvenSplits + "ゴール > 03:30:58\n";
    // The second press starts from the goal already cut to 12658 s, so the lap is 12658 / 42.195 =
    // 299.988 s, shown as 00:04:59. Splits use the uncut lap: 5 Km is 1499.94 s, or 00:24:59,
    // where five times the shown 4:59 would give 00:24:55.
    QTest::newRow("then lap from goal")
        << "><" << ""
        << "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:00:00 ロス込LAP 00:04:59\n平均 12.0Km/h\n"
           "  5 Km > 00:24:59\n 10 Km > 00:49:59\n 15 Km > 01:14:59\n 20 Km > 01:39:59\n"
           " 25 Km > 02:04:59\n 30 Km > 02:29:59\n 35 Km > 02:54:59\n 40 Km > 03:19:59\nゴール > 03:30:58\n";
    // The loss is added once to each split and to the closing goal line: 25:00 becomes 26:30, and
    // 03:30:58 becomes 03:32:28. The heading keeps the goal without the loss.
    QTest::newRow("with a start loss of 1:30")
        << ">" << "00:01:30"
        << "42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:01:30\n平均 12.0Km/h\n"
           "  5 Km > 00:26:30\n 10 Km > 00:51:30\n 15 Km > 01:16:30\n 20 Km > 01:41:30\n"
           " 25 Km > 02:06:30\n 30 Km > 02:31:30\n 35 Km > 02:56:30\n 40 Km > 03:21:30\nゴール > 03:32:28\n";
}

void Runner::copiesThePaceBand() {
    QFETCH(QString, presses);
    QFETCH(QString, loss);
    QFETCH(QString, band);
    FormDriver ui;
    // Typed before the presses so that the calculation takes it in; an empty column leaves the
    // picker as it opened.
    if (!loss.isEmpty()) ui.typeTime("dtLos", loss);
    // Each character is one click, from left to right, so "><" calculates the lap from the goal
    // that the first click filled in.
    for (QChar press : presses) ui.click(press == '>' ? "Button1" : "Button2");
    const QStringList shown = ui.lines();
    // Sent to whichever control holds the focus after the clicks, with the platform's own copy
    // keys.
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), band);
    // Copying must only read the result: the list is the same as before the key.
    QCOMPARE(ui.lines(), shown);
}

void Runner::copiesNothingBeforeACalculation() {
    FormDriver ui;
    // Set again here, as an earlier test leaves a pace band on the clipboard and this one passes
    // only if the text stays put.
    QGuiApplication::clipboard()->setText("before");
    // the window as it opens: the focus on its first control, and no result yet
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), "before");
}

void Runner::copyFromAnywhereInTheWindow_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("band");
    QTest::newRow("split list") << "LapList" << true;
    QTest::newRow("goal picker") << "dtpTime" << true;
    QTest::newRow("unit button") << "RadioButton1" << true;
    QTest::newRow("preset list") << "cmb1" << true;
    QTest::newRow("distance box, nothing selected") << "Edit1" << true;
    // The star is not part of the control's name. It asks for selected text, and then the box's
    // own copy must win over the pace band.
    QTest::newRow("distance box, text selected") << "Edit1*" << false;
}

void Runner::copyFromAnywhereInTheWindow() {
    QFETCH(QString, focus);
    QFETCH(bool, band);
    FormDriver ui;
    ui.click("Button1");
    QGuiApplication::clipboard()->setText("before");
    // Read before the next line, because remove() edits the string in place and takes the star
    // away.
    const bool select = focus.endsWith('*');
    QWidget* target = ui.control(focus.remove('*').toLatin1());
    target->setFocus(Qt::TabFocusReason);
    auto* edit = qobject_cast<QLineEdit*>(target);
    if (edit) {
        // Focus arriving by Tab selects a line edit's whole text, so the selection is cleared
        // first. Home then puts the cursor at the start, from where Shift+End selects all of
        // "42.195".
        edit->deselect();
        QTest::keyClick(edit, Qt::Key_Home);
        if (select) QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    }
    QTest::keySequence(target, QKeySequence::Copy);
    const QString copied = QGuiApplication::clipboard()->text();
    if (band) {
        // The opening words are enough to tell the band from the box's text; copiesThePaceBand
        // compares it in full.
        QVERIFY2(copied.startsWith("42.195Km LAP 00:05:00/1Km"), qPrintable(copied));
    } else {
        QCOMPARE(copied, "42.195");
    }
}

void Runner::enterRunsTheCalculationOfTheInput_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("before");  // a calculation clicked first, then a new loss typed; or none
    // The button whose click must leave the same outcome as the key press in that row.
    QTest::addColumn<QString>("sameAs");
    QTest::newRow("distance box, Enter") << "Edit1" << false << "21.0975" << "" << "Button1";
    QTest::newRow("distance box, Shift+Enter") << "Edit1" << true << "21.0975" << "" << "Button2";
    QTest::newRow("lap picker, Enter") << "dtpLap" << false << "10" << "" << "Button1";
    QTest::newRow("lap picker, Shift+Enter") << "dtpLap" << true << "10" << "" << "Button2";
    // With no calculation to repeat yet, the loss picker acts like the distance box: Enter works
    // out the goal, Shift+Enter the lap.
    QTest::newRow("loss picker, Enter") << "dtLos" << false << "10" << "" << "Button1";
    QTest::newRow("loss picker, Shift+Enter") << "dtLos" << true << "10" << "" << "Button2";
    // the loss repeats the last calculation: after "≪" the goal stays, the lap follows
    QTest::newRow("loss picker after ≪, Enter") << "dtLos" << false << "42.195" << "Button2" << "Button2";
    QTest::newRow("loss picker after ≪, Shift+Enter") << "dtLos" << true << "42.195" << "Button2" << "Button1";
    QTest::newRow("loss picker after ≫, Enter") << "dtLos" << false << "42.195" << "Button1" << "Button1";
    QTest::newRow("loss picker after ≫, Shift+Enter") << "dtLos" << true << "42.195" << "Button1" << "Button2";
    // A typed goal is the input here, so the keys swap: Enter works out the lap and Shift+Enter
    // the goal.
    QTest::newRow("goal picker, Enter") << "dtpTime" << false << "42.195" << "" << "Button2";
    QTest::newRow("goal picker, Shift+Enter") << "dtpTime" << true << "42.195" << "" << "Button1";
    // Unlike the loss picker, the goal picker does not follow the last calculation: Enter still
    // means the lap after "≫".
    QTest::newRow("goal picker after ≫, Enter") << "dtpTime" << false << "42.195" << "Button1" << "Button2";
    QTest::newRow("zero distance, Shift+Enter") << "Edit1" << true << "0" << "" << "Button2";
    // 300 Km at 5:00 is 1500 minutes, or 25 hours, more than a time of day can hold. The row asks
    // only that key and button end alike, messages included.
    QTest::newRow("over a day, Enter") << "Edit1" << false << "300" << "" << "Button1";
}

void Runner::enterRunsTheCalculationOfTheInput() {
    QFETCH(QString, input);
    QFETCH(bool, shift);
    QFETCH(QString, distance);
    QFETCH(QString, before);
    QFETCH(QString, sameAs);
    // Shared by both runs so that they differ in nothing but the last step, the click or the key.
    const auto start = [&](FormDriver& ui) {
        Prepare(ui, distance);
        if (before.isEmpty()) return;
        ui.click(before.toLatin1());
        // Replaces the one minute from Prepare after the calculation, so the results on show are
        // out of date and a key press that does nothing is noticed.
        ui.typeTime("dtLos", "00:02:30");
    };

    // Declared outside the block so that it outlives the first window, which closes with its box
    // closer before the second one opens.
    QString byButton;
    {
        FormDriver ui;
        BoxCloser boxes;
        start(ui);
        ui.click(sameAs.toLatin1());
        // Lets queued events run before the outcome is read; the key run below does the same.
        QCoreApplication::processEvents();
        byButton = Outcome(ui, boxes);
    }
    FormDriver ui;
    BoxCloser boxes;
    start(ui);
    QWidget* target = ui.control(input.toLatin1());
    target->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target, Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();
    QCOMPARE(Outcome(ui, boxes), byButton);
}

// Enter never leaves the box, so its exit check does not run: the command reports the text.
void Runner::enterMeetsADistanceThatIsNoNumber() {
    FormDriver ui;
    BoxCloser boxes;
    ui.pickPreset(0);
    ui.typeDistance("abc");
    QTest::keyClick(ui.control("Edit1"), Qt::Key_Return);
    // Waits for the box to be recorded, since it need not be there as soon as the key press
    // returns.
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().front().text, "'abc' は浮動小数点数ではありません.");
    QCOMPARE(boxes.seen().front().icon, QMessageBox::Critical);
    // An empty list shows that the command stopped at the message and calculated nothing.
    QVERIFY(ui.lines().isEmpty());
}

void Runner::windowKeysFromEveryControl_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("entry");
    const struct {
        Qt::Key key;
        const char* entry;
    } keys[] = {{Qt::Key_E, "Predict1"}, {Qt::Key_R, "RacePlan1"}, {Qt::Key_O, "OpenRace1"}, {Qt::Key_S, "SaveRace1"}};
    for (const char* focus : {"cmb1", "Edit1", "Button1", "Button2", "RadioButton1", "RadioButton2", "dtpLap",
                              "dtpTime", "dtLos", "dtpLosLap", "LapList"}) {
        // Crosses eleven controls with four keys into 44 rows. The key is stored as int because
        // QFETCH needs exactly the column's type; the test casts it back.
        for (const auto& k : keys) QTest::addRow("%s, %s", focus, k.entry) << focus << int(k.key) << k.entry;
    }
}

// The window's own keys work wherever the focus is, a text box with its own Ctrl+letter
// keys too (a line edit's Ctrl+E goes to the end of the line on X11).
void Runner::windowKeysFromEveryControl() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, entry);
    FormDriver ui;
    ui.pickPreset(0);  // the distance box takes typing
    ui.click("Button2");  // the plan's entry needs a calculation; the loss lap shows
    auto* action = ui.form().findChild<QAction*>(entry);
    // Ends the row when no action has that name, before the spy is attached to it.
    QVERIFY(action);
    QSignalSpy triggered(action, &QAction::triggered);
    // the file dialogs that Ctrl+O and Ctrl+S open, closed as a runner would cancel them
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    // Keeps firing every 20 ms, as the moment a dialog appears is not known in advance. Started
    // before the key press, it can also act while a modal dialog runs its own event loop.
    cancel.start(20);
    QWidget* target = ui.control(focus.toLatin1());
    target->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(target->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::ControlModifier);
    // Exactly one trigger: none means the control swallowed the key, two that it was handled
    // twice.
    QTRY_COMPARE(triggered.size(), 1);
    // Whatever else the action opened is closed here, since cleanup waits for every top-level
    // window to go.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != &ui.form()) w->close();
    }
}

// Each row's tag is the control's object name. Controls with a caption are named by it, and a
// hint, if there is one, becomes the description. Pickers, boxes and lists have no caption of
// their own, so the hint serves as both.
void Runner::screenReaderNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("cmb1") << "走る距離を選択します" << "走る距離を選択します";
    QTest::newRow("Edit1") << "左のリストから（手入力）を選択して、走る距離を入力します"
                           << "左のリストから（手入力）を選択して、走る距離を入力します";
    QTest::newRow("Button1") << "≫" << "ラップタイムからゴールタイムの算出";
    QTest::newRow("Button2") << "≪" << "ゴールタイムからラップタイムの算出";
    QTest::newRow("RadioButton1") << "/1Km" << "1キロラップ";
    QTest::newRow("RadioButton2") << "/5Km" << "５キロラップ";
    QTest::newRow("dtpLap") << "ラップタイム" << "ラップタイム";
    QTest::newRow("dtpTime") << "ゴールタイム" << "ゴールタイム";
    QTest::newRow("dtLos") << "スタート時の予想ロスタイム" << "スタート時の予想ロスタイム";
    QTest::newRow("dtpLosLap") << "ロス込みラップタイム" << "ロス込みラップタイム";
    QTest::newRow("LapList") << "ロス加算つきラップリスト" << "ロス加算つきラップリスト";
    QTest::newRow("GroupBox1") << "距離" << "";
    QTest::newRow("LapListBox") << "ロス計算の場合" << "";
    QTest::newRow("Label2") << "ゴールタイム" << "";
    QTest::newRow("lblLosLap") << "LAP" << "";
}

void Runner::screenReaderNames() {
    QFETCH(QString, name);
    QFETCH(QString, description);
    FormDriver ui;
    QWidget* w = ui.control(QTest::currentDataTag());
    QCOMPARE(w->accessibleName(), name);
    QCOMPARE(w->accessibleDescription(), description);
}

// Runs after each data row, failed ones too. It retries because a window deleted later goes only
// once events are processed, and hidden windows count as well.
void Runner::cleanup() { QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0); }

QTEST_MAIN(Runner)
#include "runner_test.moc"
