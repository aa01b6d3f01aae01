// The race plan window driven as a user does: opened from the main window, its
// settings and cut-offs changed, following the main window's calculations.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimeEdit>
#include <algorithm>

#include "tests/ui/plan_driver.h"

namespace {

QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// Picks a cell with the mouse, opens its editor with F2, replaces its text and presses
// Enter; false when no editor opened. The editor commits once back in the event loop.
bool TypeInCell(QTableWidget* table, int row, int column, const QString& text) {
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, column)).center());
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    if (!editor || !editor->isVisible()) return false;
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

QStringList Column(const QTableWidget* table, int column) {
    QStringList cells;
    for (int r = 0; r < table->rowCount(); ++r) cells << table->item(r, column)->text();
    return cells;
}

}  // namespace

class PlanWindowTest : public QObject {
    Q_OBJECT

private slots:
    void entryIsDisabledBeforeACalculation();
    void opens_data();
    void opens();
    void gunTimeAndCutoffMakeALateRow();
    void followsTheMainWindow();
    void strategyAddsTheEvenColumn();
    void typicalSpreadsAsFinishersDo();
    void aidStationsTypedStopThePlan();
    void columnsStayFittedAsTheStrategySteps();
    void strategyBoxSnapsToThePlannedStep_data();
    void strategyBoxSnapsToThePlannedStep();
    void tableFitsAtTheDefaultSize();
    void cutoffBeyondTheDistanceIsRefused();
    void pastedLinesKeepTheGoodOnes();
    void pastedCutoffAHairFromTheStartIsRefused();
    void noTimeToRunIsSaidInTheWindow();
    void pasteIsConfirmedRowByRow();
    void pastedTableWithTimeColumnsAndCorrections();
    void pastedNamesAndHeaderWordsReachThePlan();
    void twoTimesForOnePlaceAreTheRunnersToSettle();
    void bareTimesCanBeSpansFromTheGun();
    void aCorrectionThatCannotBeReadIsNamed();
    void cutoffIsEditedAndRemoved();
    void rowsAreReadWithTheirVerdict();
    void chartHourLabelsAreInk();
    void tabWalksTheWindowInOrder();
    void menuOpensByKeys_data();
    void menuOpensByKeys();
    void cleanup();
};

void PlanWindowTest::entryIsDisabledBeforeACalculation() {
    PlanDriver ui;
    QMenu* menu = ui.openMenu();
    QVERIFY(menu);
    const QList<QAction*> entries = menu->actions();
    // the three entries as they were, a separator, then the plan (and the prediction after
    // it), then the race file's five below another separator
    QCOMPARE(entries.size(), 12);
    QCOMPARE(entries[0]->objectName(), "About1");
    QCOMPARE(entries[1]->objectName(), "N1");
    QCOMPARE(entries[2]->objectName(), "N2");
    QVERIFY(entries[3]->isSeparator());
    QCOMPARE(entries[4]->text(), "レースプラン...");
    QCOMPARE(entries[4]->shortcut(), QKeySequence("Ctrl+R"));
    QVERIFY(!entries[4]->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entries[4]).center());
    menu->close();
    QVERIFY(!ui.main().form().findChild<QWidget*>("PlanWindow"));
    QVERIFY(!ui.openByShortcut());
}

void PlanWindowTest::opens_data() {
    QTest::addColumn<bool>("byShortcut");
    QTest::newRow("from the menu") << false;
    QTest::newRow("by Ctrl+R") << true;
}

void PlanWindowTest::opens() {
    QFETCH(bool, byShortcut);
    PlanDriver ui;
    ui.main().click("Button1");
    QWidget* plan = byShortcut ? ui.openByShortcut() : ui.openFromMenu();
    QVERIFY(plan);
    QVERIFY(QTest::qWaitForWindowExposed(plan));
    QVERIFY(plan->isWindow());
    QVERIFY(!plan->isModal());
    QCOMPARE(plan->windowTitle(), "レースプラン");
    // beside the main window where the screen has room (at its side, else over it: on screen)
    const QRect room = plan->screen()->availableGeometry();
    if (ui.main().form().frameGeometry().right() + 8 + plan->frameGeometry().width() <= room.right()) {
        QVERIFY(plan->x() > ui.main().form().x() + ui.main().form().width() - 1);
    } else {
        QVERIFY(room.contains(plan->frameGeometry()));
    }
    // the defaults: gun 9:00, by 5 km, even
    QCOMPARE(ui.control<QTimeEdit>("gunTime")->time(), QTime(9, 0));
    QCOMPARE(ui.control<QDoubleSpinBox>("strategy")->value(), 0.0);
    QCOMPARE(ui.column("号砲から").constLast(), "03:30:58");  // the main window's goal
    // a second opening shows the same window
    QVERIFY(byShortcut ? ui.openFromMenu() == plan : ui.openByShortcut() == plan);
    QCOMPARE(ui.main().form().findChildren<QWidget*>("PlanWindow").size(), 1);
}

