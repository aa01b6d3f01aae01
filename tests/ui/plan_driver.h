// Drives the race plan window as a user does: a fresh main window, a calculation
// there, the plan window opened from the main window's menu or its shortcut, and
// clicks and typing on the plan window's controls. The plan window's settings go to a
// folder of the test's own: a fresh one for each driver unless one is named.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class QDialog;
class QTimer;

#include "tests/ui/form_driver.h"

#include <memory>
#include <string>

// Answers the file dialogs that open while it lives with path, from a timer, as the user
// would (confirming a replacement when the file exists).
std::unique_ptr<QTimer> AnswerFileDialogs(const QString& path);
// Drops a file on a window, as a file manager's drag does: the drag enters, then drops.
void DropFile(QWidget* window, const QString& path);
// Writes the text as the file named in the folder; its path.
QString Write(const QTemporaryDir& dir, const QString& name, const std::string& text);

class PlanDriver {
public:
    // settings: the folder the plan window's settings are in; empty: a fresh one
    explicit PlanDriver(const QString& settings = {});

    FormDriver& main() { return main_; }
    // The settings file the plan window reads and writes in a folder.
    static QString settingsFile(const QString& folder);
    // Makes the main window the active one again, as a click on it would.
    void backToMain();

    // Right-clicks the main window's free surface; the context menu, open.
    QMenu* openMenu();
    // Opens the plan from its menu entry, or with its shortcut.
    QWidget* openFromMenu();
    QWidget* openByShortcut();
    // The open plan window; fails the test when there is none.
    QWidget* window();

    template <typename T = QWidget>
    T* control(const char* name);
    void click(const char* name);
    void typeTime(const char* name, const QString& hms);
    // Replaces a spin box's text and presses Enter, or the key given (Tab to leave the box).
    void typeNumber(const char* name, const QString& text, Qt::Key last = Qt::Key_Return);
    // Picks an entry of a combo box with the keyboard.
    void pick(const char* combo, int index);
    // The dialog that 貼り付け opens to confirm the pasted lines, once it is shown and
    // active; nullptr when none opens.
    QDialog* pasteDialog();
    bool pasteDialogOpen();
    // Puts text on the clipboard and clicks 貼り付け; the dialog it opened, or nullptr.
    QDialog* openPaste(const QString& text);
    // Pastes text as cut-offs: 貼り付け, then 追加 with the rows the dialog ticked.
    void pasteCutoffs(const QString& text);

    // The table as shown: the headings, then one line a row, cells joined by tabs.
    QStringList table();
    // One column of the table, by its heading.
    QStringList column(const QString& heading);

    // Clicks a button that opens a file dialog, to open or to save, and answers it with
    // path (confirming a replacement when a saved file exists).
    void fileThrough(const char* button, const QString& path);

private:
    QWidget* opened();
    QTemporaryDir fresh_;
    FormDriver main_;
};

template <typename T>
T* PlanDriver::control(const char* name) {
    T* found = window()->findChild<T*>(name);
    if (!found) qFatal("no control %s in the plan window", name);
    return found;
}
