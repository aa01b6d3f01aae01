// The plan window's export for the runner's watch, driven as a user does: レース →
// 時計用に書き出す... from the menu bar, the format and the race's day picked in the real
// dialog, the file named in the real save dialog; the file written, a course thinned said
// in a message box, and without a course only the workout on offer.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>

#include "core/fit_encode.h"
#include "gpx/gpx_reader.h"
#include "race/race_file.h"
#include "tests/common/course_maker.h"
#include "tests/ui/box_closer.h"
#include "tests/ui/plan_driver.h"
#include "ui/plan/watch_job.h"

#include <atomic>
#include <semaphore>
#include <thread>

namespace {

using namespace kelmira::testing_course;

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The FIT file's type: the first field of file_id, the first message after its definition.
int FitFileType(const QByteArray& fit) { return fit.size() > 33 ? static_cast<unsigned char>(fit[33]) : -1; }

bool WholeFit(const QByteArray& bytes) {
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size()));
    return bytes.size() > 16 && bytes.mid(8, 4) == ".FIT" && kelmira::fit::Crc16(data) == 0;
}

// What the runner picks in the export's dialog.
struct Picks {
    int format = 0;  // the row of the format box
    QString day;     // yyyy/MM/dd, typed over the date
};

// Answers the export's dialog from a timer as the user does: the format picked with the
// keys, the day typed, OK clicked; what the dialog offered is kept.
class DialogAnswer {
public:
    explicit DialogAnswer(Picks picks) : picks_(std::move(picks)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(10);
    }
    QStringList enabled;  // the formats on offer
    QString note;         // the dialog's note, if any
    bool answered = false;

private:
    void answer() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (answered || !dialog || dialog->objectName() != "watchDialog" || !dialog->isVisible()) return;
        answered = true;
        auto* formats = dialog->findChild<QComboBox*>("watchFormat");
        const auto* items = static_cast<QStandardItemModel*>(formats->model());
        for (int i = 0; i < formats->count(); ++i) {
            if (items->item(i)->isEnabled()) enabled << formats->itemText(i);
        }
        if (auto* label = dialog->findChild<QLabel*>("watchNote")) note = label->text();
        formats->setFocus();
        QTest::keyClick(formats, Qt::Key_Home);
        for (int i = 0; i < picks_.format; ++i) QTest::keyClick(formats, Qt::Key_Down);
        if (!picks_.day.isEmpty()) {
            auto* date = dialog->findChild<QDateEdit*>("watchDate");
            date->setFocus();
            // section by section, as the runner types over each: year, then month, then day
            const QStringList parts = picks_.day.split('/');
            const QDateTimeEdit::Section sections[] = {QDateTimeEdit::YearSection, QDateTimeEdit::MonthSection,
                                                       QDateTimeEdit::DaySection};
            for (int k = 0; k < 3; ++k) {
                date->setSelectedSection(sections[k]);
                QTest::keyClicks(date, parts.value(k));
            }
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>("watchOk"), Qt::LeftButton);
    }
    Picks picks_;
    QTimer timer_;
};

}  // namespace

class WatchExportWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void eachFormatWrittenFromTheMenu_data();
    void eachFormatWrittenFromTheMenu();
    void aLongCourseThinnedIsSaid();
    void aDayBeforeFitsDatesIsRefused();
    void withoutACourseTheWorkoutAlone();
    void aNamedRaceGoesByItsName();
    void aSlowFileIsWrittenWithTheWindowFree();
    void cleanup();

private:
    // The plan window with the course (none: flat), after a marathon at 5:00 a km.
    void openPlan(PlanDriver& ui, const QString& course);
    // レース → 時計用に書き出す..., answered with the picks and the file's path.
    void exportThroughMenu(PlanDriver& ui, DialogAnswer& dialog, const QString& path);

    QTemporaryDir dir_;
    QString hill_, dense_;
};