void PlanWindowTest::gunTimeAndCutoffMakeALateRow() {
    PlanDriver ui;
    ui.main().click("Button1");  // marathon at 5:00 a km
    QVERIFY(ui.openFromMenu());
    ui.typeNumber("cutoffKm", "30");
    ui.typeTime("cutoffCloses", "11:20:00");
    ui.click("addCutoff");
    QCOMPARE(Items(ui.control<QListWidget>("cutoffList")), QStringList{"30km 11:20:00"});
    // 30 km is 2:30:00 from the gun: 11:30 at a 9:00 gun, too late
    const int row = ui.column("地点").indexOf("30km");
    QVERIFY(row >= 0);
    QCOMPARE(ui.column("判定").at(row), "関門アウト");
    QCOMPARE(ui.column("余裕").at(row), "-0:10:00");
    QCOMPARE(ui.control<QTableView>("planTable")->model()->index(row, 0).data(Qt::ForegroundRole).isValid(), true);
    auto* summary = ui.control<QLabel>("planSummary");
    QVERIFY2(summary->text().endsWith("\n間に合わない関門: 1 か所 (最初は 30km、00:10:00 遅れ)"), qPrintable(summary->text()));
    ui.typeNumber("cutoffKm", "40");
    ui.typeTime("cutoffCloses", "12:00:00");
    ui.click("addCutoff");
    QVERIFY2(summary->text().endsWith("\n間に合わない関門: 2 か所 (最初は 30km、00:10:00 遅れ)"), qPrintable(summary->text()));

    ui.typeTime("gunTime", "08:45:00");
    // the first missed is now the later one
    QVERIFY2(summary->text().endsWith("\n間に合わない関門: 1 か所 (最初は 40km、00:05:00 遅れ)"), qPrintable(summary->text()));
    QCOMPARE(ui.column("判定").at(row), "");
    QCOMPARE(ui.column("余裕").at(row), "+0:05:00");
    QCOMPARE(ui.column("時刻").constLast(), "12:15:58");
    ui.typeTime("gunTime", "08:30:00");
    QVERIFY2(!summary->text().contains("間に合わない"), qPrintable(summary->text()));
}

void PlanWindowTest::followsTheMainWindow() {
    PlanDriver ui;
    BoxCloser boxes;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    ui.backToMain();
    ui.main().typeTime("dtpTime", "03:00:00");
    ui.main().click("Button2");  // ≪
    QCOMPARE(ui.column("号砲から").constLast(), "03:00:00");
    const QStringList before = ui.table();

    ui.main().pickPreset(0);
    ui.main().typeDistance("-5");
    ui.main().click("Button1");  // refused
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(ui.table(), before);
}

void PlanWindowTest::strategyAddsTheEvenColumn() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    QVERIFY(!ui.table().front().contains("イーブン"));
    ui.typeNumber("strategy", "-2");
    QCOMPARE(ui.control<QDoubleSpinBox>("strategy")->value(), -2.0);
    const QStringList even = ui.column("イーブン");
    QCOMPARE(even.constLast(), "03:30:58");  // the finish does not change
    QCOMPARE(ui.column("号砲から").constLast(), "03:30:58");
    // faster in the second half: behind the even plan at half-way
    const int half = ui.column("地点").indexOf("中間点");
    QVERIFY(ui.column("号砲から").at(half) > even.at(half));
}

// 実績型 ticked: the rows follow real finishers, who fade, so they are ahead of the even
// plan beside them until the finish, which stays; the percentage box rests meanwhile.
void PlanWindowTest::typicalSpreadsAsFinishersDo() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    ui.click("typical");
    QVERIFY(ui.control<QCheckBox>("typical")->isChecked());
    QTRY_VERIFY(ui.table().front().contains("イーブン"));
    QVERIFY(!ui.control<QDoubleSpinBox>("strategy")->isEnabled());
    const QStringList even = ui.column("イーブン");
    const QStringList planned = ui.column("号砲から");
    QCOMPARE(planned.constLast(), "03:30:58");
    QCOMPARE(even.constLast(), "03:30:58");
    const int half = ui.column("地点").indexOf("中間点");
    QVERIFY2(planned.at(half) < even.at(half), qPrintable(planned.at(half) + " " + even.at(half)));

    ui.click("typical");
    QTRY_VERIFY(!ui.table().front().contains("イーブン"));
    QVERIFY(ui.control<QDoubleSpinBox>("strategy")->isEnabled());
}

