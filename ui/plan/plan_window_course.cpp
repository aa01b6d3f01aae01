// The course of the plan window: opened from a GPX file (button or drop) and read off the
// window's thread, dropped again, kept in the race, fitted to the race and shown in one
// line under the strategy.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include "core/race_plan_text.h"
#include "gpx/gpx_reader.h"
#include "ui/message_box.h"
#include "ui/controls.h"
#include "ui/plan/course_reader.h"
#include "ui/plan/plan_texts.h"
#include "ui/plan/plan_window.h"

namespace kelmira {

namespace {

using controls::Named;
using controls::Words;

// The one local file a drag carries, or nothing.
QString DraggedFile(const QMimeData* data) {
    // Two files dropped together count as nothing rather than as the first one, and front() is
    // reached only with exactly one URL.
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    // A link dragged from a browser has no local path and gives the empty string, which both drag
    // handlers take as a refusal.
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// The course line with a figure held to its unit and to the word before it by no-break
// spaces: wrapped at any width, it never reads 「上り 64 / m」 or 「42.50 / km」.
QString KeptWithUnits(const QString& line) {
    QString kept = line;
    kept.replace(QRegularExpression(QStringLiteral("(?<=\\d) (?=[A-Za-z%])")), QStringLiteral("\u00a0"));
    kept.replace(QRegularExpression(QStringLiteral("(?<=[^\\s・→]) (?=\\d)")), QStringLiteral("\u00a0"));
    return kept;
}

}  // namespace

void PlanWindow::setupCourse() {
    courseButton = Named(new QPushButton(Words(plan_texts::kCourseOpen), this), "openCourse", plan_texts::kCourseOpen,
                         plan_texts::kHintCourseOpen);
    dropCourseButton = Named(new QPushButton(Words(plan_texts::kCourseDrop), this), "dropCourse",
                             plan_texts::kCourseDrop, plan_texts::kHintCourseDrop);
    courseLine = Named(new QLabel(Words(plan_texts::kCourseNone), this), "courseLine", plan_texts::kCourseLineName,
                       plan_texts::kHintCourseLine);
    courseLine->setWordWrap(true);
    courseLine->setTextFormat(Qt::PlainText);  // the name comes from the file
    courseLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(courseButton, &QPushButton::clicked, this, &PlanWindow::openCourse);
    connect(dropCourseButton, &QPushButton::clicked, this, &PlanWindow::dropCourse);
    courseReader = new CourseReader(this);
    connect(courseReader, &CourseReader::done, this, &PlanWindow::courseRead);
    // a reading of less than half a second shows nothing; a longer one its progress
    readingShown = new QTimer(this);
    readingShown->setSingleShot(true);
    connect(readingShown, &QTimer::timeout, this, &PlanWindow::showReading);
    setAcceptDrops(true);
}

void PlanWindow::openCourse() {
    QFileDialog dialog(this, Words(plan_texts::kCourseDialog), controls::DialogFolder(courseFolder),
                       Words(plan_texts::kCourseFilter));
    dialog.setObjectName("courseDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    loadCourse(dialog.selectedFiles().front());
}

void PlanWindow::dropCourse() {
    course.reset();
    fitted.reset();
    unfitKm.reset();
    courseProblem.clear();
    refresh();
    emit courseChanged(course);
}

void PlanWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DraggedFile(event->mimeData()).isEmpty() && !courseReader->reading()) event->acceptProposedAction();
}

void PlanWindow::dropEvent(QDropEvent* event) {
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    if (QFileInfo(path).suffix().compare(QLatin1String("kelmira"), Qt::CaseInsensitive) == 0) {
        // a race file: the main window opens it, once the drop is over
        QTimer::singleShot(0, this, [this, path] { emit raceDropped(path); });
        return;
    }
    loadCourse(path);
}

void PlanWindow::loadCourse(const QString& path) {
    if (!courseReader->read(path, last ? std::optional<double>(last->distance) : std::nullopt)) return;
    courseButton->setEnabled(false);
    dropCourseButton->setEnabled(false);
    readingShown->start(500);
}

void PlanWindow::showReading() {
    if (!courseReader->reading()) return;
    courseLine->setText(Words(plan_texts::kCourseReading).arg(courseReader->percent()));
    readingShown->start(100);
}

void PlanWindow::courseRead() {
    readingShown->stop();
    courseButton->setEnabled(true);
    CourseReader::Result read = courseReader->take();
    if (read.cancelled) {
        showCourseLine();  // the race opened meanwhile keeps its own course
        return;
    }
    if (const QString* refused = std::get_if<QString>(&read.read)) {
        showCourseLine();
        ShowErrorReport(this, *refused);
        return;
    }
    // the file's bytes are kept with the course, so that the race file carries them
    RaceCourse loaded = std::get<RaceCourse>(std::move(read.read));
    std::optional<CourseProfile> fits;
    if (read.fit) {
        // another race's file is said now, while the user has it in mind
        if (const CourseRefused* refused = std::get_if<CourseRefused>(&*read.fit)) {
            showCourseLine();
            ShowErrorReport(this, CourseFileMessage(loaded.fileName, refused->message));
            return;
        }
        fits = std::get<CourseProfile>(std::move(*read.fit));
    }
    course = std::move(loaded);
    fitted = std::move(fits);
    unfitKm.reset();
    courseProblem.clear();
    courseFolder = QFileInfo(read.path).absolutePath();
    refresh();
    emit courseChanged(course);
}

const CourseProfile* PlanWindow::fittedCourse() {
    if (!course || !last) return nullptr;
    if (fitted && fitted->distanceKm == last->distance) return &*fitted;
    if (unfitKm == last->distance) return nullptr;  // refused already: courseProblem says why
    fitted.reset();
    auto fitting = FitCourse(*course->course, last->distance);
    if (const CourseRefused* refused = std::get_if<CourseRefused>(&fitting)) {
        // a course that fitted the last race may not fit this one: flat, and said so
        courseProblem = Words(plan_texts::kCourseUnused).arg(CourseFileMessage(course->fileName, refused->message));
        unfitKm = last->distance;
        return nullptr;
    }
    unfitKm.reset();
    courseProblem.clear();
    fitted = std::get<CourseProfile>(std::move(fitting));
    return &*fitted;
}

void PlanWindow::showCourseLine() {
    dropCourseButton->setEnabled(course.has_value() && !courseReader->reading());
    if (!courseProblem.isEmpty()) {
        courseLine->setText(courseProblem);
        return;
    }
    if (!fitted) {
        courseLine->setText(course ? QString::fromStdString(course->course->name) : Words(plan_texts::kCourseNone));
        return;
    }
    const CourseSummary summary = SummaryOf(*fitted);
    QString text = Words(plan_texts::kCourseLine)
                       .arg(QString::fromStdString(summary.name),
                            QString::fromStdString(MeasuredText(summary, fitted->distanceKm)),
                            QString::fromStdString(MetresText(summary.climb)),
                            QString::fromStdString(MetresText(summary.descent)));
    for (const std::string& note : {GapNote(summary), SmoothingNote(summary)}) {
        if (!note.empty()) text += Words(plan_texts::kCourseNoteSeparator) + QString::fromStdString(note);
    }
    courseLine->setText(KeptWithUnits(text));
}

}  // namespace kelmira
