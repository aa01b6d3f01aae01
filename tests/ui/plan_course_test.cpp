// The race plan window on a course, driven as a user does: a GPX file opened through the
// real file dialog or dropped on the window, the course's columns, line and profile, the
// course dropped again, a jump between tracks and a noisy track said in the course line,
// a bad file refused with the plan kept, and the course of an older version's settings.
#include <cstdlib>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimeEdit>
#include <QUrl>
#include <QWindow>

#include <string>

#include "tests/common/course_maker.h"
#include "tests/ui/plan_driver.h"
#include "ui/plan/plan_band.h"

namespace {

using namespace kelmira::testing_course;

// A marathon over a hill, drawn 42.5 km long: flat to 10 km, up to 300 m at 20 km, down to
// the flat at 30 km; fitted to the race, the top comes at 19.86 km.
const std::vector<Corner> kHill{{0, 0}, {10, 0}, {20, 300}, {30, 0}, {42.195, 0}};

// The pixels of the chart's lower half that are not its background.
int FilledBelow(QWidget* chart) {
    const QImage image = chart->grab().toImage();
    const QRgb background = chart->palette().color(QPalette::Base).rgb();
    int filled = 0;
    for (int y = image.height() / 2; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) filled += image.pixel(x, y) != background ? 1 : 0;
    }
    return filled;
}

// Where a label of this font and width breaks text: the text of each line, in order.
QStringList LaidOut(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

}  // namespace

class PlanCourseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void openedThroughTheDialogThenDropped();
    void aDroppedFileLoads();
    void theLineSaysWhatWasLeftOutOrSmoothed_data();
    void theLineSaysWhatWasLeftOutOrSmoothed();
    void aBadFileKeepsThePlan_data();
    void aBadFileKeepsThePlan();
    void oldSettingsBecomeAnUnsavedRace();
    void oldSettingsWithTheCourseGone();
    void theLineNeverBreaksInsideAFigure();
    void bandMarksHillySegments_data();
    void bandMarksHillySegments();
    void cleanup();

private:
    QTemporaryDir dir_;
    QString hill_;
};

void PlanCourseTest::initTestCase() {
    QVERIFY(dir_.isValid());
    hill_ = Write(dir_, "hill.gpx", CourseGpx(MakeCourse(kHill, 42.5, 4251, "丘越えマラソン")));
    Write(dir_, "broken.gpx", "<gpx><trk><trkseg><trkpt lat=\"1\"");
    Write(dir_, "ultra.gpx", CourseGpx(MakeCourse({{0, 0}}, 100.0, 1000)));
}

void PlanCourseTest::openedThroughTheDialogThenDropped() {
    PlanDriver ui;
    ui.main().click("Button1");  // a marathon at 5:00 a km
    QWidget* plan = ui.openByShortcut();
    QVERIFY(plan);
    auto* line = ui.control<QLabel>("courseLine");
    QCOMPARE(line->text(), "コース: なし（平坦として計画しています）");
    QVERIFY(!ui.table().front().contains("標高"));
    QVERIFY(!ui.control<QPushButton>("dropCourse")->isEnabled());
    const int flatFill = FilledBelow(ui.control("planChart"));

    ui.fileThrough("openCourse", hill_);
    QTRY_VERIFY(ui.table().front().contains("標高"));
    QCOMPARE(ui.table().front().split('\t').mid(0, 5), (QStringList{"地点", "km", "標高", "上り", "下り"}));
    // the top at 20 km, climbed from 15 km; the runner passes it later than the flat plan says
    QCOMPARE(ui.column("標高").value(3), "296");
    QCOMPARE(ui.column("上り").value(3), "145");
    QCOMPARE(ui.column("下り").value(3), "3");
    QCOMPARE(ui.column("号砲から").value(3), "01:44:49");
    QCOMPARE(ui.column("号砲から").constLast(), "03:30:58");  // the finish kept
    // read with its no-break spaces as plain ones (theLineNeverBreaksInsideAFigure)
    QCOMPARE(line->text().replace(QChar(0x00A0), ' '), "コース: 丘越えマラソン ・ コース実測 42.50 km → 42.195 km に合わせています ・ "
                           "累積標高 上り 298 m 下り 298 m");
    QVERIFY(ui.control<QPushButton>("dropCourse")->isEnabled());
    QVERIFY(FilledBelow(ui.control("planChart")) > flatFill + 1000);  // the profile under the line
    // the course is the race's now: an unsaved change of it
    QVERIFY(ui.main().form().isWindowModified());

    ui.click("dropCourse");
    QVERIFY(!ui.table().front().contains("標高"));
    QCOMPARE(ui.column("号砲から").value(3), "01:40:00");
    QCOMPARE(line->text(), "コース: なし（平坦として計画しています）");
    // the profile gone (it filled 1,000 pixels and more); a relayout of the course line may
    // move the chart's edge by a few pixels
    QTRY_VERIFY(std::abs(FilledBelow(ui.control("planChart")) - flatFill) < 100);
    QVERIFY(!ui.main().form().isWindowModified());  // the race as it started again

    // the required pace stays the flat figure, and its column says so
    const QAbstractItemModel* table = ui.control<QTableView>("planTable")->model();
    const int required = ui.table().front().split('\t').indexOf("必要ペース");
    QVERIFY(table->headerData(required, Qt::Horizontal, Qt::ToolTipRole).toString().contains("平坦"));
    QCOMPARE(table->headerData(required, Qt::Horizontal, Qt::AccessibleDescriptionRole),
             table->headerData(required, Qt::Horizontal, Qt::ToolTipRole));

    // the new controls speak for themselves
    for (const char* name : {"openCourse", "dropCourse", "courseLine"}) {
        QVERIFY(!ui.control(name)->accessibleName().isEmpty());
        QVERIFY(!ui.control(name)->accessibleDescription().isEmpty());
    }
}

