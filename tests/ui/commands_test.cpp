// The two calculation commands, the whole road of a request through the window.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTimeEdit>

#include "tests/ui/form_driver.h"

namespace {

// One user's visit: what they set, which buttons they press in turn, what they see.
struct Visit {
    int preset = -1;         // entry picked in the preset list; -1: none
    QString distance;        // typed by hand after picking "(手入力)"; empty: none
    bool perFiveKm = false;
    QString lap, goal, loss; // typed into the pickers; empty: left as they are
    QString presses;         // '>' for "≫", '<' for "≪", in order
    QString message;         // the last message box; empty: none
    QString shownLap, shownGoal;
    // An empty list has two meanings in visit(): with no message expected the shown lines are not
    // compared, with a message the list must really be empty.
    QStringList lines;
    bool lossLapShown = false;
    QString lossLap;
};

// Builds the list as the window shows it: split i gets the label (i + 1) * 5 padded to three
// characters, so the first reads "  5 Km > 00:25:00", and the finish line comes last.
QStringList Run(const QStringList& fiveKm, const QString& goal) {
    QStringList lines;
    for (int i = 0; i < fiveKm.size(); ++i) lines << QString("%1 Km > %2").arg((i + 1) * 5, 3).arg(fiveKm[i]);
    return lines << "ゴール > " + goal;
}

// Splits at an even 5:00 per km: 5 x 300 s = 25:00 for each 5 km, up to 40 km.
const QStringList kEven = {"00:25:00", "00:50:00", "01:15:00", "01:40:00",
                           "02:05:00", "02:30:00", "02:55:00", "03:20:00"};
// The goal 3:30:58 is 12658 s, and 12658 / 42.195 = 299.988 s per km. Five km take 1499.94 s,
// shown as 24:59 because the fraction is dropped; 40 km take 11999.5 s, shown as 3:19:59. The step
// keeps its fraction between splits, or the shortfall would grow to whole seconds.
const QStringList kUnroundedStep = {"00:24:59", "00:49:59", "01:14:59", "01:39:59",
                                    "02:04:59", "02:29:59", "02:54:59", "03:19:59"};

}  // namespace

// Lets a Visit travel through the test table as a QVariant, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(Visit)

class Commands : public QObject {
    Q_OBJECT

private slots:
    void visit_data();
    void visit();
    void overDayKeepsThePreviousResult();
    void badDistanceFocusesTheBox();
    void textThatIsNoNumberIsReportedAsData_data();
    void textThatIsNoNumberIsReportedAsData();
    void cleanup();
};

