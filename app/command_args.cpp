/*
 * Turns the words typed after a command into checked values, and writes answers and refusals to
 * the standard streams. The caller owns the parser and must fill it with Parse or ParseOrHelp
 * before Positional or FormatArgument reads it. Times go from TimeFields through ReadTime to
 * TimeArgument or GunArgument. Readers that return an optional only report that they failed; those
 * that throw UsageError choose the words, and RunCommandLine turns the error into an exit status.
 */
#include "app/command_args.h"

#include <QJsonDocument>
#include <cmath>

#include "app/command_line_texts.h"
#include "core/plain_text.h"
#include "core/duration_text.h"
#include "core/plan_race.h"
#include "core/text_to_float.h"
#include "race/race_words.h"

namespace kelmira {

namespace {

// The words for what QCommandLineParser refused.
QString ParseFault(const QCommandLineParser& parser, const QStringList& args,
                   const QList<QCommandLineOption>& options) {
    if (!parser.unknownOptionNames().isEmpty()) {
        return Words(cli::kUnknownOption).arg(Dashed(parser.unknownOptionNames().constFirst()));
    }
    for (const QCommandLineOption& option : options) {
        for (const QString& name : option.names()) {
            const QString dashed = Dashed(name);
            // Qt takes the next argument as the value whatever it is, so a value can be missing
            // only when the option is the last argument.
            if (!option.valueName().isEmpty() && args.constLast() == dashed) {
                return Words(cli::kMissingValue).arg(dashed);
            }
            if (option.valueName().isEmpty()) {
                for (const QString& arg : args) {
                    if (arg.startsWith(dashed + '=')) return Words(cli::kUnexpectedValue).arg(dashed, arg);
                }
            }
        }
    }
    return parser.errorText();
}

}  // namespace

QString Words(const char* utf8) { return QString::fromUtf8(utf8); }

QString HalfWidthArgument(const QString& text) {
    return QString::fromStdString(HalfWidth(text.toStdString()));
}

QString Dashed(const QString& name) { return (name.size() == 1 ? "-" : "--") + name; }

void Parse(QCommandLineParser& parser, const QStringList& args, const QList<QCommandLineOption>& options) {
    parser.addOptions(options);
    // parse() reports failure by its result, where process() would print Qt's own message and exit
    // before UsageError could be thrown.
    if (!parser.parse(args)) throw UsageError{ParseFault(parser, args, options)};
}

bool ParseOrHelp(QCommandLineParser& parser, const QStringList& args, const QList<QCommandLineOption>& options,
                 const QCommandLineOption& help) {
    Parse(parser, args, options);
    // Help is looked for before the caller counts positional arguments, so "goal --help" needs no
    // DISTANCE; an unknown option beside it still throws in Parse.
    if (!parser.isSet(help)) return false;
    Write(stdout, std::string(cli::kHelp));
    return true;
}

QStringList Positional(const QCommandLineParser& parser, const QStringList& names) {
    QStringList positional = parser.positionalArguments();
    positional.removeFirst();  // the command
    // With the names DISTANCE and LAP and one argument left, the size 1 indexes LAP, the first
    // missing name; with three left, positional[2] is the first extra.
    if (positional.size() < names.size()) throw UsageError{Words(cli::kMissingArgument).arg(names[positional.size()])};
    if (positional.size() > names.size()) throw UsageError{Words(cli::kExtraArgument).arg(positional[names.size()])};
    return positional;
}

QString FormatArgument(const QCommandLineParser& parser, const QCommandLineOption& format, const QStringList& known) {
    // Without the option on the command line this is its default, so the default has to be in
    // `known` as well.
    const QString value = parser.value(format);
    if (!known.contains(value)) throw UsageError{Words(cli::kBadFormat).arg(value, known.join(", "))};
    return value;
}

std::optional<double> PositiveNumber(const QString& text) {
    const std::optional<double> number = TextToFloat(HalfWidthArgument(text).toStdString());
    // NaN is not greater than zero, so the negated test refuses it too; isfinite then stops
    // infinity.
    if (!number || !(*number > 0.0) || !std::isfinite(*number)) return std::nullopt;
    return number;
}

void Write(std::FILE* to, const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), to); }
void Write(std::FILE* to, const QString& text) { Write(to, text.toStdString()); }
void WriteJson(const QJsonObject& json) {
    Write(stdout, QJsonDocument(json).toJson(QJsonDocument::Indented).toStdString());
}