void PlanCourseTest::aDroppedFileLoads() {
    PlanDriver ui;
    ui.main().click("Button1");
    QWidget* plan = ui.openByShortcut();
    QVERIFY(plan);
    DropFile(plan, hill_);
    QTRY_VERIFY(ui.table().front().contains("標高"));
    QVERIFY(ui.control<QLabel>("courseLine")->text().startsWith("コース: 丘越えマラソン"));
}

void PlanCourseTest::theLineSaysWhatWasLeftOutOrSmoothed_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("note");  // a pattern for the end of the course line
    QTest::addColumn<int>("climb");     // the course line's climb at most, m
    QTest::newRow("a jump of 12.7 km between tracks")
        << Write(dir_, "jumped.gpx", CourseGpx(Joined({Segment(0, 20, 30), Segment(32.7, 54.895, 30)})))
        << " ・ 記録の切れ目で 12\\.70 km 飛んでいる所（1か所）は距離に含めていません$" << 0;
    QTest::newRow("a flat road under 15 m of noise")
        << Write(dir_, "noisy.gpx", CourseGpx(WithNoise(MakeCourse({{0, 30}}, 42.195, 844), 15.0)))
        << " ・ 標高の平滑化 前後 1100 m（上り下りが 100 m ごとに入れ替わる細かな揺れが多く、"
           "坂ではなくノイズと見なしました。前後 100 m では上り \\d{3}m）$"
        << 100;
}

void PlanCourseTest::theLineSaysWhatWasLeftOutOrSmoothed() {
    QFETCH(QString, file);
    QFETCH(QString, note);
    QFETCH(int, climb);
    PlanDriver ui;
    ui.main().click("Button1");  // a marathon
    QVERIFY(ui.openByShortcut());
    ui.fileThrough("openCourse", file);
    QTRY_VERIFY(ui.table().front().contains("標高"));
    const QString line = ui.control<QLabel>("courseLine")->text().replace(QChar(0x00A0), ' ');
    QVERIFY2(line.contains(QRegularExpression(note)), qPrintable(line));
    const QRegularExpressionMatch climbed = QRegularExpression("累積標高 上り (\\d+) m").match(line);
    QVERIFY2(climbed.hasMatch() && climbed.captured(1).toInt() <= climb, qPrintable(line));
    QCOMPARE(ui.column("号砲から").constLast(), "03:30:58");  // the finish kept
}

void PlanCourseTest::aBadFileKeepsThePlan_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("truncated") << "broken.gpx" << "「broken.gpx」: ファイルが途中で切れています。";
    QTest::newRow("another race")
        << "ultra.gpx" << "「ultra.gpx」: コースの長さ 100.00 km がレースの距離 42.195 km と10%以上違います。";
}

void PlanCourseTest::aBadFileKeepsThePlan() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    PlanDriver ui;
    ui.main().click("Button1");
    QVERIFY(ui.openByShortcut());
    ui.fileThrough("openCourse", hill_);
    QTRY_VERIFY(ui.table().front().contains("標高"));
    const QStringList before = ui.table();
    const QString line = ui.control<QLabel>("courseLine")->text();

    BoxCloser boxes;
    ui.fileThrough("openCourse", dir_.filePath(file));
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().front().text, message);
    QCOMPARE(boxes.seen().front().icon, QMessageBox::Critical);
    QCOMPARE(ui.table(), before);
    QCOMPARE(ui.control<QLabel>("courseLine")->text(), line);
}