// Most rows start as a copy of an earlier one and change what differs, so an edit to start reaches
// the rows copied from it. The goal 3:30:58 is 300 s x 42.195 = 12658.5 s without its half second.
void Commands::visit_data() {
    QTest::addColumn<Visit>("v");
    const QString bad = "正しい距離を入力してください。";
    Visit start;
    start.presses = ">";
    start.shownLap = "00:05:00";
    start.shownGoal = "03:30:58";
    start.lines = Run(kEven, "03:30:58");
    QTest::newRow("start values, goal from lap") << start;

    // The second press works back from the goal just shown, so the splits come from 299.988 s per
    // km and the loss lap reads 4:59, while the lap picker still reads 5:00.
    Visit back = start;
    back.presses = "><";
    back.lines = Run(kUnroundedStep, "03:30:58");
    back.lossLapShown = true;
    back.lossLap = "00:04:59";
    QTest::newRow("then lap from goal") << back;

    Visit again = start;
    again.presses = "><>";
    QTest::newRow("goal from lap hides the loss lap again") << again;

    // The loss is added once to each line, the finish included: 25:00 becomes 26:30 and 3:30:58
    // becomes 3:32:28. The goal picker keeps the time without the loss.
    Visit loss = start;
    loss.loss = "00:01:30";
    loss.lines = Run({"00:26:30", "00:51:30", "01:16:30", "01:41:30", "02:06:30", "02:31:30", "02:56:30", "03:21:30"},
                     "03:32:28");
    QTest::newRow("start loss of 1:30") << loss;

    Visit fiveKm = start;
    fiveKm.perFiveKm = true;
    fiveKm.lap = "00:25:00";
    fiveKm.shownLap = "00:25:00";
    QTest::newRow("lap per 5 km") << fiveKm;

    // The lap picker gets 12600 s / 42.195 x 5 = 1493.07 s, or 24:53, with the loss left out. The
    // loss lap takes the 120 s off first: 12480 / 42.195 x 5 = 1478.84 s, or 24:38. The splits add
    // the loss back to the unrounded step, so 5 km is at 1598.84 s, or 26:38.
    Visit fiveKmBack = fiveKm;
    fiveKmBack.lap.clear();
    fiveKmBack.goal = "03:30:00";
    fiveKmBack.loss = "00:02:00";
    fiveKmBack.presses = "<";
    fiveKmBack.shownLap = "00:24:53";
    fiveKmBack.shownGoal = "03:30:00";
    fiveKmBack.lines = Run({"00:26:38", "00:51:17", "01:15:56", "01:40:35", "02:05:14", "02:29:53", "02:54:31",
                            "03:19:10"},
                           "03:30:00");
    fiveKmBack.lossLapShown = true;
    fiveKmBack.lossLap = "00:24:38";
    QTest::newRow("lap from goal per 5 km with a loss") << fiveKmBack;

    // The 10 km point is the finish itself, so a single split at 5 km comes before it.
    Visit tenKm = start;
    tenKm.preset = 1;
    tenKm.shownGoal = "00:50:00";
    tenKm.lines = Run({"00:25:00"}, "00:50:00");
    QTest::newRow("10 km") << tenKm;

    // With no distance there are no splits and the goal is zero, yet the finish line still carries
    // the loss of 2:00.
    Visit zero = start;
    zero.preset = 0;
    zero.distance = "0";
    zero.loss = "00:02:00";
    zero.shownGoal = "00:00:00";
    zero.lines = Run({}, "00:02:00");
    QTest::newRow("distance 0, goal from lap") << zero;

    // refused: a message, and every control as it was
    Visit refused;
    refused.preset = 0;
    refused.message = bad;
    refused.shownLap = "00:05:00";
    refused.shownGoal = "03:30:58";
    for (const char* distance : {"0", "-5"}) {
        for (const char* press : {">", "<"}) {
            if (QString(distance) == "0" && QString(press) == ">") continue;  // zero is fine forward
            Visit v = refused;
            v.distance = distance;
            v.presses = press;
            // The QString matters in the comparison: press is a plain char pointer, and == between
            // two of those would compare addresses.
            QTest::addRow("distance %s, %s", distance, press == QString(">") ? "goal from lap" : "lap from goal") << v;
        }
    }

    // 14:23 is 863 s, and 100 x 863 = 86300 s is 23:58:20, 100 s short of a full day. The lines
    // are cleared because this row checks the pickers and not the splits.
    Visit longest = start;
    longest.preset = 5;
    longest.lap = "00:14:23";
    longest.shownLap = "00:14:23";
    longest.shownGoal = "23:58:20";
    longest.lines.clear();
    QTest::newRow("100 km just inside the day") << longest;
}

// Inputs go in before any press, and the preset comes before the distance because typing by hand
// needs the first entry picked. Empty fields are skipped, which leaves the form's own start values
// in force.
void Commands::visit() {
    QFETCH(Visit, v);
    FormDriver ui;
    BoxCloser boxes;
    if (v.preset >= 0) ui.pickPreset(v.preset);
    if (!v.distance.isEmpty()) ui.typeDistance(v.distance);
    if (v.perFiveKm) ui.click("RadioButton2");
    if (!v.lap.isEmpty()) ui.typeTime("dtpLap", v.lap);
    if (!v.goal.isEmpty()) ui.typeTime("dtpTime", v.goal);
    if (!v.loss.isEmpty()) ui.typeTime("dtLos", v.loss);
    for (QChar press : v.presses) ui.click(press == '>' ? "Button1" : "Button2");

    if (v.message.isEmpty()) {
        QVERIFY(boxes.seen().isEmpty());
    } else {
        QTRY_VERIFY(!boxes.seen().isEmpty());
        QCOMPARE(boxes.seen().back().text, v.message);
        QCOMPARE(boxes.seen().back().title, "Kelmira");
        QCOMPARE(boxes.seen().back().icon, QMessageBox::NoIcon);
    }
    QCOMPARE(ui.time("dtpLap"), v.shownLap);
    QCOMPARE(ui.time("dtpTime"), v.shownGoal);
    if (!v.lines.isEmpty() || !v.message.isEmpty()) QCOMPARE(ui.lines(), v.lines);
    QCOMPARE(ui.control("dtpLosLap")->isVisible(), v.lossLapShown);
    QCOMPARE(ui.control("lblLosLap")->isVisible(), v.lossLapShown);
    if (v.lossLapShown) {
        QCOMPARE(ui.time("dtpLosLap"), v.lossLap);
        QCOMPARE(ui.control<QLabel>("lblLosLap")->text(), "LAP");
    }
}

