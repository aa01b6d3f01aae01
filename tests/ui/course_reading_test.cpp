// A course file is read off the plan window's thread, driven as a user does: while a
// large file is read the window goes on, its course buttons are off and another drag is
// refused; the course comes in once read; a window closed meanwhile stops the reading.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <string>

#include "tests/common/course_maker.h"
#include "tests/ui/box_closer.h"
#include "tests/ui/plan_driver.h"

namespace {

using namespace kelmira::testing_course;

}  // namespace

class CourseReadingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aLargeFileIsReadWhileTheWindowGoesOn();
    void aRefusedFileGivesTheButtonsBack();
    void closedWhileReading();
    void cleanup();

private:
    QTemporaryDir dir_;
    QString large_, small_;
};

void CourseReadingTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // 300,000 points, some 20 MB: a reading that lasts beyond one turn of the event loop
    large_ = Write(dir_, "large.gpx", CourseGpx(MakeCourse(HundredKmHills(), 42.195, 300'000, "大きなコース")));
    small_ = Write(dir_, "small.gpx", CourseGpx(MakeCourse(HundredKmHills(), 42.195, 500, "小さなコース")));
}

void CourseReadingTest::aLargeFileIsReadWhileTheWindowGoesOn() {
    PlanDriver ui;
    ui.main().click("Button1");  // a marathon
    QWidget* plan = ui.openByShortcut();
    QVERIFY(plan);
    auto* open = ui.control<QPushButton>("openCourse");
    auto* drop = ui.control<QPushButton>("dropCourse");
    DropFile(plan, large_);
    // the drop returned at once: the file is being read
    QVERIFY(!open->isEnabled());
    QVERIFY(!drop->isEnabled());
    QTest::ignoreMessage(QtWarningMsg, qPrintable("the window refused the drag of " + small_));
    DropFile(plan, small_);
    QTRY_VERIFY_WITH_TIMEOUT(ui.table().front().contains("標高"), 30'000);
    QVERIFY(ui.control<QLabel>("courseLine")->text().startsWith("コース: 大きなコース"));
    QVERIFY(open->isEnabled());
    QVERIFY(drop->isEnabled());
    // and the next one is taken
    DropFile(plan, small_);
    QTRY_VERIFY(ui.control<QLabel>("courseLine")->text().startsWith("コース: 小さなコース"));
}

void CourseReadingTest::aRefusedFileGivesTheButtonsBack() {
    PlanDriver ui;
    ui.main().click("Button1");
    QWidget* plan = ui.openByShortcut();
    QVERIFY(plan);
    const QString broken = Write(dir_, "broken.gpx", "<gpx><trk><trkseg><trkpt lat=\"1\"");
    BoxCloser boxes;
    DropFile(plan, broken);
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().front().text, "「broken.gpx」: ファイルが途中で切れています。");
    QVERIFY(ui.control<QPushButton>("openCourse")->isEnabled());
    QVERIFY(!ui.control<QPushButton>("dropCourse")->isEnabled());  // still no course
    QCOMPARE(ui.control<QLabel>("courseLine")->text(), "コース: なし（平坦として計画しています）");
}

// The window and its reading go together: no crash, no thread left running.
void CourseReadingTest::closedWhileReading() {
    {
        PlanDriver ui;
        ui.main().click("Button1");
        QWidget* plan = ui.openByShortcut();
        QVERIFY(plan);
        DropFile(plan, large_);
        QVERIFY(!ui.control<QPushButton>("openCourse")->isEnabled());
    }
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void CourseReadingTest::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
}

QTEST_MAIN(CourseReadingTest)
#include "course_reading_test.moc"