// The settings of a version before race files: its course and plan settings become an
// unsaved race at the first start, the course embedded in it; the old keys are then gone.
void PlanCourseTest::oldSettingsBecomeAnUnsavedRace() {
    QTemporaryDir settings;
    QDir().mkpath(settings.filePath("kelmira"));
    const QString hill = Write(dir_, "old-hill.gpx", CourseGpx(MakeCourse(kHill, 42.5, 4251, "丘越えマラソン")));
    {
        QSettings file(PlanDriver::settingsFile(settings.path()), QSettings::IniFormat);
        file.setValue("plan/course", hill);
        file.setValue("plan/gun", "07:30:00");
        file.setValue("plan/cutoffs", "30km 12:00:00");
    }
    {
        PlanDriver ui(settings.path());
        QTRY_COMPARE(ui.main().form().windowHandle()->title(), "無題* — Kelmira");
        QVERIFY(ui.openByShortcut());
        QVERIFY(ui.table().front().contains("標高"));
        QCOMPARE(ui.column("号砲から").value(3), "01:44:49");
        QCOMPARE(ui.control<QTimeEdit>("gunTime")->time(), QTime(7, 30));
        QCOMPARE(ui.control<QListWidget>("cutoffList")->count(), 1);
        QSettings file(PlanDriver::settingsFile(settings.path()), QSettings::IniFormat);
        QVERIFY(!file.childGroups().contains("plan"));
    }
    // the course travels in the race: the GPX file is no longer needed
    QVERIFY(QFile::remove(hill));
    PlanDriver ui(settings.path());
    QTRY_COMPARE(ui.main().form().windowHandle()->title(), "無題* — Kelmira");
    QVERIFY(ui.openByShortcut());
    QVERIFY(ui.table().front().contains("標高"));
    QCOMPARE(ui.control<QTimeEdit>("gunTime")->time(), QTime(7, 30));
}

void PlanCourseTest::oldSettingsWithTheCourseGone() {
    QTemporaryDir settings;
    QDir().mkpath(settings.filePath("kelmira"));
    {
        QSettings file(PlanDriver::settingsFile(settings.path()), QSettings::IniFormat);
        file.setValue("plan/course", dir_.filePath("moved-away.gpx"));
        file.setValue("plan/every", "1km");
    }
    PlanDriver ui(settings.path());
    BoxCloser boxes;
    QTRY_COMPARE(ui.main().form().windowHandle()->title(), "無題* — Kelmira");  // the split points differ from the start's
    QVERIFY(ui.openByShortcut());
    QCOMPARE(ui.control<QLabel>("courseLine")->text(), "コース: なし（平坦として計画しています）");
    QVERIFY(!ui.table().front().contains("標高"));
    QCOMPARE(ui.control<QComboBox>("splitEvery")->currentIndex(), 0);
    QVERIFY(boxes.seen().isEmpty());
}

void PlanCourseTest::bandMarksHillySegments_data() {
    QTest::addColumn<double>("climb");
    QTest::addColumn<double>("descent");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("down");
    QTest::newRow("a climb") << 85.4 << 2.0 << "↑85m" << "";
    QTest::newRow("a descent") << 0.0 << 40.0 << "" << "↓40m";
    QTest::newRow("both") << 12.0 << 10.0 << "↑12m" << "↓10m";
    QTest::newRow("10 m as the table rounds it") << 9.6 << 9.4 << "↑10m" << "";
    QTest::newRow("flat enough") << 9.0 << 0.0 << "" << "";
}

void PlanCourseTest::bandMarksHillySegments() {
    QFETCH(double, climb);
    QFETCH(double, descent);
    QFETCH(QString, up);
    QFETCH(QString, down);
    kelmira::PlanRow row;
    row.climb = climb;
    row.descent = descent;
    QCOMPARE(kelmira::HillMarks(row), std::make_pair(up, down));
    QCOMPARE(kelmira::HillMarks(kelmira::PlanRow{}), std::make_pair(QString(), QString()));  // no course
}

// The course line wraps between its parts, never inside 「上り 298 m」 or 「42.50 km」: at
// the window's opening width and at every width it may be narrowed or widened to.
void PlanCourseTest::theLineNeverBreaksInsideAFigure() {
    PlanDriver ui;
    ui.main().click("Button1");
    QWidget* plan = ui.openByShortcut();
    QVERIFY(plan);
    DropFile(plan, hill_);
    QTRY_VERIFY(ui.table().front().contains("標高"));
    auto* line = ui.control<QLabel>("courseLine");
    const QString text = line->text();
    QList<int> widths{line->contentsRect().width()};
    for (int width = 80; width <= 900; width += 7) widths << width;
    // a break falls inside a figure when a line ends on one and the next goes on with its
    // unit, or a line ends on a word and the next begins with its figure
    const QRegularExpression unitAfter(QStringLiteral("^[A-Za-z%]"));
    const QRegularExpression figureAfter(QStringLiteral("^\\d"));
    for (int width : widths) {
        const QStringList lines = LaidOut(text, line->font(), width);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString before = lines[i - 1].trimmed();
            const QString broken = lines[i - 1] + " / " + lines[i];
            QVERIFY2(before.isEmpty() || !before.back().isDigit() || !unitAfter.match(lines[i]).hasMatch(),
                     qPrintable(broken));
            QVERIFY2(before.isEmpty() || before.endsWith(QStringLiteral("・")) || before.endsWith(QStringLiteral("→")) ||
                         !figureAfter.match(lines[i]).hasMatch(),
                     qPrintable(broken));
        }
    }
}

void PlanCourseTest::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
}

QTEST_MAIN(PlanCourseTest)
#include "plan_course_test.moc"
