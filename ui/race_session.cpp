#include "ui/race_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "ui/plan/plan_store.h"
#include "ui/settings_file.h"

namespace kelmira {

namespace {

constexpr char kFileKey[] = "race/file";
constexpr char kRecentKey[] = "race/recent";
// the race with unsaved changes, beside the settings file
constexpr char kUnsavedName[] = "unsaved-race.kelmira";
// a change is kept this long after the last one, not at every step of a spin box
constexpr int kKeepAfterMs = 500;

QString UnsavedFile(const QSettings& store) {
    return QFileInfo(store.fileName()).absolutePath() + '/' + QString::fromLatin1(kUnsavedName);
}

std::optional<Race> ReadIfRace(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return std::nullopt;
    auto read = ReadRaceFile(path);
    if (Race* race = std::get_if<Race>(&read)) return std::move(*race);
    return std::nullopt;
}

}  // namespace

struct RaceSession::LastRace {
    std::optional<Race> race;  // none: a first start, or the last race is gone
    Race saved;
    QString path;
    QStringList recent;
    bool fromOldSettings = false;
    bool asSaved = false;  // the race is its file's, without unsaved changes
    bool asKept = false;   // the race is the unsaved race's file, read as it was kept
};

RaceSession::RaceSession(QObject* parent) : QObject(parent) {
    keepSoon_ = new QTimer(this);
    keepSoon_->setSingleShot(true);
    keepSoon_->setInterval(kKeepAfterMs);
    connect(keepSoon_, &QTimer::timeout, this, [this] { keep(KeepNow::Soon); });
}

RaceSession::~RaceSession() {
    if (reader_) reader_->wait();
    if (keepSoon_->isActive()) keep(KeepNow::Here);
    if (writer_) writer_->wait();
}

QString RaceSession::name() const {
    if (!race_.name.isEmpty()) return race_.name;
    return path_.isEmpty() ? QString() : QFileInfo(path_).completeBaseName();
}

RaceSession::LastRace RaceSession::ReadLast() {
    const QSettings store = SettingsFile();
    LastRace last;
    last.recent = store.value(kRecentKey).toStringList().mid(0, kMostRecent);
    if (!store.contains(kFileKey)) {
        // a version before the race file: its plan settings and course become an unsaved race
        const std::optional<OldPlanSettings> old = ReadOldPlanSettings(store);
        if (!old) return last;
        Race race;
        race.settings = old->choices.settings;
        race.bandTimeOfDay = old->choices.bandTimeOfDay;
        if (!old->coursePath.isEmpty()) {
            auto embedded = EmbedCourseFile(old->coursePath);
            if (RaceCourse* course = std::get_if<RaceCourse>(&embedded)) race.course = std::move(*course);
        }
        last.race = std::move(race);
        last.fromOldSettings = true;
        return last;
    }
    last.path = store.value(kFileKey).toString();
    std::optional<Race> saved = ReadIfRace(last.path);
    if (!saved) last.path.clear();  // gone or broken: the race starts anew, and 最近のレース still names it
    last.race = ReadIfRace(UnsavedFile(store));
    last.asKept = last.race.has_value();
    if (saved) {
        // the same course, once: the unsaved race's bytes of it shared with its file's
        if (last.race && last.race->course && saved->course && last.race->course->gpx == saved->course->gpx) {
            last.race->course->gpx = saved->course->gpx;
        }
        last.saved = *saved;
        last.asSaved = !last.race;
        if (!last.race) last.race = std::move(saved);
    }
    return last;
}

void RaceSession::readLastRace() {
    kept_ = true;
    reader_ = QThread::create([this] {
        LastRace last = ReadLast();
        QMetaObject::invokeMethod(this, [this, last = std::move(last)]() mutable { lastRead(std::move(last)); },
                                  Qt::QueuedConnection);
    });
    reader_->setParent(this);
    reader_->start();
}

void RaceSession::lastRead(LastRace last) {
    recent_ = last.recent;
    if (!last.race) {
        emit stateChanged();
        return;
    }
    race_ = std::move(*last.race);
    saved_ = std::move(last.saved);
    path_ = last.path;
    if (last.asKept) {
        // what the unsaved race's file holds: not written again until the race differs
        unsavedKept_ = race_;
    }
    emit lastRaceRead(race_);  // the windows show it, and report what they changed
    // what they show of a file's race is the race as saved, as when it is opened
    if (last.asSaved) saved_ = AsFileHolds(race_);
    changed();
    if (last.fromOldSettings) {
        // kept as an unsaved race from now on, in place of the old settings, which go once
        // it is written
        keep(KeepNow::Here);
        QSettings store = SettingsFile();
        ForgetOldPlanSettings(store);
    }
}

void RaceSession::open(const Race& race, const QString& path) {
    race_ = race;
    saved_ = race;
    path_ = QFileInfo(path).absoluteFilePath();
    remember(path_);
    changed();
}

void RaceSession::startNew(const Race& race) {
    race_ = race;
    saved_ = race;
    path_.clear();
    changed();
}

void RaceSession::changed() {
    modified_ = AsFileHolds(race_) != saved_;
    if (kept_) keepSoon_->start();
    emit stateChanged();
}

std::optional<RaceRefused> RaceSession::saveAs(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // the name the runner gave stays; one that only echoes the old file's follows the new
    const QString oldName = race_.name;
    const bool named = race_.name.isEmpty() || (!path_.isEmpty() && race_.name == QFileInfo(path_).completeBaseName());
    if (named) race_.name = QFileInfo(absolute).completeBaseName();
    Race file = AsFileHolds(race_);
    const std::optional<RaceRefused> refused = WriteRaceFile(absolute, file);
    if (!refused) saved_ = std::move(file);
    if (refused) {
        race_.name = oldName;
        return refused;
    }
    path_ = absolute;
    remember(path_);
    changed();
    return std::nullopt;
}

void RaceSession::discardChanges() {
    saved_ = race_;
    modified_ = false;
    if (kept_) keep(KeepNow::Soon);
    emit stateChanged();
}

void RaceSession::remember(const QString& path) {
    recent_.removeAll(path);
    recent_.prepend(path);
    while (recent_.size() > kMostRecent) recent_.removeLast();
}

void RaceSession::keep(KeepNow where) {
    keepSoon_->stop();
    if (!kept_) return;
    QSettings store = SettingsFile();
    store.setValue(kFileKey, path_);
    store.setValue(kRecentKey, recent_);
    const QString unsaved = UnsavedFile(store);
    const bool writing = writer_ && writer_->isRunning();
    if (!modified_ || where == KeepNow::Here) {
        if (writer_) writer_->wait();
    } else if (writing) {
        keepSoon_->start();  // again once the write under way is over
        return;
    }
    if (!modified_) {
        unsavedKept_.reset();
        QFile::remove(unsaved);
        return;
    }
    Race fitting = AsFileHolds(race_);
    // the race read at start from this file and shown unchanged: writing it again would
    // only cost the memory and time of turning its course into a file once more
    if (unsavedKept_ && fitting == *unsavedKept_) return;
    unsavedKept_.reset();
    // written on a thread of its own: a race with a large course takes tens of milliseconds
    // to turn into its file, and a full disk or a slow one should not hold up the window;
    // a race that cannot be kept is still open, and kept at the next change
    const auto write = [race = std::move(fitting), unsaved] {
        QDir().mkpath(QFileInfo(unsaved).absolutePath());
        WriteRaceFile(unsaved, race);
    };
    if (where == KeepNow::Here) {
        write();
        return;
    }
    delete writer_;
    writer_ = QThread::create(write);
    writer_->setParent(this);
    writer_->start();
}

}  // namespace kelmira