// Aid stations typed in their box and Enter: under 実績型 the plan stops there, a 出発
// column beside the arrival; an item that does not read is said under the plan.
void PlanWindowTest::aidStationsTypedStopThePlan() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    ui.click("typical");
    auto* box = ui.control<QLineEdit>("aidStations");
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, "12.5=2:30,  30=1:00 99x");
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(ui.table().front().contains("出発"));
    const QStringList places = ui.column("地点");
    const int aid = places.indexOf("エイド");
    QVERIFY2(aid > 0, qPrintable(places.join(",")));
    QCOMPARE(ui.column("km").at(aid), "12.5");
    const QStringList arrives = ui.column("号砲から"), departs = ui.column("出発");
    // 2:30 later: the departure from the arrival, seconds apart in the texts
    QCOMPARE(QTime::fromString(departs.at(aid), "HH:mm:ss").msecsSinceStartOfDay() -
                 QTime::fromString(arrives.at(aid), "HH:mm:ss").msecsSinceStartOfDay(),
             150'000);
    QCOMPARE(departs.count(QString()), places.size() - 2);  // only the two stations have one
    QCOMPARE(arrives.constLast(), "03:30:58");
    QVERIFY(ui.control<QLabel>("planSummary")->text().contains("99x"));
}

// The columns are measured again only when a column's longest text changes: after steps
// that change the digits, every cell still fits its column.
void PlanWindowTest::columnsStayFittedAsTheStrategySteps() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    ui.pick("splitEvery", 0);
    auto* strategy = ui.control<QDoubleSpinBox>("strategy");
    auto* table = ui.control<QTableView>("planTable");
    QTest::mouseClick(strategy, Qt::LeftButton);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}) {
        const QStringList before = ui.table();
        QTest::keyClick(strategy, key);
        QTRY_VERIFY(ui.table() != before);
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            QVERIFY2(table->columnWidth(c) >= static_cast<QAbstractItemView*>(table)->sizeHintForColumn(c),
                     qPrintable(QString("%1 at %2 %").arg(c).arg(strategy->value())));
        }
    }
}

void PlanWindowTest::strategyBoxSnapsToThePlannedStep_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byTab");  // editing ends by leaving the box, else by Enter
    QTest::addColumn<double>("shown");
    QTest::newRow("0.3, Enter") << "0.3" << false << 0.5;
    QTest::newRow("-2.3, Tab") << "-2.3" << true << -2.5;
    QTest::newRow("0.2, Tab: even") << "0.2" << true << 0.0;
    QTest::newRow("on a step stays") << "-1.5" << false << -1.5;
}

// The box shows the strategy the plan was made with, not one between the steps.
void PlanWindowTest::strategyBoxSnapsToThePlannedStep() {
    QFETCH(QString, typed);
    QFETCH(bool, byTab);
    QFETCH(double, shown);
    PlanDriver ui;
    ui.main().click("Button1");
    QWidget* plan = ui.openFromMenu();
    QVERIFY(plan);
    // the plan window active, as a click on it makes it, so that Tab moves the focus on
    QTRY_VERIFY((plan->activateWindow(), QApplication::activeWindow() == plan));
    ui.typeNumber("strategy", typed, byTab ? Qt::Key_Tab : Qt::Key_Return);
    QCOMPARE(ui.control<QDoubleSpinBox>("strategy")->value(), shown);
    QCOMPARE(ui.table().front().contains("イーブン"), shown != 0.0);
}

// At the size the window opens with, every column of the widest table (by mile, with
// the even column and a cut-off) is in view, on a screen 1280 pixels wide.
void PlanWindowTest::tableFitsAtTheDefaultSize() {
    PlanDriver ui;
    ui.main().click("Button1");
    QWidget* plan = ui.openFromMenu();
    QVERIFY(plan);
    ui.pick("splitEvery", 2);
    ui.typeNumber("strategy", "-2");
    ui.typeNumber("cutoffKm", "30");
    ui.click("addCutoff");
    QTRY_COMPARE(ui.column("地点").count("関門"), 1);
    auto* table = ui.control<QTableView>("planTable");
    QVERIFY(QTest::qWaitForWindowExposed(plan));
    QCOMPARE(table->model()->columnCount(), 12);
    QTRY_COMPARE(table->horizontalScrollBar()->maximum(), 0);
    // no wider than that: the default width, or the columns with little to spare
    const int spare = table->viewport()->width() - table->horizontalHeader()->length();
    QVERIFY2(plan->width() == 620 || spare < 20, qPrintable(QString::number(spare)));
    QVERIFY2(plan->frameGeometry().right() < 1280, qPrintable(QString::number(plan->frameGeometry().right())));
}

void PlanWindowTest::cutoffBeyondTheDistanceIsRefused() {
    PlanDriver ui;
    BoxCloser boxes;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    ui.typeNumber("cutoffKm", "42.2");
    ui.click("addCutoff");
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().front().text, "この関門はレースの距離 (42.195 km) の外にあります。");
    QCOMPARE(ui.control<QListWidget>("cutoffList")->count(), 0);
}

