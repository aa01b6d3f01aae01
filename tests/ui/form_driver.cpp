/*
 * Drives the main form as a user would, with mouse and key events sent through QTest, and reads
 * back what its controls show. The constructor shows the form and waits for it to become active,
 * since typing depends on the focus. The free functions work on a bare widget and so can serve
 * other windows too; typeDistance and typeTime find their control by name and hand over to them.
 */
#include "tests/ui/form_driver.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QTimer>

#include "app/app_identity.h"
#include "ui/main_form.h"

// The comma operator sets the application title before the form is constructed.
FormDriver::FormDriver() : form_((kelmira::SetApplicationTitle(), std::make_unique<kelmira::TForm1>())) {
    form_->show();
    if (!QTest::qWaitForWindowActive(form_.get())) qWarning("form did not become active");
}

FormDriver::~FormDriver() = default;

void FormDriver::pickPreset(int index) {
    auto* combo = control<QComboBox>("cmb1");
    QElapsedTimer opened;
    opened.start();
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    if (!QTest::qWaitForWindowExposed(view->window(), 30'000)) qWarning("preset list did not open");
    // the open list ignores a release sooner after it opened than a double-click would come
    if (!QTest::qWaitFor([&] { return opened.elapsed() > QApplication::doubleClickInterval() + 50; })) qWarning("no time passed");
    // as a user does when a busy machine swallowed the click: click the entry again
    for (int tries = 0; tries < 5 && view->isVisible(); ++tries) {
        // The entry's place is read afresh on each try, in case the list has moved or scrolled
        // since the last click.
        const QRect item = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        if (QTest::qWaitFor([&] { return !view->isVisible(); }, 5'000)) break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!view->isVisible(), 30'000);
}

void SettleEvents() {
    // a queued event may post another (a check after focus-out, then its message box)
    for (int round = 0; round < 10; ++round) {
        // Ten rounds put a bound on the wait, so events that keep posting new ones cannot hold the
        // test here for ever.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void FormDriver::typeDistance(const QString& text) { TypeOver(control<QLineEdit>("Edit1"), text); }

void TypeOver(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    // QTest types key by key and handles ASCII alone, so one character outside it sends the whole
    // text as a single input method commit instead.
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        QTest::keyClicks(edit, text);
        return;
    }
    // what a Japanese input method hands over when the user commits the text
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

void FormDriver::typeTime(const char* picker, const QString& hms) { TypeTime(control<QTimeEdit>(picker), hms); }

void TypeTime(QTimeEdit* edit, const QString& hms) {
    // click the hours, then two digits a field: each full field moves on to the next
    QLineEdit* text = edit->findChild<QLineEdit*>();
    // Three pixels from the left edge falls on the hours. The waits that follow make sure the
    // hours are current and selected, so that the first digit replaces them.
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(3, text->height() / 2));
    QTRY_COMPARE(edit->currentSection(), QDateTimeEdit::HourSection);
    QTRY_VERIFY(text->hasSelectedText());
    // The colons are dropped because full fields move on by themselves: "00:05:00" is typed as
    // 000500.
    QTest::keyClicks(edit, QString(hms).remove(':'));
}

// Home goes to the first entry, so index counts the Down presses from there, whatever was chosen
// before.
void PickByKeys(QComboBox* box, int index) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
}

// Returns false without a click if no entry has that object name; the menu must already be open
// for the click to land.
bool ClickMenuEntry(QMenu* menu, const QString& name) {
    for (QAction* action : menu->actions()) {
        if (action->objectName() != name) continue;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return true;
    }
    return false;
}

void FormDriver::click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }

void FormDriver::tab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
}

QString FormDriver::time(const char* picker) const {
    return control<QTimeEdit>(picker)->time().toString("HH:mm:ss");
}

QStringList FormDriver::lines() const {
    QStringList all;
    auto* list = control<QListWidget>("LapList");
    for (int i = 0; i < list->count(); ++i) all << list->item(i)->text();
    return all;
}

quint16 FormDriver::lapKm() const { return form_->property("LapKm").value<quint16>(); }
