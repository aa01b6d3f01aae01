// What the race plan window gives out: the rows copied with Ctrl+C, the CSV file,
// the PDF pace band and the print preview; and its settings between runs.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QProcess>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <unistd.h>

#include "tests/ui/plan_driver.h"

namespace {

// An unopenable file gives the text "(missing)" rather than empty bytes, so a comparison fails
// with a readable value and cannot pass for an empty file.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A failed QVERIFY returns from this helper alone: the case is marked failed, but its next lines
// still run. The bytes are flushed when file goes out of scope, so they can be read as soon as the
// call returns.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The output of a poppler tool on a file.
QString Poppler(const QString& tool, const QStringList& arguments) {
    QProcess run;
    run.start(tool, arguments);
    // The wait also ends with false when the tool cannot be started. The failure text takes the
    // place of the output, so the caller's contains() check fails and prints which tool it was.
    if (!run.waitForFinished(30000) || run.exitCode() != 0) return "(" + tool + " failed)";
    return QString::fromUtf8(run.readAllStandardOutput());
}

// 10 km at 5:00 a km, by 5 km, gun 9:00: the half-way cut-off at 9:20 missed, one at
// 7.5 km at 9:40 made
const QString k10Km =
    "地点\tkm\t号砲から\t区間\t区間ペース\t必要ペース\t時刻\t関門\t余裕\t判定\n"
    "中間点\t5\t00:25:00\t00:25:00\t5:00\t4:00\t09:25:00\t09:20:00\t-0:05:00\t関門アウト\n"
    "関門\t7.5\t00:37:30\t00:12:30\t5:00\t5:20\t09:37:30\t09:40:00\t+0:02:30\t\n"
    "ゴール\t10\t00:50:00\t00:12:30\t5:00\t\t09:50:00\t\t\t\n";

}  // namespace

// Qt Test runs each private slot as a case, once for each row of the slot with the same name plus
// _data, and cleanup() after each run. Cases share no driver: each makes its own PlanDriver, and
// so gets a fresh settings folder unless it names one.
class PlanOutput : public QObject {
    Q_OBJECT

private slots:
    void copiesRows_data();
    void copiesRows();
    void savesCsv();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void savesThePaceBand_data();
    void savesThePaceBand();
    void printOpensAPreview();
    void fileDialogSpeaksJapanese();
    void settingsComeBack();
    void garbledSettingsGiveTheDefaults_data();
    void garbledSettingsGiveTheDefaults();
    void cleanup();

private:
    // 10 km at 5:00 a km with two cut-offs, its plan window open
    static void open10Km(PlanDriver& ui);
};

// The calculation has to come before the plan is opened, since the menu entry is disabled until
// there is one. A failed check here leaves only this helper, not the case that called it.
void PlanOutput::open10Km(PlanDriver& ui) {
    ui.main().pickPreset(1);
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    ui.pasteCutoffs("中間点 9:20\n7.5 9:40");
}

void PlanOutput::copiesRows_data() {
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("copied");
    const QStringList lines = k10Km.split('\n');
    QTest::newRow("nothing selected: all rows") << QList<int>{} << k10Km;
    QTest::newRow("one row") << QList<int>{1} << lines[0] + "\n" + lines[2] + "\n";
    // Rows 2 and 0 are clicked in that order, yet the copy is expected in table order: headings,
    // row 0, row 2.
    QTest::newRow("two rows picked from the bottom up") << QList<int>{2, 0}
                                                        << lines[0] + "\n" + lines[1] + "\n" + lines[3] + "\n";
}