void PlanWindowTest::pastedLinesKeepTheGoodOnes() {
    PlanDriver ui;
    BoxCloser boxes;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    QDialog* dialog = ui.openPaste("5 9:53\nfive past ten\n\n中間点 11:40\n50km 13:00\n");
    QVERIFY(dialog);
    // the line beyond the race is shown unticked with its reason; Enter adds the others
    auto* table = dialog->findChild<QTableWidget*>("pasteRows");
    QCOMPARE(table->item(4, 4)->text(), "読めない: レースの距離を超えています");
    QCOMPARE(table->item(4, 0)->checkState(), Qt::Unchecked);
    QTest::keyClick(table, Qt::Key_Return);
    QTRY_VERIFY(!ui.pasteDialogOpen());
    QVERIFY(boxes.seen().isEmpty());
    QCOMPARE(Items(ui.control<QListWidget>("cutoffList")), (QStringList{"5km 09:53:00", "中間点 11:40:00"}));
    QCOMPARE(ui.column("関門").at(ui.column("地点").indexOf("中間点")), "11:40:00");
}

// The fuzz input that once crashed the plan: its cut-off line a hair from the start line
// is shown unread with its reason, the good line added, and the window goes on.
void PlanWindowTest::pastedCutoffAHairFromTheStartIsRefused() {
    PlanDriver ui;
    BoxCloser boxes;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    QDialog* dialog = ui.openPaste(QString::fromUtf8(QByteArray::fromBase64(
        "NSA1OjMwCjAwMDAwMDb//////wAAAAowMC4wMDAwMDAwMDAwMDAwMDAwMDUwIOe/jDM6MDAKvYv/773/ADAAAAowMC4w"
        "MDAwMDAxMDAwMDAwMDAwNQAw")));
    QVERIFY(dialog);
    const QStringList status = Column(dialog->findChild<QTableWidget*>("pasteRows"), 4);
    QCOMPARE(status.count("読めない: スタートラインから 10 m 未満です"), 1);
    QCOMPARE(status.count("要確認: 号砲より前の時刻: 翌日としました"), 1);  // 5 5:30
    QTest::mouseClick(dialog->findChild<QPushButton*>("pasteAdd"), Qt::LeftButton);
    QTRY_VERIFY(!ui.pasteDialogOpen());
    QVERIFY(boxes.seen().isEmpty());
    QCOMPARE(Items(ui.control<QListWidget>("cutoffList")), QStringList{"5km 翌05:30:00"});
    QVERIFY(ui.window()->isVisible());
    QCOMPARE(ui.column("必要ペース").constFirst(), "246:00");  // 5 km by 翌05:30 after a 09:00 gun
    QVERIFY(!ui.table().join('\n').contains("—"));

    // typed in, the same place is refused with a message
    ui.typeNumber("cutoffKm", "0.005");
    ui.click("addCutoff");
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().back().text, "この関門はスタートラインから 10 m 未満です。関門は 10 m 以上先にしてください。");
    QCOMPARE(Items(ui.control<QListWidget>("cutoffList")), QStringList{"5km 翌05:30:00"});
}

// A goal at the start loss leaves no time to run: the main window shows what it always
// has, and the plan window says in its own summary line that there is no plan.
void PlanWindowTest::noTimeToRunIsSaidInTheWindow() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    QVERIFY(ui.table().size() > 1);
    ui.backToMain();
    ui.main().typeTime("dtpTime", "00:05:00");
    ui.main().typeTime("dtLos", "00:05:00");
    ui.main().click("Button2");
    QTRY_COMPARE(ui.control<QLabel>("planSummary")->text(),
                 "ゴールタイムがスタートロス以下のため、レースプランを作れません。");
    QCOMPARE(ui.table().size(), 1);  // the headings alone
    for (const char* button : {"saveCsv", "printBand", "savePdf"}) QVERIFY(!ui.control(button)->isEnabled());

    // a goal past the loss plans again
    ui.backToMain();
    ui.main().typeTime("dtpTime", "03:30:58");
    ui.main().click("Button2");
    QTRY_VERIFY(ui.table().size() > 1);
    QVERIFY(ui.control("saveCsv")->isEnabled());
}

