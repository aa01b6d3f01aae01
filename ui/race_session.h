// The open race: what the main window and the plan window show, kept as one race file
// (race/race_file.h). It knows the file the race belongs to, whether the windows differ
// from it (the title's mark), the races opened last (最近のレース), and it keeps the race
// between runs: the file's path in the settings file, and a race with unsaved changes in
// a race file of its own beside the settings file, so that a restart (or a crash) loses
// nothing. docs/race-file.md says what is kept at start.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "race/race_file.h"

class QThread;
class QTimer;

namespace kelmira {

class RaceSession : public QObject {
    Q_OBJECT

public:
    explicit RaceSession(QObject* parent);
    // Waits for the start-up read, then writes what is still to be kept.
    ~RaceSession() override;

    const Race& race() const { return race_; }
    // The race's file; empty for a race never saved.
    const QString& path() const { return path_; }
    // Whether the race differs from its file (or, never saved, from the start values).
    bool modified() const { return modified_; }
    // The race's name, else its file's; empty for a race never saved and never named.
    QString name() const;
    // The race files opened or saved last, the latest first, at most kMostRecent.
    QStringList recent() const { return recent_; }
    static constexpr int kMostRecent = 8;

    // At start, reads the race of the last run on a thread of its own, so that the window
    // shows first, and delivers it with lastRaceRead. From then on, the race is kept.
    void readLastRace();
    // The race read from path is now the open one, without unsaved changes.
    void open(const Race& race, const QString& path);
    // A race of no file is now the open one, without unsaved changes: 新しいレース.
    void startNew(const Race& race);
    // The windows changed the race: edit sets the change.
    template <typename Edit>
    void change(Edit&& edit) {
        edit(race_);
        changed();
    }
    // Saves the race to path, which it then belongs to; the refusal when it cannot be written.
    // A race without a name, or named after its old file, is named after the new one.
    std::optional<RaceRefused> saveAs(const QString& path);
    // The changes are let go: the next start opens the race as its file has it.
    void discardChanges();

signals:
    // The race of the last run, read at start; not for a first start with nothing kept.
    void lastRaceRead(const kelmira::Race& race);
    // The race's name, file, unsaved mark or the recent files changed.
    void stateChanged();

private:
    struct LastRace;
    static LastRace ReadLast();
    void lastRead(LastRace last);
    void changed();
    void remember(const QString& path);
    // Writes the race's file path and the unsaved race, or removes it when there is none;
    // the race on a thread of its own (Soon), or before it returns (Here).
    enum class KeepNow { Soon, Here };
    void keep(KeepNow where);

    Race race_;
    Race saved_;  // the race as its file holds it; the start values for a race never saved
    QString path_;
    bool modified_ = false;
    QStringList recent_;
    bool kept_ = false;  // the race is kept between runs (after readLastRace)
    QThread* reader_ = nullptr;
    // the race as the unsaved race's file holds it, when read from there at start and not
    // written since; its course without its points
    std::optional<Race> unsavedKept_;
    QThread* writer_ = nullptr;  // the unsaved race's last write
    QTimer* keepSoon_ = nullptr;
};

}  // namespace kelmira
