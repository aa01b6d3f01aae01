// How the windows name and describe their controls: for the tests, a screen reader and a tooltip.
#pragma once

#include <QString>
#include <string>

namespace kelmira::controls {

inline QString Words(const char* utf8) { return QString::fromUtf8(utf8); }
inline QString Words(const std::string& utf8) { return QString::fromStdString(utf8); }

// Names a control for the tests, and describes it for a screen reader and as a tooltip.
template <typename T>
T* Named(T* control, const char* objectName, const char* name, const char* hint) {
    control->setObjectName(objectName);
    control->setAccessibleName(Words(name));
    if (hint) {
        control->setAccessibleDescription(Words(hint));
        control->setToolTip(Words(hint));
    }
    return control;
}

}  // namespace kelmira::controls
