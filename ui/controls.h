// How the windows name and describe their controls: for the tests, a screen reader and a tooltip.
#pragma once

#include <QLabel>
#include <QStandardPaths>
#include <QString>
#include <string>

namespace kelmira::controls {

inline QString Words(const char* utf8) { return QString::fromUtf8(utf8); }
inline QString Words(const std::string& utf8) { return QString::fromStdString(utf8); }

// Where a file dialog opens: the folder of the last file the window opened or saved there,
// else the user's documents.
inline QString DialogFolder(const QString& last) {
    return last.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : last;
}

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

// The opening that every window and dialog of the main window's shares: its name for the
// tests, its title, the same as its name for a screen reader, and the main window's pixel
// font, which a window does not take from its parent otherwise.
inline void OpenWindow(QWidget* window, const char* objectName, const char* title) {
    window->setObjectName(objectName);
    window->setWindowTitle(Words(title));
    window->setAccessibleName(Words(title));
    if (QWidget* parent = window->parentWidget()) window->setFont(parent->font());
}

// A control's caption: its text, its name for a screen reader, and the buddy that Alt and
// a click on it reach; named after the buddy ("gunTimeLabel").
inline QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(Words(text), parent);
    label->setObjectName(buddy->objectName() + "Label");
    label->setAccessibleName(Words(text));
    label->setBuddy(buddy);
    return label;
}

// How the time boxes show a time: a time of day with two-digit hours (the gun, a
// cut-off's closing time, and the settings file), and a span as the main window shows it.
inline constexpr char kClockFormat[] = "HH:mm:ss";
inline constexpr char kSpanFormat[] = "H:mm:ss";

}  // namespace kelmira::controls
