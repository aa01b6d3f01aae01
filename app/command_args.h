// What every command of the command line shares: its exit status, the usage error that
// ends it with a hint to --help, reading its arguments against its options, and writing
// bytes as they are.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <string>

#include "core/clock_time.h"

namespace kelmira {

enum ExitStatus : int { kResult = 0, kRefused = 1, kUsage = 2 };

// A mistake in the arguments, said on standard error with the hint to --help.
struct UsageError {
    QString message;
};

// "-h" for a one-letter option name, "--help" for a longer one.
QString Dashed(const QString& name);

// The command's arguments against its options; positional arguments include the command.
// Throws UsageError naming what was wrong: an unknown option, a value option with nothing
// after it, or a value given to an option that takes none ("--per5=1").
void Parse(QCommandLineParser& parser, const QStringList& args, const QList<QCommandLineOption>& options);

// How two fields read: a duration (lap, goal, loss) under an hour as MM:SS, a time of
// day as H:MM, which is how runners write both ("25:30" run, "20:00" gun).
enum class TwoFields { MinutesSeconds, HoursMinutes };

// "H:MM:SS", or two fields as `two` says: "3:30:58", "25:30", "5:00", "20:00". The hours
// stay below a day, as the window's time pickers hold them.
std::optional<TDateTime> ReadTime(const QString& text, TwoFields two);

// Bytes as they are: the pace band must reach the terminal exactly as Ctrl+C copies it.
void Write(std::FILE* to, const std::string& bytes);
void Write(std::FILE* to, const QString& text);

}  // namespace kelmira
