// The program's one settings file, ~/.config/kelmira/kelmira.ini (QSettings' INI name):
// each window keeps its own group in it.
#pragma once

#include <QSettings>

namespace kelmira {

inline QSettings SettingsFile() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "kelmira", "kelmira");
}

}  // namespace kelmira