void PlanOutput::copiesRows() {
    QFETCH(QList<int>, selected);
    QFETCH(QString, copied);
    PlanDriver ui;
    open10Km(ui);
    auto* table = ui.control<QTableView>("planTable");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(1, table->viewport()->height() - 2));  // below the rows
    // Ctrl+click toggles a row and keeps the others selected, so a row listed twice would end up
    // unselected. The size check below catches a click that missed.
    for (int row : selected) {
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    }
    QCOMPARE(table->selectionModel()->selectedRows().size(), selected.size());
    // Emptied first, so that text left from an earlier copy cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void PlanOutput::savesCsv() {
    PlanDriver ui;
    open10Km(ui);
    QTemporaryDir folder;
    const QString path = folder.filePath("plan.csv");
    ui.fileThrough("saveCsv", path);
    QString csv = k10Km;
    // Swapping tabs for commas is enough because no cell of this plan holds a comma or a quote.
    // The file is also expected to start with the UTF-8 byte order mark.
    csv.replace('\t', ',');
    QCOMPARE(Read(path), "\xEF\xBB\xBF" + csv.toUtf8());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"plan.csv"});  // no temporary left beside it
}

void PlanOutput::failedSaveKeepsTheOldFile_data() {
    QTest::addColumn<QString>("target");  // relative to a fresh folder holding the old file
    QTest::addColumn<QString>("old");     // the old file there
    QTest::addColumn<bool>("readOnly");   // the folder cannot be written to
    QTest::newRow("read-only folder") << "plan.csv" << "plan.csv" << true;
    // Here the parent of the target is an ordinary file, so nothing can be created under it,
    // whatever the user's rights.
    QTest::newRow("a file where the folder should be") << "old.csv/plan.csv" << "old.csv" << false;
}

void PlanOutput::failedSaveKeepsTheOldFile() {
    QFETCH(QString, target);
    QFETCH(QString, old);
    QFETCH(bool, readOnly);
    if (readOnly && geteuid() == 0) QSKIP("root writes into a read-only folder");
    PlanDriver ui;
    BoxCloser boxes;
    open10Km(ui);
    QTemporaryDir folder;
    const QByteArray before = "地点,km\nthe old plan\n";
    Write(folder.filePath(old), before);
    // Without the write right no file can be created or renamed in the folder, while the execute
    // right keeps the old one reachable. plan.csv itself stays writable, so a save straight into
    // it would succeed and the expected error box would not come.
    if (readOnly) QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    ui.fileThrough("saveCsv", folder.filePath(target));
    // Restored before the checks, which may leave the function early: QTemporaryDir needs the
    // write right to remove what is in the folder.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().front().icon, QMessageBox::Critical);
    QVERIFY2(boxes.seen().front().text.startsWith(QDir::toNativeSeparators(folder.filePath(target)) + " に保存できませんでした。\n"),
             qPrintable(boxes.seen().front().text));
    QVERIFY(boxes.seen().front().text.endsWith("\n元のファイルはそのままです。"));
    QCOMPARE(Read(folder.filePath(old)), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{old});
}

void PlanOutput::savesThePaceBand_data() {
    QTest::addColumn<bool>("byKm");
    QTest::addColumn<bool>("timeOfDay");
    QTest::addColumn<QStringList>("strips");  // each strip's text, in order, as pdftotext reads it
    QTest::addColumn<QString>("size");
    // 42.195 km at 5:00 a km is 12658.5 s, shown as 03:30:58. With the default 9:00 gun the time
    // of day is 12:30:58, as in the last row.
    QTest::newRow("marathon by 5 km, time from the gun")
        << false << false << QStringList{"42.195km ゴール 03:30:58", "1/1", "号砲から"} << "幅 34 mm × 長さ 99 mm";
    QTest::newRow("marathon by 1 km: 44 rows on two strips")
        << true << false << QStringList{"1/2", "2/2"} << "幅 34 mm × 長さ 201 mm";
    QTest::newRow("time of day") << false << true << QStringList{"ゴール 12:30:58", "時刻"} << "幅 34 mm × 長さ 99 mm";
}

