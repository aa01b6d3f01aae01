// Runs the built program (KELMIRA_PROGRAM) as a process, the way a script on a machine
// without a display does: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ProgramRun {
    bool finished = false;  // within the time allowed
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The environment a run gets: this process's, without any display.
QProcessEnvironment DisplaylessEnvironment();

ProgramRun RunProgram(const QStringList& args, const QProcessEnvironment& environment = DisplaylessEnvironment());

// Runs another program file the same way, ended after waitMs if it has not ended by then.
ProgramRun RunFile(const QString& program, const QStringList& args, const QProcessEnvironment& environment,
                   int waitMs);
