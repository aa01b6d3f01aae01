// The plan window's export for the runner's watch: レース → 時計用に書き出す... asks the
// format and the race's day, then the file, and says what was done to fit the format.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

#include "ui/controls.h"
#include "ui/message_box.h"
#include "ui/plan/plan_texts.h"
#include "ui/plan/plan_window.h"
#include "ui/plan/watch_dialog.h"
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

}  // namespace

void PlanWindow::exportWatch() {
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

    WatchRequest request;
    request.done = *last;
    request.settings = choices.settings;
    if (onCourse) {
        request.course = course->course.get();
        request.profile = profile;
    }
    // the race's name on the watch; a race never named nor saved goes by its watch file's
    request.name = raceName.isEmpty() ? QFileInfo(target).completeBaseName() : raceName;
    request.date = watchDay;
    const auto made = ExportWatch(request, format);
    if (const auto* refused = std::get_if<WatchExportRefused>(&made)) {
        ShowErrorReport(this, refused->message);
        return;
    }
    const WatchExport& file = std::get<WatchExport>(made);
    const QString shown = QDir::toNativeSeparators(target);
    if (const QString failure = WriteWhole(target, file.bytes); !failure.isEmpty()) {
        ShowErrorReport(this, Words(plan_texts::kSaveFailed).arg(shown, failure));
        return;
    }
    // what was done to fit the format, so that the runner is not surprised on the watch
    if (!file.notes.isEmpty()) ShowMessage(this, Words(watch_texts::kWritten).arg(shown) + '\n' + file.notes.join('\n'));
}

}  // namespace kelmira
