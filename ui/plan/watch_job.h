// A watch file made and written off the window's thread: the timed GPX of a course of a
// million points takes a couple of seconds to write, which would hold up the window.
// Past half a second a progress box says the file is being written; the window stays
// usable behind it. The outcome comes back on the window's thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QProgressDialog;
class QThread;

namespace kelmira {

// What the runner is told once the work is done: why no file was written, or, written,
// what was done to fit the format.
struct WatchOutcome {
    QString error;  // empty when written
    QStringList notes;
};

class WatchJob : public QObject {
    Q_OBJECT

public:
    using Work = std::function<WatchOutcome()>;
    // Starts work on a thread of its own; a child of window, whose progress box it shows
    // after showAfterMs.
    WatchJob(QWidget* window, Work work, int showAfterMs = kShowAfterMs);
    // Waits for the work: a file half written is never left (QSaveFile), and one asked
    // for is finished.
    ~WatchJob() override;

    static constexpr int kShowAfterMs = 500;

signals:
    // On the window's thread, once; the job then deletes itself.
    void done(const kelmira::WatchOutcome& outcome);

private:
    void showProgress();
    void finish(const WatchOutcome& outcome);

    QWidget* window_;
    QThread* thread_ = nullptr;
    QPointer<QProgressDialog> progress_;
    bool finished_ = false;
};

}  // namespace kelmira
