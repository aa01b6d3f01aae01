/*
 * Drives the plan window for the UI tests through simulated mouse, keyboard, clipboard and drag
 * input, and reads back what its table shows. The constructor names the settings folder before it
 * builds the main window, and every later step starts from that window's form. The plan window is
 * looked up by object name on each use instead of being kept, so a test has to open it before it
 * calls the helpers that go through window(). Opening steps return nullptr on failure for the test
 * to check, while most later helpers end the program with qFatal.
 */
#include "tests/ui/plan_driver.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QUrl>

#include "ui/race_session.h"

QString PlanDriver::settingsFile(const QString& folder) { return folder + "/kelmira/kelmira.ini"; }

// Settings first: the window reads the last race from them once it shows, as the program does.
PlanDriver::PlanDriver(const QString& settings)
    : main_((QStandardPaths::setTestModeEnabled(true),
             // a folder never used before in this process: QSettings keeps what it read of each file
             QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.isEmpty() ? fresh_.path() : settings),
             FormDriver())) {
    auto* session = main_.form().findChild<kelmira::RaceSession*>();
    // The spy is connected before the read starts, and wait() runs the event loop, without which a
    // signal from another thread would not be delivered here.
    QSignalSpy read(session, &kelmira::RaceSession::stateChanged);
    main_.form().openLastRace();
    // the race of the last run, or none, arrives from its thread
    if (!read.wait(30'000)) qWarning("the last race was not read");
    SettleEvents();
}

void PlanDriver::backToMain() {
    main_.form().activateWindow();
    if (!QTest::qWaitForWindowActive(&main_.form())) qWarning("main window did not become active");
}

QWidget* PlanDriver::opened() {
    auto* plan = main_.form().findChild<QWidget*>("PlanWindow");
    // A window that exists but stays inactive is still returned, with a warning; nullptr means
    // only that there is no plan window.
    if (plan && !QTest::qWaitForWindowActive(plan)) qWarning("plan window did not become active");
    return plan;
}

QMenu* PlanDriver::openMenu() {
    QWidget& form = main_.form();
    const QPoint spot(2, 256);  // the free surface below the controls
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, spot, form.mapToGlobal(spot));
    QApplication::sendEvent(&form, &rightClick);
    QMenu* menu = nullptr;
    // QTRY_VERIFY leaves its enclosing function with a bare return when it times out, which a
    // function returning a pointer cannot do. The lambda takes that return, and menu is then still
    // nullptr.
    [&] { QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))); }();
    return menu;
}

QWidget* PlanDriver::openFromMenu() {
    QMenu* menu = openMenu();
    if (!menu || !ClickMenuEntry(menu, "RacePlan1")) return nullptr;
    return opened();
}

QWidget* PlanDriver::openByShortcut() {
    // Before a calculation the shortcut opens nothing, so opened() finds no window and the result
    // is nullptr.
    QTest::keyClick(&main_.form(), Qt::Key_R, Qt::ControlModifier);
    return opened();
}

QWidget* PlanDriver::window() {
    auto* plan = main_.form().findChild<QWidget*>("PlanWindow");
    if (!plan) qFatal("the plan window is not open");
    return plan;
}

bool PlanDriver::pasteDialogOpen() {
    auto* dialog = window()->findChild<QDialog*>("CutoffPasteDialog");
    // A dialog that is hidden but not yet deleted counts as closed, so waits for closing need not
    // wait for its deletion.
    return dialog && dialog->isVisible();
}

QDialog* PlanDriver::pasteDialog() {
    if (!QTest::qWaitFor([&] { return pasteDialogOpen(); })) return nullptr;
    auto* dialog = window()->findChild<QDialog*>("CutoffPasteDialog");
    return QTest::qWaitForWindowActive(dialog) ? dialog : nullptr;
}

QDialog* PlanDriver::openPaste(const QString& text) {
    // The text has to be on the clipboard before the click that pastes it.
    QGuiApplication::clipboard()->setText(text);
    click("pasteCutoffs");
    return pasteDialog();
}

