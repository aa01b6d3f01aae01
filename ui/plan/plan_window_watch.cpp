// The plan window's export for the runner's watch: レース → 時計用に書き出す... asks the
// format and the race's day, then the file, and says what was done to fit the format. The
// file is made and written off the window's thread (WatchJob).
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <optional>

#include "ui/controls.h"
#include "ui/message_box.h"
#include "ui/plan/plan_texts.h"
#include "ui/plan/plan_window.h"
#include "ui/plan/watch_dialog.h"
#include "ui/plan/watch_job.h"
#include "ui/plan/watch_texts.h"
#include "watch/watch_export.h"

namespace kelmira {

using controls::Words;

namespace {

// The file to write, through the save dialog; empty when the runner cancels.
QString AskWatchTarget(QWidget* parent, bool gpx, const QString& name, QString& folder) {
    folder = controls::DialogFolder(folder);
    QFileDialog dialog(parent, Words(watch_texts::kSaveTitle), folder,
                       Words(gpx ? watch_texts::kGpxFilter : watch_texts::kFitFilter));
    dialog.setObjectName("saveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(gpx ? "gpx" : "fit");
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString target = dialog.selectedFiles().front();
    folder = QFileInfo(target).absolutePath();
    return target;
}

// Nothing when written; else why not.
QString WriteWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return {};
    return file.errorString();
}

// What the file is made of, owned here, so that the window may change its course meanwhile.
struct WatchWork {
    WatchRequest request;  // points at course and profile
    std::shared_ptr<const Course> course;
    std::optional<CourseProfile> profile;
    WatchFormat format = WatchFormat::FitCourse;
    QString target;
};

// The file made and written, off the window's thread.
WatchOutcome MadeAndWritten(const WatchWork& work) {
    const auto made = ExportWatch(work.request, work.format);
    if (const auto* refused = std::get_if<WatchExportRefused>(&made)) return {refused->message, {}};
    const WatchExport& file = std::get<WatchExport>(made);
    if (const QString failure = WriteWhole(work.target, file.bytes); !failure.isEmpty()) {
        return {Words(plan_texts::kSaveFailed).arg(QDir::toNativeSeparators(work.target), failure), {}};
    }
    return {{}, file.notes};
}

}  // namespace

void PlanWindow::exportWatch() {
    if (findChild<WatchJob*>()) return;  // one file at a time: the last is still being written
    if (!last || plan.rows.empty()) {
        ShowMessage(this, Words(watch_texts::kNoPlan));
        return;
    }
    const CourseProfile* profile = fittedCourse();
    const bool onCourse = profile && course && course->course;
    WatchDialog ask(this, onCourse, watchDay.isValid() ? watchDay : QDate::currentDate());
    if (ask.exec() != QDialog::Accepted) return;
    watchDay = ask.day();
    const WatchFormat format = ask.format();
    const QString suggested = !raceName.isEmpty() ? raceName
                              : onCourse          ? QString::fromStdString(course->course->name)
                                                  : Words(watch_texts::kDefaultName);
    const QString target = AskWatchTarget(this, format == WatchFormat::Gpx, suggested, saveFolder);
    if (target.isEmpty()) return;

    auto job = std::make_shared<WatchWork>();
    job->request.done = *last;
    job->request.settings = choices.settings;
    if (onCourse) {
        job->course = course->course;
        job->profile = *profile;
        job->request.course = job->course.get();
        job->request.profile = &*job->profile;
    }
    // the race's name on the watch; a race never named nor saved goes by its watch file's
    job->request.name = raceName.isEmpty() ? QFileInfo(target).completeBaseName() : raceName;
    job->request.date = watchDay;
    job->format = format;
    job->target = target;
    const QString shown = QDir::toNativeSeparators(target);
    auto* writing = new WatchJob(this, [job] { return MadeAndWritten(*job); });
    // the outcome is queued to this thread, so it cannot come before this connection
    connect(writing, &WatchJob::done, this, [this, shown](const WatchOutcome& outcome) {
        if (!outcome.error.isEmpty()) {
            ShowErrorReport(this, outcome.error);
            return;
        }
        // what was done to fit the format, so that the runner is not surprised on the watch
        if (!outcome.notes.isEmpty()) {
            ShowMessage(this, Words(watch_texts::kWritten).arg(shown) + '\n' + outcome.notes.join('\n'));
        }
    });
}

}  // namespace kelmira
