// The plan window's past results driven as a runner does: 結果を読み込む..., a results
// table pasted into the dialog, how each column was read shown before 使う, the plan made
// from the finishers near the goal, a table that cannot be read refused in the dialog with
// its line, and 過去の結果 turned off again.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "tests/ui/plan_driver.h"

namespace {

// A 2023 results page as copied: title, then 順位, 氏名, 中間 and ゴール parted by tabs;
// 61 finishers from 3:00:00 to 4:00:00, a hundred seconds apart, each through half-way at
// exactly 47 % of the finish.
QString Pasted() {
    QString text = "第3回 湖畔マラソン 2023年\n順位\t氏名\t中間\tゴール\n";
    const auto clock = [](int s) { return QString::asprintf("%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60); };
    for (int i = 0; i <= 36; ++i) {
        const int finish = 10800 + i * 100;
        text += QString("%1\t山田 %2\t%3\t%4\n").arg(i + 1).arg(i).arg(clock(finish * 47 / 100), clock(finish));
    }
    return text;
}

QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

}  // namespace

class PlanResultsTest : public QObject {
    Q_OBJECT

private slots:
    void pastedResultsPlanTheGoal();
    void aTableThatCannotBeReadChangesNothing();
    void aShiftJisFileIsOpenedThroughItsDialog();
    void aHeaderNamesACutoffsPlace();
    void cleanup();

private:
    // Clicks 結果を読み込む... and waits for the dialog to be shown and active.
    QDialog* openDialog(PlanDriver& ui);
};

QDialog* PlanResultsTest::openDialog(PlanDriver& ui) {
    ui.click("loadResults");
    QDialog* dialog = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        dialog = ui.window()->findChild<QDialog*>("ResultsDialog");
        return dialog && dialog->isVisible();
    });
    return shown && QTest::qWaitForWindowActive(dialog) ? dialog : nullptr;
}

void PlanResultsTest::pastedResultsPlanTheGoal() {
    PlanDriver ui;
    ui.main().click("Button1");  // 42.195 km at 5:00/km: 3:30:58
    QVERIFY(ui.openFromMenu());
    QCOMPARE(ui.control<QLabel>("resultsLine")->text(), "過去の結果: なし");
    QVERIFY(!ui.control<QCheckBox>("resultsStrategy")->isEnabled());

    QDialog* dialog = openDialog(ui);
    QVERIFY(dialog);
    auto* use = dialog->findChild<QPushButton*>("resultsUse");
    QVERIFY(!use->isEnabled());  // nothing read yet
    QGuiApplication::clipboard()->setText(Pasted());
    QTest::mouseClick(dialog->findChild<QPushButton*>("resultsPaste"), Qt::LeftButton);
    const QStringList expected = {
        "文字コード: UTF-8",      "見出し: 2行目",         "列 1「順位」: 読まない",
        "列 2「氏名」: 読まない", "列 3「中間」: 分割点 中間", "列 4「ゴール」: ゴール",
        "年: 2023",               "読んだ行: 37",
    };
    QTRY_COMPARE(Items(dialog->findChild<QListWidget*>("resultsAccount")), expected);
    QCOMPARE(dialog->findChild<QLabel*>("resultsSource")->text(), "貼り付けた表");
    QVERIFY(use->isEnabled());
    QTest::mouseClick(use, Qt::LeftButton);
    QTRY_VERIFY(!ui.window()->findChild<QDialog*>("ResultsDialog"));

    auto* strategy = ui.control<QCheckBox>("resultsStrategy");
    QVERIFY(strategy->isChecked());
    QVERIFY2(ui.control<QLabel>("resultsLine")->text().startsWith("2023年の結果 "),
             qPrintable(ui.control<QLabel>("resultsLine")->text()));
    // half-way at 47 % of 3:30:58, the finish the goal, the even plan beside it
    const int half = ui.column("地点").indexOf("中間点");
    QCOMPARE(ui.column("号砲から").at(half), "01:39:09");
    QCOMPARE(ui.column("号砲から").constLast(), "03:30:58");
    QCOMPARE(ui.column("イーブン").at(half), "01:45:29");
    // no name of the results is anywhere in the window
    for (const QLabel* label : ui.window()->findChildren<QLabel*>()) QVERIFY(!label->text().contains("山田"));

    // turned off, the plan is the strategy's again
    QTest::mouseClick(strategy, Qt::LeftButton);
    QTRY_COMPARE(ui.column("号砲から").at(half), "01:45:29");
    QCOMPARE(ui.control<QLabel>("resultsLine")->text(), "過去の結果: 使っていません");
}

