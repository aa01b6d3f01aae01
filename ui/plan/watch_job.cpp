#include "ui/plan/watch_job.h"

#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include "ui/controls.h"
#include "ui/plan/watch_texts.h"

namespace kelmira {

WatchJob::WatchJob(QWidget* window, Work work, int showAfterMs) : QObject(window), window_(window) {
    thread_ = QThread::create([this, work = std::move(work)] {
        WatchOutcome outcome = work();
        QMetaObject::invokeMethod(this, [this, outcome = std::move(outcome)] { finish(outcome); }, Qt::QueuedConnection);
    });
    thread_->setParent(this);
    QTimer::singleShot(showAfterMs, this, &WatchJob::showProgress);
    thread_->start();
}

WatchJob::~WatchJob() {
    delete progress_;
    thread_->wait();
}

void WatchJob::showProgress() {
    if (finished_) return;
    progress_ = new QProgressDialog(controls::Words(watch_texts::kWriting), QString(), 0, 0, window_);
    progress_->setObjectName("watchProgress");
    progress_->setWindowTitle(controls::Words(watch_texts::kDialogTitle));
    progress_->setCancelButton(nullptr);  // the file is nearly there; a half file is never left
    // the job holds copies of all it needs: the runner may go on with the plan meanwhile
    progress_->setWindowModality(Qt::NonModal);
    progress_->setMinimumDuration(0);
    progress_->show();
}

void WatchJob::finish(const WatchOutcome& outcome) {
    finished_ = true;
    delete progress_;
    deleteLater();
    emit done(outcome);
}

}  // namespace kelmira
