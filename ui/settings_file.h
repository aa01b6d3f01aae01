// The program's one settings file, ~/.config/kelmira/kelmira.ini (QSettings' INI name):
// each window keeps its own group in it.
#pragma once

#include <QSettings>

class QEvent;

namespace kelmira {

// the organization and application name that QSettings makes the file's path of
inline constexpr char kSettingsName[] = "kelmira";

inline QSettings SettingsFile() { return QSettings(QSettings::IniFormat, QSettings::UserScope, kSettingsName, kSettingsName); }

// The settings file held open by a window that saves at every change the runner makes.
// A value set is seen at once by every QSettings of the process, which share the file's
// contents; the file is written once the window has painted the change, not before it,
// since the write ends in fdatasync, which takes from under a millisecond to tens of
// milliseconds on a busy or slow disk; and at the latest when the window goes.
class HeldSettings : public QSettings {
public:
    explicit HeldSettings(QObject* parent);

protected:
    bool event(QEvent* event) override;
};

}  // namespace kelmira
