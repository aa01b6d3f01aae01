// Drives the real window as a user does: shows a fresh form, clicks and types on
// its controls, and answers the modal message boxes it opens.
#pragma once

#include <QString>
#include <QStringList>
#include <QTest>
#include <memory>
#include <optional>

#include "tests/ui/box_closer.h"
#include "ui/main_form.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QTimeEdit;

// Sets a time editor by clicking its hours and typing its time over the selected sections.
void TypeTime(QTimeEdit* edit, const QString& hms);
// Types text into a line edit, replacing what it held; the focus stays there. Non-ASCII
// text comes as a Japanese input method hands it over.
void TypeOver(QLineEdit* edit, const QString& text);
// Lets every event and zero-time timer that is due run, until none is left: what a check
// that something does NOT happen waits for, instead of a fixed time.
void SettleEvents();
// Picks an entry of a combo box with the keyboard: Home, then Down to it.
void PickByKeys(QComboBox* box, int index);
// Clicks the entry of an open menu that has this object name; false when there is none.
bool ClickMenuEntry(QMenu* menu, const QString& name);

class FormDriver {
public:
    FormDriver();
    ~FormDriver();

    kelmira::TForm1& form() { return *form_; }
    template <typename T = QWidget>
    T* control(const char* name) const;

    // A pick in the preset list with the mouse: open it, click the entry.
    void pickPreset(int index);
    // Types text into the distance box, replacing what it held (focus stays there).
    void typeDistance(const QString& text);
    // Sets a picker by typing its time over the selected sections.
    void typeTime(const char* picker, const QString& hms);
    void click(const char* name);
    // Moves the keyboard focus on with Tab and lets queued checks run.
    void tab();

    QString time(const char* picker) const;
    QStringList lines() const;
    quint16 lapKm() const;

private:
    std::unique_ptr<kelmira::TForm1> form_;
};

template <typename T>
T* FormDriver::control(const char* name) const {
    T* found = form_->findChild<T*>(name);
    if (!found) qFatal("no control %s", name);
    return found;
}
