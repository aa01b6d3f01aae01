#include "app/cutoffs_command.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/command_line_texts.h"
#include "core/cutoff_guide.h"
#include "core/distance_text.h"
#include "core/race_plan_text.h"
#include "core/text_to_float.h"
#include "core/words.h"

namespace kelmira {

namespace {

enum ExitStatus : int { kRead = 0, kNothingRead = 1, kUsage = 2 };

QString Words(const char* utf8) { return QString::fromUtf8(utf8); }

void Write(std::FILE* to, const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), to); }
void Write(std::FILE* to, const QString& text) { Write(to, text.toStdString()); }

int Usage(const QString& message) {
    Write(stderr, "kelmira: " + message + '\n' + Words(cli::kUsageHint) + '\n');
    return kUsage;
}

// The bytes of the file, or of standard input for "-"; nothing when it cannot be read.
std::optional<QByteArray> Contents(const QString& path, QString& error) {
    QFile file(path);
    const bool opened = path == "-" ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        error = Words(cli::kCutoffsFileUnread).arg(path, file.errorString());
        return std::nullopt;
    }
    return file.readAll();
}

// "H:MM" or "H:MM:SS", hours below a day.
std::optional<TDateTime> GunArgument(const QString& text) {
    const QStringList parts = text.split(':');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    int hms[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.size() != 2 && !(i == 0 && part.size() == 1)) return std::nullopt;
        for (const QChar c : part) {
            if (c < u'0' || c > u'9') return std::nullopt;
        }
        hms[i] = part.toInt();
    }
    if (hms[0] > 23 || hms[1] > 59 || hms[2] > 59) return std::nullopt;
    return EncodeTime(static_cast<std::uint16_t>(hms[0]), static_cast<std::uint16_t>(hms[1]),
                      static_cast<std::uint16_t>(hms[2]), 0);
}

QString PlaceName(const Cutoff& c) {
    return c.place == CutoffPlace::Half ? Words(words::kPlanHalf)
           : c.place == CutoffPlace::Finish ? Words(words::kPlanFinish) : QStringLiteral("km");
}

QJsonObject CutoffJson(const GuideCutoff& c) {
    return {
        {"place", PlaceName(c.cutoff)},
        {"km", c.cutoff.place == CutoffPlace::Km ? QJsonValue(c.cutoff.km) : QJsonValue(QJsonValue::Null)},
        {"closes", QString::fromStdString(ClockText(c.cutoff.closes))},
        {"nextDay", c.day},
        {"from", FromName(c.from)},
    };
}

QJsonObject GuideJson(const std::vector<GuideLine>& lines) {
    QJsonArray entries;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const GuideLine& line = lines[i];
        QJsonArray cutoffs;
        for (const GuideCutoff& c : line.cutoffs) cutoffs.append(CutoffJson(c));
        entries.append(QJsonObject{
            {"line", static_cast<qint64>(i + 1)},
            {"text", QString::fromStdString(line.text)},
            {"status", StatusName(line.status)},
            {"reason", line.reason.empty() ? QJsonValue(QJsonValue::Null) : QString::fromStdString(line.reason)},
            {"cutoffs", cutoffs},
        });
    }
    const GuideCounts n = CountGuide(lines);
    return {{"lines", entries},
            {"summary", QJsonObject{{"read", n.read}, {"check", n.check}, {"unread", n.unread}, {"none", n.none}}}};
}

// "18.2km 11:20:00 clock", "ゴール 翌03:00:00 elapsed": the place, the closing time of day
// marked with its day, and how it was given.
std::string CutoffShown(const GuideCutoff& c, TDateTime gun) {
    const std::string place = c.cutoff.place == CutoffPlace::Km ? KmText(c.cutoff.km) + words::kPlanKm
                                                                 : PlaceName(c.cutoff).toStdString();
    return place + ' ' + TimeOfDayText(gun + ClosesFromGun(c.cutoff, gun)) + ' ' + FromName(c.from);
}

