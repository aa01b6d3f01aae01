// How the plan window names and describes its controls.
#pragma once

#include <QString>

namespace kelmira::plan_controls {

inline QString Words(const char* utf8) { return QString::fromUtf8(utf8); }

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

}  // namespace kelmira::plan_controls