void WatchExportWindowTest::initTestCase() {
    QVERIFY(dir_.isValid());
    hill_ = Write(dir_, "hill.gpx", CourseGpx(MakeCourse({{0, 0}, {10, 0}, {20, 300}, {30, 0}, {42.195, 0}}, 42.5, 4251,
                                                          "丘越えマラソン")));
    dense_ = Write(dir_, "dense.gpx", CourseGpx(MakeCourse({{0, 0}, {21, 100}, {42.195, 0}}, 42.195, 12'001)));
}

void WatchExportWindowTest::openPlan(PlanDriver& ui, const QString& course) {
    ui.main().click("Button1");
    QVERIFY(ui.openByShortcut());
    if (course.isEmpty()) return;
    ui.fileThrough("openCourse", course);
    // the course is read off the window's thread
    QTRY_VERIFY(!ui.control<QLabel>("courseLine")->text().startsWith("コース: なし"));
}

void WatchExportWindowTest::exportThroughMenu(PlanDriver& ui, DialogAnswer& dialog, const QString& path) {
    const std::unique_ptr<QTimer> files = AnswerFileDialogs(path);
    auto* bar = ui.window()->findChild<QMenuBar*>("planMenuBar");
    QVERIFY(bar);
    auto* race = bar->findChild<QMenu*>("raceMenu");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(race->menuAction()).center());
    QTRY_COMPARE(QApplication::activePopupWidget(), race);
    QVERIFY(ClickMenuEntry(race, "exportWatch"));
    QTRY_VERIFY(dialog.answered);
}

void WatchExportWindowTest::eachFormatWrittenFromTheMenu_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("fitType");  // -1: a GPX
    QTest::newRow("FIT course") << 0 << "hill.fit" << 6;
    QTest::newRow("FIT workout") << 1 << "hill-workout.fit" << 5;
    QTest::newRow("GPX") << 2 << "hill-timed.gpx" << -1;
}

void WatchExportWindowTest::eachFormatWrittenFromTheMenu() {
    QFETCH(int, format);
    QFETCH(QString, file);
    QFETCH(int, fitType);
    PlanDriver ui;
    openPlan(ui, hill_);
    BoxCloser boxes;
    DialogAnswer dialog({format, "2028/04/29"});
    const QString path = dir_.filePath(file);
    exportThroughMenu(ui, dialog, path);
    QTRY_VERIFY(QFile::exists(path));
    QCOMPARE(dialog.enabled.size(), 3);  // on a course, every format
    const QByteArray bytes = Read(path);
    if (fitType >= 0) {
        QVERIFY(WholeFit(bytes));
        QCOMPARE(FitFileType(bytes), fitType);
    } else {
        const auto course = kelmira::ReadGpx(bytes, file);
        QVERIFY(std::holds_alternative<kelmira::Course>(course));
        QVERIFY(std::get<kelmira::Course>(course).points.size() >= 4251);
        // the gun at 9:00 on the day typed, in this computer's time zone
        const QDateTime gun(QDate(2028, 4, 29), QTime(9, 0));
        QVERIFY2(bytes.contains("<time>" + gun.toUTC().toString("yyyy-MM-dd'T'HH:mm:ss'Z'").toUtf8() + "</time>"),
                 bytes.left(600).constData());
    }
    QVERIFY(boxes.seen().isEmpty());  // nothing to say: all fitted
    // a race never named nor saved goes by the file's name
    const QByteArray name = QFileInfo(path).completeBaseName().toUtf8();
    QVERIFY2(bytes.contains(fitType >= 0 ? name + '\0' : "<name>" + name + "</name>"), name.constData());
}

void WatchExportWindowTest::aLongCourseThinnedIsSaid() {
    PlanDriver ui;
    openPlan(ui, dense_);
    BoxCloser boxes;
    DialogAnswer dialog({0, {}});
    const QString path = dir_.filePath("dense.fit");
    exportThroughMenu(ui, dialog, path);
    QTRY_COMPARE(boxes.seen().size(), 1);
    QVERIFY(WholeFit(Read(path)));
    const SeenBox& box = boxes.seen().front();
    QVERIFY2(box.text.contains("に書き出しました") && box.text.contains("時計の上限 10000 に間引きました"),
             qPrintable(box.text));
    QCOMPARE(box.title, QApplication::applicationDisplayName());
}

void WatchExportWindowTest::aDayBeforeFitsDatesIsRefused() {
    PlanDriver ui;
    openPlan(ui, hill_);
    BoxCloser boxes;
    DialogAnswer dialog({0, "1995/01/01"});
    const QString path = dir_.filePath("1995.fit");
    exportThroughMenu(ui, dialog, path);
    QTRY_COMPARE(boxes.seen().size(), 1);
    const SeenBox& box = boxes.seen().front();
    QCOMPARE(box.text, "FIT の時刻（1998年〜2126年の秒）に収まらない日時です。レースの日付と号砲時刻を確かめてください。");
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(!QFile::exists(path));
}

void WatchExportWindowTest::withoutACourseTheWorkoutAlone() {
    PlanDriver ui;
    openPlan(ui, {});
    BoxCloser boxes;
    DialogAnswer dialog({1, {}});
    const QString path = dir_.filePath("flat.fit");
    exportThroughMenu(ui, dialog, path);
    QTRY_VERIFY(QFile::exists(path));
    QCOMPARE(dialog.enabled, QStringList{"FIT ワークアウト（区間ごとのペース）"});
    QVERIFY2(dialog.note.contains("コースがないため"), qPrintable(dialog.note));
    const QByteArray bytes = Read(path);
    QVERIFY(WholeFit(bytes));
    QCOMPARE(FitFileType(bytes), 5);
    QVERIFY(boxes.seen().isEmpty());
}

void WatchExportWindowTest::aNamedRaceGoesByItsName() {
    kelmira::Race named;
    named.name = "春の丘マラソン";
    named.goal = kelmira::EncodeTime(3, 30, 0, 0);
    auto course = kelmira::EmbedCourseFile(hill_);
    QVERIFY(std::holds_alternative<kelmira::RaceCourse>(course));
    named.course = std::get<kelmira::RaceCourse>(course);
    const QString file = dir_.filePath("spring.kelmira");
    QVERIFY(!kelmira::WriteRaceFile(file, named));

    PlanDriver ui;
    QWidget* form = &ui.main().form();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    {
        const std::unique_ptr<QTimer> answer = AnswerFileDialogs(file);
        QTest::keyClick(form, Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(form->windowTitle().startsWith("春の丘マラソン"));
    }
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    openPlan(ui, {});
    BoxCloser boxes;
    DialogAnswer dialog({0, {}});
    const QString path = dir_.filePath("x.fit");
    exportThroughMenu(ui, dialog, path);
    QTRY_VERIFY(QFile::exists(path));
    const QByteArray bytes = Read(path);
    QVERIFY(WholeFit(bytes));
    QVERIFY(bytes.contains(QByteArray("春の丘マラソン") + '\0'));
}

void WatchExportWindowTest::aSlowFileIsWrittenWithTheWindowFree() {
    // the work held until the progress box has shown and the window has taken typing
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    std::binary_semaphore held(0);
    std::atomic<bool> offTheWindowsThread = false;
    const std::thread::id windowThread = std::this_thread::get_id();
    QPointer<kelmira::WatchJob> job = new kelmira::WatchJob(&window, [&] {
        offTheWindowsThread = std::this_thread::get_id() != windowThread;
        held.acquire();
        return kelmira::WatchOutcome{{}, {"間引きました"}};
    });
    QList<kelmira::WatchOutcome> outcomes;
    connect(job, &kelmira::WatchJob::done, this, [&outcomes](const kelmira::WatchOutcome& o) { outcomes << o; });
    QProgressDialog* progress = nullptr;
    QTRY_VERIFY((progress = window.findChild<QProgressDialog*>("watchProgress")) && progress->isVisible());
    QCOMPARE(progress->labelText(), "時計用のファイルを書き出しています...");
    box->setFocus();
    QTest::keyClicks(box, "5km");
    QCOMPARE(box->text(), "5km");
    held.release();
    QTRY_COMPARE(outcomes.size(), 1);
    QVERIFY(offTheWindowsThread);
    QCOMPARE(outcomes.front().notes, QStringList{"間引きました"});
    QVERIFY(outcomes.front().error.isEmpty());
    QTRY_VERIFY(!job);
    QVERIFY(!window.findChild<QProgressDialog*>());
}

void WatchExportWindowTest::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
}

QTEST_MAIN(WatchExportWindowTest)
#include "watch_export_window_test.moc"