void PlanWindowTest::pasteIsConfirmedRowByRow() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    QDialog* dialog = ui.openPaste(
        "【関門】\n10km 10:10\n20km地点 11時20分\n30km 2:20\n50km 13:00\n※ 天候により変更します\n");
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), "貼り付けた関門の確認");
    QCOMPARE(dialog->findChild<QLabel*>("pasteRace")->text(), "号砲 09:00:00 ・ レースの距離 42.195 km として読みました。");
    auto* table = dialog->findChild<QTableWidget*>("pasteRows");
    QCOMPARE(table->accessibleName(), "貼り付けた行と読み方");
    QCOMPARE(Column(table, 1), (QStringList{"", "10km", "20km", "30km", "", ""}));
    QCOMPARE(Column(table, 2), (QStringList{"", "10:10:00", "11:20:00", "翌02:20:00", "", ""}));
    QCOMPARE(Column(table, 4), (QStringList{"—", "読めた", "読めた", "要確認: 号砲より前の時刻: 翌日としました",
                                            "読めない: レースの距離を超えています", "—"}));
    // read and checked rows ticked, the unread one not, the heading and the note not tickable
    QCOMPARE(table->item(3, 0)->checkState(), Qt::Checked);
    QCOMPARE(table->item(4, 0)->checkState(), Qt::Unchecked);
    QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsUserCheckable));
    // every control the keyboard reaches has a name for a screen reader
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisible() || control->parentWidget() == table) continue;
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }

    // 20 km unticked with the space bar, the guessed 2:20 corrected to 12:30 with F2
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(2, 1)).center());
    QTest::keyClick(table, Qt::Key_Left);
    QCOMPARE(table->currentItem(), table->item(2, 0));
    QTest::keyClick(table, Qt::Key_Space);
    QCOMPARE(table->item(2, 0)->checkState(), Qt::Unchecked);
    QVERIFY(TypeInCell(table, 3, 2, "12:30:00"));
    QTRY_COMPARE(table->item(3, 2)->text(), "12:30:00");  // the editor commits once back in the event loop

    QTest::mouseClick(dialog->findChild<QPushButton*>("pasteAdd"), Qt::LeftButton);
    QTRY_VERIFY(!ui.pasteDialogOpen());
    QCOMPARE(Items(ui.control<QListWidget>("cutoffList")), (QStringList{"10km 10:10:00", "30km 12:30:00"}));
    QStringList closes = ui.column("関門");
    closes.removeAll("");
    QCOMPARE(closes, (QStringList{"10:10:00", "12:30:00"}));
}

// A table with a column of times for each start wave: the runner picks the wave, corrects
// a time (the row is read again), unticks a row, and the plan holds exactly the rest.
void PlanWindowTest::pastedTableWithTimeColumnsAndCorrections() {
    PlanDriver ui;
    BoxCloser boxes;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    QDialog* dialog = ui.openPaste(
        "地点\t距離\tAスタート\tBスタート\n"
        "第1関門\t10km\t10:20\t10:30\n"
        "第2関門\t20km\t11:40\t11:50\n"
        "第3関門\t30km\t13:00\t13:10\n"
        "第4関門\t40km\n");
    QVERIFY(dialog);
    auto* table = dialog->findChild<QTableWidget*>("pasteRows");
    auto* column = dialog->findChild<QComboBox*>("pasteColumn");
    QVERIFY(column->isVisible());
    QVERIFY(!dialog->findChild<QComboBox*>("pasteStartDay")->isVisible());  // no day words
    QCOMPARE(column->currentText(), "Bスタート");  // the rightmost, to be checked
    QCOMPARE(Column(table, 2), (QStringList{"", "10:30:00", "11:50:00", "13:10:00", ""}));
    QCOMPARE(table->item(1, 4)->text(), "要確認: 時刻の列が複数あります: 右端の列をとりました");
    // the row with a distance and no time keeps its distance, only the time to give
    QCOMPARE(table->item(4, 1)->text(), "40km");
    QCOMPARE(table->item(4, 0)->checkState(), Qt::Unchecked);

    PickByKeys(column, 0);  // the A wave
    QTRY_COMPARE(Column(table, 2), (QStringList{"", "10:20:00", "11:40:00", "13:00:00", ""}));
    QCOMPARE(table->item(1, 4)->text(), "読めた");
    // the pasted line comes last, whole in its tooltip
    QCOMPARE(table->item(1, 5)->toolTip(), "第1関門\t10km\t10:20\t10:30");

    QVERIFY(TypeInCell(table, 2, 2, "11:45:00"));
    QTRY_COMPARE(table->item(2, 4)->text(), "訂正済み");
    QVERIFY(TypeInCell(table, 4, 2, "14:10:00"));
    QTRY_COMPARE(table->item(4, 4)->text(), "訂正済み");
    QCOMPARE(table->item(4, 0)->checkState(), Qt::Checked);
    // 30 km unticked with the space bar from its time cell
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(3, 2)).center());
    QTest::keyClick(table, Qt::Key_Space);
    QCOMPARE(table->item(3, 0)->checkState(), Qt::Unchecked);

    QTest::mouseClick(dialog->findChild<QPushButton*>("pasteAdd"), Qt::LeftButton);
    QTRY_VERIFY(!ui.pasteDialogOpen());
    QVERIFY(boxes.seen().isEmpty());
    QCOMPARE(Items(ui.control<QListWidget>("cutoffList")), (QStringList{"10km 10:20:00", "20km 11:45:00", "40km 14:10:00"}));
    QStringList closes = ui.column("関門");
    closes.removeAll("");
    QCOMPARE(closes, (QStringList{"10:20:00", "11:45:00", "14:10:00"}));
}