void PlanResultsTest::aTableThatCannotBeReadChangesNothing() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    const QStringList before = ui.table();
    QDialog* dialog = openDialog(ui);
    QVERIFY(dialog);
    QGuiApplication::clipboard()->setText("中間\tゴール\n0:42:00\t1:25:00:00:00\n");
    QTest::mouseClick(dialog->findChild<QPushButton*>("resultsPaste"), Qt::LeftButton);
    QTRY_COMPARE(Items(dialog->findChild<QListWidget*>("resultsAccount")),
                 QStringList{"使える行がありません: 2行目は時間として読めない"});
    QVERIFY(!dialog->findChild<QPushButton*>("resultsUse")->isEnabled());
    QTest::mouseClick(dialog->findChild<QPushButton*>("resultsCancel"), Qt::LeftButton);
    QTRY_VERIFY(!ui.window()->findChild<QDialog*>("ResultsDialog"));
    QCOMPARE(ui.table(), before);
    QCOMPARE(ui.control<QLabel>("resultsLine")->text(), "過去の結果: なし");
    QVERIFY(!ui.control<QCheckBox>("resultsStrategy")->isEnabled());
}

void PlanResultsTest::aShiftJisFileIsOpenedThroughItsDialog() {
    // 中間,ゴール in code page 932, then 40 finishers from 3:10:00, each at half-way at 48 %
    QByteArray bytes("\x92\x86\x8A\xD4,\x83\x53\x81\x5B\x83\x8B\r\n");
    for (int i = 0; i < 40; ++i) {
        const int finish = 11400 + i * 50;
        bytes += QByteArray::number(finish * 48 / 100) + ',' + QByteArray::number(finish) + "\r\n";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("kohan-2019.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    QDialog* dialog = openDialog(ui);
    QVERIFY(dialog);
    ui.fileThrough("resultsFile", path);
    auto* account = dialog->findChild<QListWidget*>("resultsAccount");
    QTRY_VERIFY(account->count() > 0);
    QCOMPARE(account->item(0)->text(), "文字コード: Shift-JIS");
    QCOMPARE(dialog->findChild<QLabel*>("resultsSource")->text(), "kohan-2019.csv");
    QTest::mouseClick(dialog->findChild<QPushButton*>("resultsUse"), Qt::LeftButton);
    QTRY_VERIFY(ui.control<QLabel>("resultsLine")->text().startsWith("2019年の結果 "));
}

// A split column named after one of the plan's cut-offs reads at that cut-off's distance.
void PlanResultsTest::aHeaderNamesACutoffsPlace() {
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    ui.pasteCutoffs("距離\t地点\t閉鎖時刻\n30km\t県庁前\t11:00\n");
    QDialog* dialog = openDialog(ui);
    QVERIFY(dialog);
    QGuiApplication::clipboard()->setText(Pasted().replace("\t中間\t", "\t県庁前\t"));
    QTest::mouseClick(dialog->findChild<QPushButton*>("resultsPaste"), Qt::LeftButton);
    QTRY_VERIFY(Items(dialog->findChild<QListWidget*>("resultsAccount")).contains("列 3「県庁前」: 分割点 30 km"));
    QVERIFY(dialog->findChild<QPushButton*>("resultsUse")->isEnabled());
    QTest::mouseClick(dialog->findChild<QPushButton*>("resultsCancel"), Qt::LeftButton);
    QTRY_VERIFY(!ui.window()->findChild<QDialog*>("ResultsDialog"));
}

void PlanResultsTest::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
}

QTEST_MAIN(PlanResultsTest)
#include "plan_results_test.moc"