// One line an entry: "3 read 18.2km 11:20:00 clock | the line", the reason in brackets;
// the counts last.
std::string GuideText(const std::vector<GuideLine>& lines, TDateTime gun) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const GuideLine& line = lines[i];
        std::string reading = StatusName(line.status);
        for (std::size_t k = 0; k < line.cutoffs.size(); ++k) {
            reading += (k == 0 ? " " : ", ") + CutoffShown(line.cutoffs[k], gun);
        }
        if (!line.reason.empty()) reading += " (" + line.reason + ")";
        text += std::to_string(i + 1) + ' ' + reading + " | " + line.text + '\n';
    }
    const GuideCounts n = CountGuide(lines);
    text += "read " + std::to_string(n.read) + ", check " + std::to_string(n.check) + ", unread " +
            std::to_string(n.unread) + ", none " + std::to_string(n.none) + '\n';
    return text;
}

}  // namespace

int RunCutoffs(const QStringList& args) {
    const QCommandLineOption help{QStringList{"h", "help"}};
    const QCommandLineOption start{"start", {}, "TIME"};
    const QCommandLineOption distance{"distance", {}, "KM"};
    const QCommandLineOption format{"format", {}, "FORMAT", "text"};
    QCommandLineParser parser;
    parser.addOptions({help, start, distance, format});
    if (!parser.parse(args)) return Usage(parser.errorText());
    if (parser.isSet(help)) {
        Write(stdout, std::string(cli::kHelp));
        return kRead;
    }
    QStringList positional = parser.positionalArguments();
    positional.removeFirst();  // the command
    if (positional.isEmpty()) return Usage(Words(cli::kMissingArgument).arg("FILE"));
    if (positional.size() > 1) return Usage(Words(cli::kExtraArgument).arg(positional[1]));
    if (!QStringList{"text", "json"}.contains(parser.value(format))) {
        return Usage(Words(cli::kBadFormat).arg(parser.value(format), "text, json"));
    }
    GuideRace race;
    if (parser.isSet(start)) {
        const std::optional<TDateTime> gun = GunArgument(parser.value(start));
        if (!gun) return Usage(Words(cli::kBadGuideStart).arg(parser.value(start)));
        race.gun = *gun;
    }
    if (parser.isSet(distance)) {
        const std::optional<double> km = TextToFloat(parser.value(distance).toStdString());
        if (!km || !(*km > 0.0) || !std::isfinite(*km)) return Usage(Words(cli::kBadDistance).arg(parser.value(distance)));
        race.distance = *km;
    }
    QString error;
    const std::optional<QByteArray> bytes = Contents(positional.front(), error);
    if (!bytes) {
        Write(stderr, "kelmira: " + error + '\n');
        return kNothingRead;
    }
    const std::vector<GuideLine> lines = ReadCutoffGuide(bytes->toStdString(), race);
    if (parser.value(format) == "json") {
        Write(stdout, QJsonDocument(GuideJson(lines)).toJson(QJsonDocument::Indented));
    } else {
        Write(stdout, GuideText(lines, race.gun));
    }
    if (GuideCutoffs(lines).empty()) {
        Write(stderr, Words(cli::kNoCutoffRead) + '\n');
        return kNothingRead;
    }
    return kRead;
}

std::optional<std::vector<Cutoff>> CutoffsFile(const QString& path, TDateTime gun, double distance, QString& error) {
    const std::optional<QByteArray> bytes = Contents(path, error);
    if (!bytes) return std::nullopt;
    const std::vector<GuideLine> lines = ReadCutoffGuide(bytes->toStdString(), {gun, distance, BareTimes::Auto});
    // the lines the runner should look at, numbered as in the file
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const GuideLine& line = lines[i];
        if (line.status != GuideStatus::Check && line.status != GuideStatus::Unread) continue;
        Write(stderr, Words(cli::kGuideLineSaid)
                          .arg(path)
                          .arg(i + 1)
                          .arg(Words(StatusName(line.status)), QString::fromStdString(line.reason),
                               QString::fromStdString(line.text)) +
                          '\n');
    }
    return GuideCutoffs(lines);
}

}  // namespace kelmira