// A guide's header words name its time columns, its place names reach the plan's rows
// (a corrected time keeps its place's name), and the pasted line keeps room beside a
// long reason.
void PlanWindowTest::pastedNamesAndHeaderWordsReachThePlan() {
    PlanDriver ui;
    BoxCloser boxes;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    QDialog* dialog = ui.openPaste(
        "\t関門名\t距離\t閉鎖時刻\t通過時刻\n"
        "\t県庁前交差点\t5.2km\t10:00\t10:10\n"
        "\tみどり橋\t12.5km\t11:20\t11:30\n"
        "\t港大橋東詰\t30km\t2:40\t2:50\n"
        "\t峠\t35km\t4日目 2:40\t4日目 2:50\n");
    QVERIFY(dialog);
    auto* table = dialog->findChild<QTableWidget*>("pasteRows");
    auto* column = dialog->findChild<QComboBox*>("pasteColumn");
    QStringList columns;
    for (int i = 0; i < column->count(); ++i) columns << column->itemText(i);
    QCOMPARE(columns, (QStringList{"閉鎖時刻", "通過時刻"}));
    PickByKeys(column, 0);
    QTRY_COMPARE(Column(table, 2), (QStringList{"", "10:00:00", "11:20:00", "翌02:40:00", "4日目 02:40:00"}));
    // a later day's time, shown as the cut-off's line marks it, reads back as that day when
    // its place is corrected
    QVERIFY(TypeInCell(table, 4, 1, "36km"));
    QTRY_COMPARE(table->item(4, 4)->text(), "訂正済み");
    // the line is shown up to its time beside the reason, cut only after it
    const int room = table->fontMetrics().horizontalAdvance(QStringLiteral("  県庁前交差点  5.2km  10:00  10:10"));
    QVERIFY2(table->columnWidth(5) >= room, qPrintable(QString::number(table->columnWidth(5))));
    QVERIFY(table->item(3, 4)->text().startsWith("要確認"));
    QCOMPARE(table->item(3, 4)->toolTip(), table->item(3, 4)->text());

    QVERIFY(TypeInCell(table, 2, 2, "11:25:00"));
    QTRY_COMPARE(table->item(2, 4)->text(), "訂正済み");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(3, 1)).center());
    QTest::keyClick(table, Qt::Key_Space);  // the guessed night row left out
    QTest::mouseClick(dialog->findChild<QPushButton*>("pasteAdd"), Qt::LeftButton);
    QTRY_VERIFY(!ui.pasteDialogOpen());
    QVERIFY(boxes.seen().isEmpty());
    const QStringList places = ui.column("地点");
    QVERIFY2(places.contains("県庁前交差点") && places.contains("みどり橋"), qPrintable(places.join(" | ")));
    QCOMPARE(ui.column("関門").value(places.indexOf("みどり橋")), "11:25:00");
    QCOMPARE(Items(ui.control<QListWidget>("cutoffList")).constLast(), "36km 4日目 02:40:00 峠");
    // the name comes back into the cut-off's inputs, and stays when the cut-off is edited
    auto* list = ui.control<QListWidget>("cutoffList");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(list->item(0)->text(), "5.2km 10:00:00 県庁前交差点");
    QCOMPARE(ui.control<QLineEdit>("cutoffName")->text(), "県庁前交差点");
    ui.click("editCutoff");
    QVERIFY(ui.column("地点").contains("県庁前交差点"));
}

// A news-style guide that gives the finish twice: both rows marked, the first ticked;
// ticking both is refused, and a pasted place the list holds replaces it with a word.
void PlanWindowTest::twoTimesForOnePlaceAreTheRunnersToSettle() {
    PlanDriver ui;
    BoxCloser boxes;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    ui.pasteCutoffs("ゴール 15:30\n");
    QDialog* dialog = ui.openPaste("ゴールは制限時間の12時15分に閉鎖します。\nゴール 21:15\n");
    QVERIFY(dialog);
    auto* table = dialog->findChild<QTableWidget*>("pasteRows");
    QCOMPARE(Column(table, 4), (QStringList{"要確認: 同じ地点に別の時刻があります", "要確認: 同じ地点に別の時刻があります"}));
    QCOMPARE(table->item(0, 0)->checkState(), Qt::Checked);
    QCOMPARE(table->item(1, 0)->checkState(), Qt::Unchecked);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(1, 1)).center());
    QTest::keyClick(table, Qt::Key_Space);
    QTest::mouseClick(dialog->findChild<QPushButton*>("pasteAdd"), Qt::LeftButton);
    QTRY_COMPARE(boxes.seen().size(), 1);
    QVERIFY(boxes.seen().front().text.startsWith("同じ地点の関門が二つチェックされています。"));
    QVERIFY(ui.pasteDialogOpen());
    QTest::keyClick(table, Qt::Key_Space);  // 21:15 unticked again
    QTest::mouseClick(dialog->findChild<QPushButton*>("pasteAdd"), Qt::LeftButton);
    QTRY_VERIFY(!ui.pasteDialogOpen());
    QTRY_COMPARE(boxes.seen().size(), 2);
    QCOMPARE(boxes.seen().back().text, "同じ地点の関門を置き換えました。\nゴール 15:30:00 → ゴール 12:15:00");
    QCOMPARE(Items(ui.control<QListWidget>("cutoffList")), QStringList{"ゴール 12:15:00"});
}