void PlanDriver::pasteCutoffs(const QString& text) {
    QDialog* dialog = openPaste(text);
    if (!dialog) qFatal("貼り付け opened no dialog");
    QTest::mouseClick(dialog->findChild<QPushButton*>("pasteAdd"), Qt::LeftButton);
    // Waiting for the dialog to go keeps a caller from reading the cut-off list while the rows are
    // still being confirmed.
    if (!QTest::qWaitFor([&] { return !pasteDialogOpen(); })) qFatal("the paste dialog stayed open");
}

void PlanDriver::click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }

void PlanDriver::typeTime(const char* name, const QString& hms) { TypeTime(control<QTimeEdit>(name), hms); }

void PlanDriver::typeNumber(const char* name, const QString& text, Qt::Key last) {
    auto* box = control<QAbstractSpinBox>(name);
    QTest::mouseClick(box, Qt::LeftButton);
    // Selecting everything first makes the typed text replace the old: "30" typed over "5" gives
    // "30", not a mix of both.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, last);
}

void PlanDriver::pick(const char* combo, int index) { PickByKeys(control<QComboBox>(combo), index); }

QStringList PlanDriver::table() {
    const QAbstractItemModel* model = control<QTableView>("planTable")->model();
    QStringList lines, cells;
    for (int c = 0; c < model->columnCount(); ++c) cells << model->headerData(c, Qt::Horizontal).toString();
    lines << cells.join('\t');
    for (int r = 0; r < model->rowCount(); ++r) {
        cells.clear();
        for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString();
        lines << cells.join('\t');
    }
    return lines;
}

QStringList PlanDriver::column(const QString& heading) {
    const QStringList lines = table();
    const int at = lines.front().split('\t').indexOf(heading);
    // The heading must match a whole cell. Columns that come and go, such as イーブン, end the program
    // here when absent, so test for them with table().front() first.
    if (at < 0) qFatal("no column %s", qPrintable(heading));
    QStringList cells;
    for (qsizetype r = 1; r < lines.size(); ++r) cells << lines[r].split('\t').value(at);
    return cells;
}

QString Write(const QTemporaryDir& dir, const QString& name, const std::string& text) {
    QFile file(dir.filePath(name));
    const auto size = static_cast<qint64>(text.size());
    // The length comes from the string, not from a terminating zero, so zero bytes inside the text
    // are written too. A short write counts as a failure, and the file closes when it goes out of
    // scope.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), size) != size) {
        qFatal("cannot write %s", qPrintable(file.fileName()));
    }
    return file.fileName();
}

void DropFile(QWidget* window, const QString& path) {
    // Both events only point to this data. It can live on the stack because sendEvent returns
    // after the window has handled the event.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint spot = window->rect().center();
    QDragEnterEvent enter(spot, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window, &enter);
    // A refused drag only warns; the drop is sent all the same.
    if (!enter.isAccepted()) qWarning("the window refused the drag of %s", qPrintable(path));
    QDropEvent drop(QPointF(spot), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window, &drop);
}

std::unique_ptr<QTimer> AnswerFileDialogs(const QString& path) {
    auto answer = std::make_unique<QTimer>();
    // The lambda keeps a plain pointer because the connection ends with the timer: destroying the
    // returned unique_ptr stops the answering.
    QTimer* timer = answer.get();
    // the dialog opens inside the click; answered from a timer as the user would
    QObject::connect(timer, &QTimer::timeout, [timer, path] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* question = qobject_cast<QMessageBox*>(modal); question && qobject_cast<QFileDialog*>(question->parentWidget())) {
            QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // A tick that finds no visible file dialog does nothing, and the repeating timer looks
        // again 10 ms later.
        if (!dialog || !dialog->isVisible()) return;
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        // set whole, not typed: typing would open the name completer's list over it
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
        timer->setInterval(10);
    });
    timer->start(10);
    return answer;
}

void PlanDriver::fileThrough(const char* button, const QString& path) {
    // The timer needs a name to live through the click, inside which the dialog runs; an unnamed
    // result would be destroyed before the click. It ends on return, so later file dialogs are not
    // answered.
    const std::unique_ptr<QTimer> answer = AnswerFileDialogs(path);
    click(button);
}