std::variant<Calculation, Refused> Answer(Direction direction, const PaceRequest& request, Reach reach) {
    auto answer = reach == Reach::Plan ? CalculatePlan(direction, request) : Calculate(direction, request);
    // `refused` points into `answer`, so the new message is returned with it; `why` stays as it
    // was, and PaceJson still takes the status from it.
    if (auto* refused = std::get_if<Refused>(&answer); refused && refused->why == Refusal::NotANumber) {
        refused->message = race_words::kBadValue;
    }
    return answer;
}

int Refuse(const std::string& message, const std::optional<QJsonObject>& json) {
    Write(stderr, message + '\n');
    if (json) WriteJson(*json);
    return kRefused;
}

std::optional<QList<int>> TimeFields(const QString& text, qsizetype leadingDigits) {
    const QStringList parts = HalfWidthArgument(text).split(':');
    if (parts.size() != 3 && parts.size() != 2) return std::nullopt;
    QList<int> fields;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // the leading field may drop its zero ("3:30:58", "5:00"); the others have two digits
        if (i == 0 ? part.isEmpty() || part.size() > leadingDigits : part.size() != 2) return std::nullopt;
        // toInt would also accept a sign, so "+5" would pass as a two-character field without this
        // check.
        for (const QChar c : part) {
            if (c < u'0' || c > u'9') return std::nullopt;
        }
        fields.append(part.toInt());
    }
    return fields;
}

std::optional<TDateTime> ReadTime(const QString& text, TwoFields two) {
    const std::optional<QList<int>> fields = TimeFields(text, 2);
    if (!fields) return std::nullopt;
    int hms[3] = {0, 0, 0};
    // Three fields must start at 0 to fit the array. "25:30" as MinutesSeconds starts at 1 and
    // gives 0, 25, 30; as HoursMinutes it gives 25, 30, 0 and fails the hour limit below.
    const qsizetype first = fields->size() == 2 && two == TwoFields::MinutesSeconds ? 1 : 0;
    for (qsizetype i = 0; i < fields->size(); ++i) hms[first + i] = (*fields)[i];
    if (hms[0] > 23 || hms[1] > 59 || hms[2] > 59) return std::nullopt;
    return EncodeTime(static_cast<std::uint16_t>(hms[0]), static_cast<std::uint16_t>(hms[1]),
                      static_cast<std::uint16_t>(hms[2]), 0);
}

TDateTime TimeArgument(const QString& name, const QString& text) {
    if (const auto time = ReadTime(text, TwoFields::MinutesSeconds)) return *time;
    throw UsageError{Words(cli::kBadTime).arg(name, text)};
}

TDateTime SpanArgument(const QString& name, const QString& text) {
    const std::string typed = text.toStdString();
    if (const auto seconds = ReadDuration(typed, DurationPair::MinutesSeconds, kPlanMostSeconds)) {
        // TDateTime counts in days, so 28:30:00, which is 102600 seconds, becomes 1.1875, past the
        // one day that ReadTime stops at.
        return TDateTime(static_cast<double>(*seconds) / kSecondsPerDay);
    }
    throw UsageError{Words(cli::kBadSpan).arg(name, text)};
}

TDateTime GunArgument(const QString& text) {
    if (const auto gun = ReadTime(text, TwoFields::HoursMinutes)) return *gun;
    throw UsageError{Words(cli::kBadStart).arg(text)};
}

}  // namespace kelmira