// First 100 km at 5:00 gives 8:20:00 and 20 lines, 19 splits and the finish. A lap of 15:00 would
// need 90000 s, or 25 hours, so it is refused and the earlier lines and goal must stay.
void Commands::overDayKeepsThePreviousResult() {
    FormDriver ui;
    BoxCloser boxes;
    ui.pickPreset(5);
    ui.click("Button1");
    const QStringList before = ui.lines();
    QCOMPARE(before.size(), 20);
    ui.typeTime("dtpLap", "00:15:00");
    ui.click("Button1");
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().front().text, "計算値オーバー");
    QCOMPARE(ui.lines(), before);
    QCOMPARE(ui.time("dtpTime"), "08:20:00");

    ui.click("Button2");  // a lap of 8:20:00 / 100 km is fine; the loss lap shows
    QVERIFY(ui.control("dtpLosLap")->isVisible());
    // The other direction: 23:59:59 over 0.5 km would be a lap of almost 48 hours. The 5:00
    // expected afterwards is the lap worked out from 8:20:00 just before, not the 15:00 typed
    // earlier.
    ui.typeTime("dtpTime", "23:59:59");
    ui.pickPreset(0);
    ui.typeDistance("0.5");
    ui.click("Button2");
    QTRY_COMPARE(boxes.seen().size(), 2);
    QCOMPARE(boxes.seen().back().text, "計算値オーバー");
    QCOMPARE(ui.time("dtpLap"), "00:05:00");
    QVERIFY(ui.control("dtpLosLap")->isVisible());
}

void Commands::badDistanceFocusesTheBox() {
    FormDriver ui;
    BoxCloser boxes;
    ui.pickPreset(0);
    ui.typeDistance("0");
    ui.click("Button2");
    QTRY_COMPARE(boxes.seen().size(), 1);
    QTRY_COMPARE(ui.form().focusWidget(), ui.control("Edit1"));
}

// The second row would change in a message built by filling in placeholders after the text is
// inserted. The third would be drawn as bold in a rich text box, which BoxCloser's destructor
// reports.
void Commands::textThatIsNoNumberIsReportedAsData_data() {
    QTest::addColumn<QString>("dropped");
    QTest::newRow("letters") << "abc";
    QTest::newRow("pattern characters") << "%1%2%s%n";
    QTest::newRow("markup") << "<b>5</b>";
}

// Text dropped on the box while the focus is elsewhere never passes its exit
// check: the command itself meets it.
void Commands::textThatIsNoNumberIsReportedAsData() {
    QFETCH(QString, dropped);
    FormDriver ui;
    BoxCloser boxes;
    ui.click("Button1");
    const QStringList before = ui.lines();
    auto* edit = ui.control<QLineEdit>("Edit1");
    edit->selectAll();  // the drop replaces the distance
    QMimeData text;
    text.setText(dropped);
    const QPointF at = edit->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &drop);
    // Had the box taken the focus, the next button click would set off its exit check before the
    // command ran.
    QVERIFY(!edit->hasFocus());
    const QString distance = edit->text();
    QVERIFY(distance.contains(dropped));

    for (const char* button : {"Button1", "Button2"}) {
        ui.click(button);
        QTRY_VERIFY(!boxes.seen().isEmpty());
        const SeenBox box = boxes.seen().back();
        QCOMPARE(box.text, "'" + distance + "' は浮動小数点数ではありません.");
        QCOMPARE(box.title, "Kelmira");
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QStringList{"OK"});
    }
    // Both presses give the same text, so the count is what shows that each raised a box of its
    // own.
    QCOMPARE(boxes.seen().size(), 2);
    QCOMPARE(ui.lines(), before);
    QCOMPARE(edit->text(), distance);
}

// Runs after each test function and each table row, and waits for the windows to be gone so that
// the next form starts alone.
void Commands::cleanup() { QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0); }

QTEST_MAIN(Commands)
#include "commands_test.moc"
