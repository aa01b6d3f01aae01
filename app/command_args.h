// What every command of the command line shares: its exit status, the usage error that
// ends it with a hint to --help, reading its arguments against its options, and writing
// bytes as they are.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>

#include "core/clock_time.h"
#include "core/pace_request.h"

namespace kelmira {

enum ExitStatus : int { kResult = 0, kRefused = 1, kUsage = 2 };

// A mistake in the arguments, said on standard error with the hint to --help.
struct UsageError {
    QString message;
};

// A file that cannot be used (a race file, a course file, a race file that cannot be
// written): its message alone on standard error, exit status 1.
struct FileRefused {
    QString message;
};

// The command line's words, kept as UTF-8.
QString Words(const char* utf8);
// An argument's numbers and times as the readers take them: the full-width digits, colons
// and stops of a Japanese input method as ASCII ("４：５０" -> "4:50"); the messages quote
// the argument as it was given.
QString HalfWidthArgument(const QString& text);

// "-h" for a one-letter option name, "--help" for a longer one.
QString Dashed(const QString& name);

// The command's arguments against its options; positional arguments include the command.
// Throws UsageError naming what was wrong: an unknown option, a value option with nothing
// after it, or a value given to an option that takes none ("--per5=1").
void Parse(QCommandLineParser& parser, const QStringList& args, const QList<QCommandLineOption>& options);

// Parse, then the help on standard output when `help` was given; true when it was.
bool ParseOrHelp(QCommandLineParser& parser, const QStringList& args, const QList<QCommandLineOption>& options,
                 const QCommandLineOption& help);

// Exactly the positional arguments the command wants after its name, or the error that
// names the first missing or the first extra one.
QStringList Positional(const QCommandLineParser& parser, const QStringList& names);

// The value of the --format option, one of those the command knows, or the usage error.
QString FormatArgument(const QCommandLineParser& parser, const QCommandLineOption& format, const QStringList& known);

// A number above zero and finite, read as the window's distance box reads it ("42.195", "1e2").
std::optional<double> PositiveNumber(const QString& text);

// How two fields read: a duration (lap, goal, loss) under an hour as MM:SS, a time of
// day as H:MM, which is how runners write both ("25:30" run, "20:00" gun).
enum class TwoFields { MinutesSeconds, HoursMinutes };

// The two or three numbers of a time as runners write it, "3:30:58" or "25:30": digits
// only, the leading field one to `leadingDigits` long, the others exactly two.
std::optional<QList<int>> TimeFields(const QString& text, qsizetype leadingDigits);

// "H:MM:SS", or two fields as `two` says: "3:30:58", "25:30", "5:00", "20:00". The hours
// stay below a day, as the window's time pickers hold them.
std::optional<TDateTime> ReadTime(const QString& text, TwoFields two);

// A TIME argument (a lap, goal or loss: "3:30:58", "25:30"), or the usage error that names it.
TDateTime TimeArgument(const QString& name, const QString& text);

// A lap, goal or loss of the plan ("28:30:00", "5:30", "３：３０：００"), hours past 24 kept up
// to 239:59:59, or the usage error that names it.
TDateTime SpanArgument(const QString& name, const QString& text);

// The --start value, a time of day as the cut-off times are read ("9:00" is nine o'clock),
// or the usage error.
TDateTime GunArgument(const QString& text);

// Bytes as they are: the pace band must reach the terminal exactly as Ctrl+C copies it.
void Write(std::FILE* to, const std::string& bytes);
void Write(std::FILE* to, const QString& text);
void WriteJson(const QJsonObject& json);

// The calculation, its refusals worded as the window words them: a distance that is no
// number gets the window's message for it, not the conversion's ("'abc' は浮動小数点数
// ではありません."). The main window's calculation (below a day), or the plan's, which
// runs past a day up to its limits (core/plan_race.h).
enum class Reach { Day, Plan };
std::variant<Calculation, Refused> Answer(Direction direction, const PaceRequest& request, Reach reach = Reach::Day);

// A refused calculation or plan: its message on standard error, and the JSON object on
// standard output when asked for; the exit status kRefused.
int Refuse(const std::string& message, const std::optional<QJsonObject>& json);

}  // namespace kelmira
