/*
 * Reads a course file, parses it as GPX and, when a distance is given, fits it, all on a worker
 * thread. read() starts that thread; its end reaches finished(), which emits done, and take() then
 * hands over the result. Both threads share one State, whose atomics carry progress and the stop
 * request during the run.
 */
#include "ui/plan/course_reader.h"

#include <QFileInfo>
#include <QThread>

#include <atomic>

#include "gpx/gpx_reader.h"

namespace kelmira {

// What the reading's thread and the window share: the thread writes the result before it
// ends, the window takes it after (QThread::finished, then wait()).
struct CourseReader::State {
    std::atomic<bool> stop = false;
    std::atomic<int> percent = 0;
    bool cancelled = false;  // the window's thread alone
    Result result;
};

namespace {

// A file that cannot be read or parsed returns early, with the message in read and fit left empty.
CourseReader::Result ReadAndFit(const QString& path, std::optional<double> km, std::atomic<bool>& stop,
                                std::atomic<int>& percent) {
    CourseReader::Result result{path, QString(), std::nullopt};
    std::variant<QByteArray, QString> bytes = FileBytes(path);
    if (const QString* refused = std::get_if<QString>(&bytes)) {
        result.read = *refused;
        return result;
    }
    RaceCourse embedded{QFileInfo(path).fileName(), std::get<QByteArray>(std::move(bytes)), {}, {}};
    const auto progress = [&](std::size_t done, std::size_t total) {
        // Multiplied before the integer division: 33 of 66 gives 50, where dividing first would
        // give 0.
        percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
        return !stop.load();
    };
    std::variant<Course, GpxRefused> read = ReadGpx(embedded.gpx, embedded.fileName, progress);
    if (const GpxRefused* refused = std::get_if<GpxRefused>(&read)) {
        result.read = refused->message;  // empty when stopped: nobody takes it
        return result;
    }
    embedded.course = std::make_shared<const Course>(std::get<Course>(std::move(read)));
    // The last look at stop: the fit is not handed the flag, so once begun it runs to its end.
    if (km && !stop) result.fit = FitCourse(*embedded.course, *km);
    result.read = std::move(embedded);
    return result;
}

}  // namespace

CourseReader::CourseReader(QObject* parent) : QObject(parent) {}

CourseReader::~CourseReader() {
    if (!thread_) return;
    state_->stop = true;
    thread_->wait();
}

bool CourseReader::read(const QString& path, std::optional<double> km) {
    if (thread_) return false;
    state_ = std::make_shared<State>();
    thread_.reset(QThread::create([state = state_, path, km] {
        state->result = ReadAndFit(path, km, state->stop, state->percent);
    }));
    // Queued to the reader's own thread, so thread_ stays set, and read() refuses, until
    // finished() has run there.
    connect(thread_.get(), &QThread::finished, this, &CourseReader::finished);
    thread_->start();
    return true;
}

void CourseReader::cancel() {
    if (!thread_) return;
    state_->stop = true;
    state_->cancelled = true;
}

int CourseReader::percent() const { return state_ ? state_->percent.load() : 0; }

void CourseReader::finished() {
    thread_->wait();
    thread_.reset();
    emit done();
}

CourseReader::Result CourseReader::take() {
    // Call once after done: state_ must be set, and is dropped below, so percent() returns to 0.
    Result result = std::move(state_->result);
    // a reading may finish before it sees the stop: cancelled all the same
    result.cancelled = state_->cancelled;
    state_.reset();
    return result;
}

}  // namespace kelmira
