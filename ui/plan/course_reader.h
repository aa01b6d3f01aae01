// A course file read and fitted off the window's thread, so that a large file (a million
// points, 66 MB: some 400 ms) never blocks the window: the bytes, the parse and the fit
// run on a thread of their own, and the window is told when they are done.
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

#include "core/course.h"
#include "race/race_file.h"

class QThread;

namespace kelmira {

class CourseReader : public QObject {
    Q_OBJECT

public:
    // What a reading gives: the course with its file's bytes, or the message refusing the
    // file; and the course fitted to the distance asked for, when one was.
    struct Result {
        QString path;
        std::variant<RaceCourse, QString> read;
        std::optional<std::variant<CourseProfile, CourseRefused>> fit;
        // dropped by the window: another race was opened while the file was read
        bool cancelled = false;
    };

    explicit CourseReader(QObject* parent);
    // A reading under way is stopped (at its next megabyte) and waited for.
    ~CourseReader() override;

    // Starts reading the file at path, fitted to km when given; false while another
    // reading is under way.
    bool read(const QString& path, std::optional<double> km);
    bool reading() const { return thread_ != nullptr; }
    // Stops the reading under way (at its next megabyte) without waiting for it; `done`
    // still tells when it is over, with a result marked cancelled.
    void cancel();
    // How far the parse of the file is, 0 to 100.
    int percent() const;
    // The result of the reading that `done` told of.
    Result take();

signals:
    void done();

private:
    struct State;
    void finished();

    std::shared_ptr<State> state_;
    std::unique_ptr<QThread> thread_;
};

}  // namespace kelmira