void PlanWindowTest::bareTimesCanBeSpansFromTheGun() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    QDialog* dialog = ui.openPaste("30km 2:20\n");
    QVERIFY(dialog);
    auto* table = dialog->findChild<QTableWidget*>("pasteRows");
    QTest::mouseClick(dialog->findChild<QRadioButton*>("bareElapsed"), Qt::LeftButton);
    QCOMPARE(table->item(0, 2)->text(), "11:20:00");
    QCOMPARE(table->item(0, 3)->text(), "経過時間");
    QCOMPARE(table->item(0, 4)->text(), "読めた");
    // Escape adds nothing
    QTest::keyClick(table, Qt::Key_Escape);
    QTRY_VERIFY(!ui.pasteDialogOpen());
    QVERIFY(Items(ui.control<QListWidget>("cutoffList")).isEmpty());
}

void PlanWindowTest::aCorrectionThatCannotBeReadIsNamed() {
    PlanDriver ui;
    BoxCloser boxes;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    QDialog* dialog = ui.openPaste("30km 12:00\n");
    QVERIFY(dialog);
    auto* table = dialog->findChild<QTableWidget*>("pasteRows");
    QVERIFY(TypeInCell(table, 0, 1, "60km"));  // beyond the marathon
    QTRY_COMPARE(table->item(0, 1)->text(), "60km");
    QCOMPARE(table->item(0, 4)->text(), "読めない: レースの距離を超えています");  // read again at once
    QTest::mouseClick(dialog->findChild<QPushButton*>("pasteAdd"), Qt::LeftButton);
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().front().text, "次の行は関門にできません。場所と時刻 (例: 18.2km 11:20:00、中間点 翌01:00:00) "
                                        "を直すか、チェックを外してください。\n30km 12:00 → 60km 12:00:00");
    // nothing was added and the dialog stays for the correction
    QVERIFY(ui.pasteDialogOpen());
    QVERIFY(Items(ui.control<QListWidget>("cutoffList")).isEmpty());
    QTest::keyClick(table, Qt::Key_Escape);
    QTRY_VERIFY(!ui.pasteDialogOpen());
}

void PlanWindowTest::cutoffIsEditedAndRemoved() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    ui.pick("cutoffPlace", 2);  // ゴール
    QVERIFY(!ui.control("cutoffKm")->isEnabled());
    ui.typeTime("cutoffCloses", "03:00:00");  // before the gun: the next day
    ui.click("addCutoff");
    auto* list = ui.control<QListWidget>("cutoffList");
    // the list marks the day as the table does, though it was typed without 翌
    QCOMPARE(Items(list), QStringList{"ゴール 翌03:00:00"});
    QCOMPARE(ui.column("関門").constLast(), "翌03:00:00");
    ui.typeTime("gunTime", "02:00:00");  // a gun before it: the same day, in both
    QCOMPARE(Items(list), QStringList{"ゴール 03:00:00"});
    QCOMPARE(ui.column("関門").constLast(), "03:00:00");
    ui.typeTime("gunTime", "09:00:00");

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ui.typeTime("cutoffCloses", "13:00:00");
    ui.pick("cutoffDay", 1);  // 翌
    ui.click("editCutoff");
    QCOMPARE(Items(list), QStringList{"ゴール 翌13:00:00"});
    QCOMPARE(ui.column("関門").constLast(), "翌13:00:00");
    // the picked one comes back into the inputs with its day, and keeps it when edited
    ui.pick("cutoffDay", 2);  // 翌々
    ui.click("editCutoff");
    QCOMPARE(Items(list), QStringList{"ゴール 翌々13:00:00"});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(ui.control<QComboBox>("cutoffDay")->currentText(), "翌々");

    // a typed name goes with the cut-off, blanks around it dropped
    auto* name = ui.control<QLineEdit>("cutoffName");
    name->setFocus();
    QTest::keyClicks(name, "  Goal Arch ");
    ui.click("editCutoff");
    QCOMPARE(Items(list), QStringList{"ゴール 翌々13:00:00 Goal Arch"});
    QCOMPARE(ui.column("地点").constLast(), "ゴール Goal Arch");

    ui.click("removeCutoff");
    QCOMPARE(list->count(), 0);
    QCOMPARE(ui.column("関門").constLast(), "");
}

