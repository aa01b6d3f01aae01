// Runs the built program (KELMIRA_PROGRAM) as a process, the way a script on a machine
// without a display does: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

struct ProgramRun {
    bool finished = false;  // within the time allowed
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The environment a run gets: this process's, without any display.
QProcessEnvironment DisplaylessEnvironment();

ProgramRun RunProgram(const QStringList& args, const QProcessEnvironment& environment = DisplaylessEnvironment());
// The same with input on its standard input, which is then closed, as a pipe into it ends.
ProgramRun RunProgram(const QStringList& args, const QByteArray& input);

// Runs another program file the same way, ended after waitMs if it has not ended by then;
// with input, that is written to it and its standard input closed.
ProgramRun RunFile(const QString& program, const QStringList& args, const QProcessEnvironment& environment,
                   int waitMs, const std::optional<QByteArray>& input = std::nullopt);

// A command line written with single spaces, as in a shell: "plan 42.195 --lap 5:00".
QStringList Words(const char* line);

// What a command line with a mistake in it writes to standard error: the fault, then the hint.
QString Usage(const QString& fault);

// The names of a JSON object's fields, in any order.
QSet<QString> Keys(const QJsonObject& json);