void PlanOutput::savesThePaceBand() {
    QFETCH(bool, byKm);
    QFETCH(bool, timeOfDay);
    QFETCH(QStringList, strips);
    QFETCH(QString, size);
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    if (byKm) ui.pick("splitEvery", 0);
    if (timeOfDay) ui.pick("bandNumber", 1);
    QTemporaryDir folder;
    const QString path = folder.filePath("band.pdf");
    ui.fileThrough("savePdf", path);

    const QString info = Poppler("pdfinfo", {path});
    QVERIFY2(info.contains(QRegularExpression("Pages: +1\n")), qPrintable(info));
    QVERIFY2(info.contains("(A4)"), qPrintable(info));
    // -layout keeps text that stands side by side on one line, so a strip's place and time can be
    // matched as one string. The -raw call further down follows the order in which the text was
    // drawn.
    const QString text = Poppler("pdftotext", {"-layout", path, "-"});
    for (const QString& strip : strips) QVERIFY2(text.contains(strip), qPrintable(text));
    QVERIFY2(text.contains(size), qPrintable(text));
    QVERIFY(text.contains("100 %（実際のサイズ）で印刷してください。"));
    const QString fonts = Poppler("pdffonts", {path});
    QVERIFY2(fonts.contains("IPAGothic"), qPrintable(fonts));

    const QStringList places = ui.column("地点");
    const QStringList times = ui.column(timeOfDay ? "時刻" : "号砲から");
    // By 1 km there are 42 whole kilometres, the half-way point and the finish: 44. By 5 km there
    // are 8 marks from 5 to 40 km and the same two: 10.
    QCOMPARE(places.size(), byKm ? 44 : 10);
    // every row, its place and its big number, in the plan's order
    qsizetype from = 0;
    const QString flat = Poppler("pdftotext", {"-raw", path, "-"});
    for (qsizetype r = 0; r < places.size(); ++r) {
        // The search starts where the previous place was found, so a place that stands only before
        // it fails the case.
        const qsizetype at = flat.indexOf(places[r], from);
        QVERIFY2(at >= 0, qPrintable(places[r]));
        QVERIFY2(flat.indexOf(times[r], at) >= 0, qPrintable(times[r]));
        from = at;
    }
}

void PlanOutput::printOpensAPreview() {
    PlanDriver ui;
    BoxCloser boxes;
    ui.main().click("Button1");
    QVERIFY(ui.openFromMenu());
    QString seen, title;
    QTimer close;
    // The preview is modal and runs its own event loop inside the click, so this timer has to be
    // started beforehand to reach it. Ticks before the dialog is visible do nothing. The values
    // are compared after the click, because a failed QCOMPARE in here would leave only the lambda.
    QObject::connect(&close, &QTimer::timeout, [&seen, &title] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->objectName() != "PrintPreview") return;
        seen = modal->metaObject()->className();
        title = modal->windowTitle();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    close.start(20);
    ui.click("printBand");
    QCOMPARE(seen, "QPrintPreviewDialog");
    QCOMPARE(title, "印刷のプレビュー");  // Qt's own dialog, in Japanese as the window
    QCOMPARE(boxes.seen().size(), 0);
}

// Qt's file dialog speaks Japanese as the window does: its buttons and its labels.
void PlanOutput::fileDialogSpeaksJapanese() {
    PlanDriver ui;
    open10Km(ui);
    QStringList buttons, labels;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&buttons, &labels] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        // The child names looked up here are those of Qt's own widget dialog; a platform's native
        // dialog has no such children. Hidden buttons are left out.
        for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>("buttonBox")->buttons()) {
            if (button->isVisible()) buttons << button->text();
        }
        for (const char* name : {"lookInLabel", "fileNameLabel"}) labels << dialog->findChild<QLabel*>(name)->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    answer.start(10);
    ui.click("saveCsv");
    // The order of the buttons depends on the platform's style, so they are sorted before
    // comparing.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"キャンセル", "保存(&S)"}));
    QCOMPARE(labels, (QStringList{"アドレス:", "ファイル名(&N):"}));
}

