// Every window opens inside the screen's available area, its frame too, at the scaling and
// on the screen the suite is run with (ctest runs it on a 1920x1080 screen at 150 %, and
// on a small 800x600 one): the main window where a window manager puts it, in the middle,
// then the race plan beside it (widened to its table), the prediction and the paste dialog.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QScreen>

#include "tests/ui/plan_driver.h"

namespace {

QString Placed(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect room = window->screen()->availableGeometry();
    return QString("%1 at %2,%3 %4x%5 on %6x%7")
        .arg(window->objectName())
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(room.width())
        .arg(room.height());
}

bool OnScreen(const QWidget* window) { return window->screen()->availableGeometry().contains(window->frameGeometry()); }

}  // namespace

class WindowPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWindowOpensOnTheScreen_data();
    void everyWindowOpensOnTheScreen();
    void cleanup();
};

void WindowPlaceTest::initTestCase() {
    const QSize expected = qEnvironmentVariable("KELMIRA_TEST_SCREEN") == "small" ? QSize(800, 600) : QSize(1920, 1080);
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    // the screen asked for: its pixels, in logical pixels at the scale
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), (QSizeF(expected) / scale).toSize());
}

void WindowPlaceTest::everyWindowOpensOnTheScreen_data() {
    QTest::addColumn<QString>("where");  // where the main window stands when the others open
    QTest::newRow("in the middle") << "middle";
    QTest::newRow("at the right edge") << "right";
    QTest::newRow("at the bottom left") << "bottom";
}

void WindowPlaceTest::everyWindowOpensOnTheScreen() {
    QFETCH(QString, where);
    PlanDriver ui;
    QWidget& main = ui.main().form();
    const QRect room = main.screen()->availableGeometry();
    const QPoint at = where == "middle"  ? room.center() - QPoint(main.width() / 2, main.height() / 2)
                      : where == "right" ? QPoint(room.right() - main.frameGeometry().width() + 1, room.top())
                                         : QPoint(room.left(), room.bottom() - main.frameGeometry().height() + 1);
    main.move(at);
    QTRY_COMPARE(main.pos(), at);
    QVERIFY2(OnScreen(&main), qPrintable(Placed(&main)));

    ui.main().click("Button1");
    QWidget* plan = ui.openByShortcut();
    QVERIFY(plan);
    // a by-mile plan with a strategy: the widest table, which widens the window
    ui.pick("splitEvery", 2);
    ui.typeNumber("strategy", "-2");
    QVERIFY2(OnScreen(plan), qPrintable(Placed(plan)));

    QDialog* paste = ui.openPaste("10km 10:00\n20km 11:00\n");
    QVERIFY(paste);
    QVERIFY2(OnScreen(paste), qPrintable(Placed(paste)));
    paste->reject();

    ui.backToMain();
    QTest::keyClick(&main, Qt::Key_E, Qt::ControlModifier);
    auto* predict = main.findChild<QWidget*>("PredictWindow");
    QVERIFY(predict);
    QVERIFY(QTest::qWaitForWindowExposed(predict));
    QVERIFY2(OnScreen(predict), qPrintable(Placed(predict)));
}

void WindowPlaceTest::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
}

QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
