// The context menu's information messages and the double-click on the window.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include "tests/ui/form_driver.h"

// Raises the window's message boxes in two ways, by an entry of the context menu and by a
// double-click, and compares their text. The data rows name the widget to act on, and each row
// gets a fresh form with a BoxCloser ready before the first click. Spots that must stay silent are
// judged only after SettleEvents.
class Messages : public QObject {
    Q_OBJECT

private slots:
    void menuEntryShowsItsMessage_data();
    void menuEntryShowsItsMessage();
    void doubleClickOnTheFreeSurface_data();
    void doubleClickOnTheFreeSurface();
    void cleanup();
};

// The last two rows repeat entries already tried on the form, to show that a right-click on a
// child control brings up the same menu.
void Messages::menuEntryShowsItsMessage_data() {
    QTest::addColumn<QString>("where");  // a control, or the form's own surface
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    const QString statement = "このプログラムの著作権は Kelmira developers が保有しています。\n\n"
                              "Copyright (C) 2026 Kelmira developers";
    QTest::newRow("version") << "Form1" << "About1" << "Kelmira Version 1.1";
    QTest::newRow("copyright") << "Form1" << "N1" << statement;
    QTest::newRow("requests") << "Form1" << "N2" << "ご要望は\nkelmira@example.org";
    QTest::newRow("from a caption") << "Label2" << "About1" << "Kelmira Version 1.1";
    QTest::newRow("from the split list's group") << "LapListBox" << "N2" << "ご要望は\nkelmira@example.org";
}

void Messages::menuEntryShowsItsMessage() {
    QFETCH(QString, where);
    QFETCH(QString, entry);
    QFETCH(QString, text);
    FormDriver ui;
    BoxCloser boxes;
    // A calculation first gives the lines and the goal time some content, so that comparing them
    // after the message can show a change.
    ui.click("Button1");
    const QStringList lines = ui.lines();
    const QString goal = ui.time("dtpTime");

    // The form needs its own branch because control() searches the form's children and would end
    // the run on the form's own name.
    QWidget* target = where == "Form1" ? &ui.form() : ui.control(where.toLatin1());
    const QPoint spot = where == "Form1" ? QPoint(2, 256) : QPoint(2, 2);
    // what the window system sends for a right-click
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, spot, target->mapToGlobal(spot));
    QApplication::sendEvent(target, &rightClick);
    QMenu* menu = nullptr;
    // The macro evaluates its expression again on each try, so the assignment inside it picks up
    // the menu as soon as it is open.
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    QCOMPARE(menu->objectName(), "PopupMenu1");
    QAction* action = menu->findChild<QAction*>(entry);
    QVERIFY(action);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());

    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().front().text, text);
    QCOMPARE(boxes.seen().front().title, "Kelmira");
    QCOMPARE(boxes.seen().front().buttons, QStringList{"OK"});
    QCOMPARE(ui.lines(), lines);
    QCOMPARE(ui.time("dtpTime"), goal);
}

// Each spot counts from the corner of its own target, so (5, 5) is inside Label2 or Button1 and
// not near the form's corner. Qt hands a mouse event that a child ignores on to its parent, so the
// silent rows also prove that a double-click on a control does not reach the form that way.
void Messages::doubleClickOnTheFreeSurface_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QPoint>("spot");
    QTest::addColumn<bool>("shows");
    QTest::newRow("free surface, bottom edge") << "Form1" << QPoint(120, 256) << true;
    QTest::newRow("free surface, between the frames") << "Form1" << QPoint(122, 115) << true;
    QTest::newRow("a caption") << "Label2" << QPoint(5, 5) << false;
    QTest::newRow("the lap frame") << "Bevel1" << QPoint(5, 40) << false;
    QTest::newRow("inside the loss group") << "LapListBox" << QPoint(40, 120) << false;
    QTest::newRow("a button") << "Button1" << QPoint(5, 5) << false;
}

void Messages::doubleClickOnTheFreeSurface() {
    QFETCH(QString, where);
    QFETCH(QPoint, spot);
    QFETCH(bool, shows);
    FormDriver ui;
    BoxCloser boxes;
    QWidget* target = where == "Form1" ? &ui.form() : ui.control(where.toLatin1());
    QTest::mouseDClick(target, Qt::LeftButton, {}, spot);
    if (shows) {
        QTRY_COMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen().front().text, "Copyright (C) 2026 Kelmira developers");
        QCOMPARE(boxes.seen().front().icon, QMessageBox::NoIcon);
    } else {
        // There is nothing to wait for when no box should come, so the queue is emptied before the
        // list is checked.
        SettleEvents();
        QVERIFY(boxes.seen().isEmpty());
    }
}

// Lets deferred deletions finish, then fails if any form, menu or box outlives its test.
void Messages::cleanup() { QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0); }

QTEST_MAIN(Messages)
#include "messages_test.moc"