void PlanOutput::settingsComeBack() {
    // Declared outside the block, so the folder outlives the first driver. That driver is
    // destroyed at the end of the block, before the second one opens its plan window on the same
    // folder.
    QTemporaryDir settings;
    {
        PlanDriver ui(settings.path());
        ui.main().click("Button1");
        QVERIFY(ui.openFromMenu());
        ui.typeTime("gunTime", "07:30:00");
        ui.pick("splitEvery", 2);
        ui.typeNumber("strategy", "-1.5");
        ui.pick("bandNumber", 1);
        ui.pasteCutoffs("10 9:00\n中間点 翌1:00\nゴール 13:30");
    }
    // the next run
    PlanDriver ui(settings.path());
    ui.main().click("Button1");
    QVERIFY(ui.openByShortcut());
    QCOMPARE(ui.control<QTimeEdit>("gunTime")->time(), QTime(7, 30));
    QCOMPARE(ui.control<QComboBox>("splitEvery")->currentIndex(), 2);
    QCOMPARE(ui.control<QDoubleSpinBox>("strategy")->value(), -1.5);
    QCOMPARE(ui.control<QComboBox>("bandNumber")->currentIndex(), 1);
    auto* list = ui.control<QListWidget>("cutoffList");
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    // The list gives the places and times in full form: the pasted "10 9:00" reads 10km 09:00:00,
    // and 翌 (the next day) stays with its time.
    QCOMPARE(items, (QStringList{"10km 09:00:00", "中間点 翌01:00:00", "ゴール 13:30:00"}));
}

void PlanOutput::garbledSettingsGiveTheDefaults_data() {
    QTest::addColumn<QByteArray>("file");
    QByteArray noise;
    // A fixed formula, not a random source, so each run gets the same bytes: 13, 252, 235 and so
    // on. The step is odd, so all 256 byte values occur, zero and line ends included.
    for (int i = 0; i < 5000; ++i) noise += char((i * 7919 + 13) % 256);
    QTest::newRow("random bytes") << noise;
    QTest::newRow("values of the wrong kind")
        << QByteArray("[plan]\ngun=25:99:00\nevery=2km\nstrategy=nan\nbandNumber=@Variant(\\0\\0)\ncutoffs=@ByteArray(\\xff)\n");
    QTest::newRow("out of range") << QByteArray("[plan]\ngun=\nstrategy=12.5\ncutoffs=\"xyz\\n5 25:99\"\n");
    // Typed into the box, 0.3 snaps to 0.5; read from the file, it is expected to give the default
    // 0.0 instead.
    QTest::newRow("a strategy between the steps") << QByteArray("[plan]\nstrategy=0.3\n");
    // Empty bytes are the sign for the test to make a folder at the settings path instead of a
    // file.
    QTest::newRow("a folder in the file's place") << QByteArray();
}

void PlanOutput::garbledSettingsGiveTheDefaults() {
    QFETCH(QByteArray, file);
    QTemporaryDir settings;
    const QString path = PlanDriver::settingsFile(settings.path());
    // QFile does not create missing folders, so the parent is made first. All of this has to be in
    // place before the plan window opens and reads its settings.
    QDir().mkpath(QFileInfo(path).path());
    if (file.isEmpty()) {
        QDir().mkpath(path);
    } else {
        Write(path, file);
    }
    PlanDriver ui(settings.path());
    ui.main().click("Button1");
    QVERIFY(ui.openByShortcut());
    QCOMPARE(ui.control<QTimeEdit>("gunTime")->time(), QTime(9, 0));
    QCOMPARE(ui.control<QComboBox>("splitEvery")->currentIndex(), 1);
    QCOMPARE(ui.control<QDoubleSpinBox>("strategy")->value(), 0.0);
    QCOMPARE(ui.control<QComboBox>("bandNumber")->currentIndex(), 0);
    QCOMPARE(ui.control<QListWidget>("cutoffList")->count(), 0);
    QCOMPARE(ui.column("号砲から").constLast(), "03:30:58");
}

void PlanOutput::cleanup() {
    // Runs after failed cases too, so a window left open by an early return does not stay in the
    // way of the next case.
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
}

QTEST_MAIN(PlanOutput)
#include "plan_output_test.moc"