void PlanWindowTest::rowsAreReadWithTheirVerdict() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    ui.pasteCutoffs("10 9:40");
    const QAbstractItemModel* model = ui.control<QTableView>("planTable")->model();
    const int row = ui.column("地点").indexOf("10km");
    QStringList said;
    for (int c = 0; c < model->columnCount(); ++c) said << model->index(row, c).data(Qt::AccessibleTextRole).toString();
    QVERIFY2(said.contains("判定 関門アウト"), qPrintable(said.join(" | ")));
    QVERIFY(said.contains("地点 10km"));
    for (QWidget* control : ui.window()->findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus || control->parentWidget() != ui.window()) continue;
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
}

// The hours at the chart's time axis are drawn in the text's colour, not the grid's pale one.
void PlanWindowTest::chartHourLabelsAreInk() {
    PlanDriver ui;
    ui.main().click("Button1");  // a marathon: 3:30 from the gun, an hour mark a line
    QVERIFY(ui.openFromMenu());
    QWidget* chart = ui.control("planChart");
    const QImage image = chart->grab().toImage();
    const QFontMetrics metrics(chart->font());
    // the labels' column, below the axis' name and above the distance's line
    const int left = metrics.horizontalAdvance("88時間");
    int darkest = 255;
    for (int x = 0; x < left * image.devicePixelRatio(); ++x) {
        for (int y = int((metrics.height() + 6) * image.devicePixelRatio());
             y < image.height() - (metrics.height() + 8) * image.devicePixelRatio(); ++y) {
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
        }
    }
    QVERIFY2(darkest < qGray(chart->palette().color(QPalette::Mid).rgb()) - 40, qPrintable(QString::number(darkest)));
}

// Tab from the gun goes through every control that takes it, in the order a runner fills
// the window, the table once and the buttons under it, and comes back to the gun;
// Shift+Tab walks the same way back.
void PlanWindowTest::tabWalksTheWindowInOrder() {
    PlanDriver ui;
    ui.main().click("Button1");
    QWidget* window = ui.openByShortcut();
    QVERIFY(window);
    QWidget* gun = ui.control("gunTime");
    gun->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), gun);
    const auto walk = [&](Qt::KeyboardModifiers modifiers) {
        QStringList seen{QApplication::focusWidget()->objectName()};
        for (int press = 0; press < 40; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            if (QApplication::focusWidget() == gun) return seen;
            seen << QApplication::focusWidget()->objectName();
        }
        return seen << "(never back to the gun)";
    };
    // from the gun round the window and back: the race's own boxes come first, before it
    QStringList order = {"gunTime",     "planDated",     "planDate",   "splitEvery", "strategy",  "typical", "bandNumber",
                         "openCourse",  "dropCourse",    "loadResults", "resultsStrategy", "aidStations", "cutoffList",
                         "cutoffPlace", "cutoffKm",      "cutoffCloses", "cutoffDay", "cutoffName",    "addCutoff",
                         "editCutoff",  "removeCutoff",  "pasteCutoffs", "planTable", "saveCsv",     "printBand",
                         "savePdf",     "planDistance",  "planGoal",   "planPace",   "planLoss"};
    // the controls that take no focus yet (a course to drop, a cut-off to edit) are passed over
    order.removeIf([&](const QString& name) { return !ui.control(name.toLatin1())->isEnabled(); });
    QCOMPARE(walk(Qt::NoModifier), order);
    QStringList back = order.mid(1);
    std::reverse(back.begin(), back.end());
    QCOMPARE(walk(Qt::ShiftModifier), QStringList{"gunTime"} + back);
}

void PlanWindowTest::menuOpensByKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Alt+R") << int(Qt::Key_R) << int(Qt::AltModifier);
    QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier);
}

// The menu レース opens from the keyboard wherever the focus is, and its first entry is
// then one Enter away (新しいレース, the menu's first entry).
void PlanWindowTest::menuOpensByKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openByShortcut());
    auto* menu = ui.control<QMenu>("raceMenu");
    for (const char* focus : {"gunTime", "planTable", "saveCsv"}) {
        QWidget* at = ui.control(focus);
        at->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), at);
        QTest::keyClick(at, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY2(menu->isVisible(), focus);
        if (!menu->activeAction()) QTest::keyClick(menu, Qt::Key_Down);
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->objectName(), "NewRace1");
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // out of the menu bar too
    }
}

void PlanWindowTest::cleanup() {
    // no window, menu or box left over for the next case
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
}

QTEST_MAIN(PlanWindowTest)
#include "plan_window_test.moc"
