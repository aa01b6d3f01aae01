// The program's one settings file, ~/.config/kelmira/kelmira.ini (QSettings' INI name):
// each window keeps its own group in it.
#pragma once

#include <QSettings>

namespace kelmira {

// the organization and application name that QSettings makes the file's path of
inline constexpr char kSettingsName[] = "kelmira";

inline QSettings SettingsFile() { return QSettings(QSettings::IniFormat, QSettings::UserScope, kSettingsName, kSettingsName); }

}  // namespace kelmira
