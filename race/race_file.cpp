#include "race/race_file.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "core/cutoff.h"
#include "core/duration_text.h"
#include "core/plan_race.h"
#include "core/text_to_float.h"
#include "gpx/gpx_texts.h"
#include "race/race_texts.h"

namespace kelmira {

namespace {

using namespace race_texts;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QString Named(const QString& fileName, const QString& what) {
    return Utf8(gpx_texts::kFileOpen) + fileName + Utf8(gpx_texts::kFileClose) + what;
}

// The names of the fields, as the file spells them.
namespace field {
constexpr char kFormat[] = "format";
constexpr char kVersion[] = "version";
constexpr char kName[] = "name";
constexpr char kDistance[] = "distance";
constexpr char kDirection[] = "direction";
constexpr char kLapKm[] = "lapKm";
constexpr char kLap[] = "lap";
constexpr char kGoal[] = "goal";
constexpr char kLoss[] = "loss";
constexpr char kGun[] = "gun";
constexpr char kDate[] = "date";
constexpr char kEvery[] = "every";
constexpr char kStrategy[] = "strategy";
constexpr char kBand[] = "band";
constexpr char kCutoffs[] = "cutoffs";
constexpr char kGuide[] = "guide";
constexpr char kCourse[] = "course";
constexpr char kCourseFile[] = "file";
constexpr char kCourseGpx[] = "gpx";
constexpr char kCourseBase64[] = "gpxBase64";
}  // namespace field

// The words of the fields that take one of a few words, in the order of their values.
struct WordPair {
    const char* first;
    const char* second;
};
constexpr WordPair kDirectionNames{"goalFromLap", "lapFromGoal"};
constexpr WordPair kBandNames{"fromGun", "timeOfDay"};

struct EveryName {
    SplitEvery every;
    const char* name;
};
constexpr EveryName kEveryNames[] = {{SplitEvery::Km1, "1"}, {SplitEvery::Km5, "5"}, {SplitEvery::Mile, "mile"},
                                     {SplitEvery::Km10, "10"}, {SplitEvery::CutoffsOnly, "cutoffs"}};

// A field that cannot be used: the message after the file's name. Raised inside the
// reader only, and caught where ReadRace turns it into a refusal.
struct Problem {
    QString what;
};

// A value as compact JSON text: "\"東京\"", "-2.5", "null".
QByteArray Scalar(const QJsonValue& value) {
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);  // the array's brackets
}

// A value as the file has it, on one line and not overlong: "\"5:00\"", "12.3", "null".
QString Shown(const QJsonValue& value) {
    constexpr qsizetype kMost = 48;
    // a long text cut before it is quoted, so that a whole embedded course is not
    const QJsonValue shorter = value.isString() ? QJsonValue(value.toString().left(kMost + 1)) : value;
    QString text = QString::fromUtf8(Scalar(shorter));
    if (text.size() > kMost) text = text.left(kMost) + QStringLiteral("…");
    return text;
}

[[noreturn]] void Bad(const QString& name, const QJsonValue& value, const QString& takes) {
    throw Problem{Utf8(kBadValue).arg(name, Shown(value), takes)};
}

// "H:MM:SS" or "HH:MM:SS" below a day, whole seconds.
std::optional<TDateTime> Clock(const QJsonValue& value) {
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,2}):([0-5][0-9]):([0-5][0-9])")));
    if (!value.isString()) return std::nullopt;
    const QRegularExpressionMatch match = form.match(value.toString());
    if (!match.hasMatch()) return std::nullopt;
    const auto part = [&match](int i) { return static_cast<std::uint16_t>(match.capturedView(i).toUInt()); };
    if (part(1) > 23) return std::nullopt;
    return EncodeTime(part(1), part(2), part(3), 0);
}

QString ClockValue(TDateTime time) { return QString::fromStdString(ClockText(time)); }

// "H:MM:SS", the hours one to three digits, up to the plan's 239:59:59, whole seconds:
// a file of an earlier version holds the same form below a day.
std::optional<TDateTime> Span(const QJsonValue& value) {
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,3}):([0-5][0-9]):([0-5][0-9])")));
    if (!value.isString()) return std::nullopt;
    const QRegularExpressionMatch match = form.match(value.toString());
    if (!match.hasMatch()) return std::nullopt;
    const auto part = [&match](int i) { return static_cast<std::int64_t>(match.capturedView(i).toUInt()); };
    const std::int64_t seconds = part(1) * 3600 + part(2) * 60 + part(3);
    if (seconds > kPlanMostSeconds) return std::nullopt;
    return TDateTime(static_cast<double>(seconds) / kSecondsPerDay);
}

// A span with its hours past 24 kept: "28:30:00".
QString SpanValue(TDateTime span) { return QString::fromStdString(DurationText(ShownSeconds(span))); }

// Qt's JSON reader and writer drop a byte-order mark that starts a name or a text in some
// of their paths and keep it in others, so a text is taken without any: as it will be
// written and read again.
QString Unmarked(QString text) {
    qsizetype marks = 0;
    while (marks < text.size() && text[marks] == QChar::ByteOrderMark) ++marks;
    return text.remove(0, marks);
}

QString TextOf(const QJsonValue& value) { return Unmarked(value.toString()); }

// A value rebuilt from its names and texts taken without a leading byte-order mark.
QJsonValue AsWritten(const QJsonValue& value) {
    if (value.isString()) return TextOf(value);
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray()) out.append(AsWritten(item));
        return out;
    }
    if (value.isObject()) {
        const QJsonObject in = value.toObject();
        QJsonObject out;
        for (auto it = in.begin(); it != in.end(); ++it) out.insert(Unmarked(it.key()), AsWritten(it.value()));
        return out;
    }
    return value;
}

// An object under its names taken without a leading byte-order mark; its values as they are.
// Shared, not copied, when no name has one: the object may hold a whole course.
QJsonObject Renamed(const QJsonObject& in) {
    const QStringList names = in.keys();
    const auto marked = [](const QString& name) { return name.startsWith(QChar::ByteOrderMark); };
    if (std::none_of(names.begin(), names.end(), marked)) return in;
    QJsonObject out;
    for (auto it = in.begin(); it != in.end(); ++it) out.insert(Unmarked(it.key()), it.value());
    return out;
}

// Reads the fields of one object, each noted as taken as it is read, so that what is left
// at the end is what this version does not know. The object is only read, never changed:
// a change would copy it whole, course and all.
class Fields {
public:
    explicit Fields(const QJsonObject& object, QString prefix = {})
        : object_(Renamed(object)), prefix_(std::move(prefix)) {}

    QString Name(const char* key) const { return prefix_ + Utf8(key); }

    // The field's value; absent is a problem unless `optional` (then null).
    QJsonValue Take(const char* key, bool optional = false) {
        const auto at = object_.constFind(QLatin1StringView(key));
        if (at == object_.constEnd()) {
            if (optional) return QJsonValue(QJsonValue::Null);
            throw Problem{Utf8(kMissing).arg(Name(key))};
        }
        taken_ << Utf8(key);
        return *at;
    }

    QString Text(const char* key) {
        const QJsonValue value = Take(key);
        if (!value.isString()) Bad(Name(key), value, Utf8(kTakesText));
        return TextOf(value);
    }

    TDateTime Duration(const char* key) {
        const QJsonValue value = Take(key);
        const std::optional<TDateTime> span = Span(value);
        if (!span) Bad(Name(key), value, Utf8(kTakesDuration));
        return *span;
    }

    TDateTime Time(const char* key, const char* takes) {
        const QJsonValue value = Take(key);
        const std::optional<TDateTime> time = Clock(value);
        if (!time) Bad(Name(key), value, Utf8(takes));
        return *time;
    }

    // One of two words: false for the first, true for the second.
    bool Either(const char* key, const WordPair& names, const char* takes) {
        const QJsonValue value = Take(key);
        if (value == QJsonValue(Utf8(names.first))) return false;
        if (value == QJsonValue(Utf8(names.second))) return true;
        Bad(Name(key), value, Utf8(takes));
    }

    // What the reader did not take, as it will be written.
    QJsonObject Rest() const {
        QJsonObject rest;
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (!taken_.contains(it.key())) rest.insert(it.key(), AsWritten(it.value()));
        }
        return rest;
    }

private:
    QJsonObject object_;
    QString prefix_;
    QStringList taken_;
};

void ReadVersion(Fields& fields) {
    const QJsonValue value = fields.Take(field::kVersion);
    const double version = value.toDouble(-1.0);
    if (!value.isDouble() || !(version >= 1.0) || version != std::floor(version)) {
        Bad(fields.Name(field::kVersion), value, Utf8(kTakesVersion));
    }
    if (version > kRaceVersion) throw Problem{Utf8(kNewer).arg(Shown(value)).arg(kRaceVersion)};
}

// The distance box's text, which the calculation reads as a number above zero.
std::string ReadDistance(Fields& fields) {
    const QJsonValue value = fields.Take(field::kDistance);
    const std::string text = TextOf(value).toStdString();
    const std::optional<double> km = TextToFloat(text);
    if (!value.isString() || !km || !(*km > 0.0)) Bad(fields.Name(field::kDistance), value, Utf8(kTakesDistance));
    return text;
}

std::uint16_t ReadLapKm(Fields& fields) {
    const QJsonValue value = fields.Take(field::kLapKm);
    if (value == QJsonValue(1)) return 1;
    if (value == QJsonValue(5)) return 5;
    Bad(fields.Name(field::kLapKm), value, Utf8(kTakesLapKm));
}

SplitEvery ReadEvery(Fields& fields) {
    const QJsonValue value = fields.Take(field::kEvery);
    for (const EveryName& e : kEveryNames) {
        if (value == QJsonValue(Utf8(e.name))) return e.every;
    }
    Bad(fields.Name(field::kEvery), value, Utf8(kTakesEvery));
}

double ReadStrategy(Fields& fields) {
    const QJsonValue value = fields.Take(field::kStrategy);
    if (!value.isDouble() || !StrategyFits(value.toDouble())) {
        Bad(fields.Name(field::kStrategy), value, Utf8(kTakesStrategy));
    }
    return value.toDouble();
}

// Each cut-off a line, within the race's distance.
std::vector<Cutoff> ReadCutoffs(Fields& fields, double distance) {
    const QJsonValue value = fields.Take(field::kCutoffs);
    if (!value.isArray()) Bad(fields.Name(field::kCutoffs), value, Utf8(kTakesCutoffs));
    const QJsonArray lines = value.toArray();
    std::vector<Cutoff> cutoffs;
    cutoffs.reserve(static_cast<std::size_t>(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = Utf8(kCutoffItem).arg(fields.Name(field::kCutoffs)).arg(i + 1);
        const std::optional<Cutoff> cutoff =
            lines[i].isString() ? ReadCutoffText(lines[i].toString().toStdString()) : std::nullopt;
        if (!cutoff) Bad(name, lines[i], Utf8(kTakesCutoff));
        if (CutoffRefusal(*cutoff, distance) != CutoffFault::None) {
            Bad(name, lines[i], Utf8(kTakesCutoffInRace).arg(QString::fromStdString(DistanceText(distance))));
        }
        cutoffs.push_back(*cutoff);
    }
    return cutoffs;
}

// The gun's day, "YYYY-MM-DD"; none when the field is null or absent (a file of an earlier version).
std::optional<RaceDate> ReadDate(Fields& fields) {
    const QJsonValue value = fields.Take(field::kDate, true);
    if (value.isNull()) return std::nullopt;
    const std::optional<RaceDate> date = value.isString() ? ReadIsoDate(value.toString().toStdString()) : std::nullopt;
    if (!date) Bad(fields.Name(field::kDate), value, Utf8(kTakesDate));
    return date;
}

std::string ReadGuide(Fields& fields) {
    const QJsonValue value = fields.Take(field::kGuide, true);
    if (!value.isNull() && !value.isString()) Bad(fields.Name(field::kGuide), value, Utf8(kTakesTextOrNull));
    return TextOf(value).toStdString();
}

// The course object as taken from the file, its GPX not yet read: the GPX's text is turned
// into bytes and read only once the JSON document is let go, so that the document, the
// text, its bytes and the GPX reader's work are never all held at once (a recorded course
// is megabytes of each).
struct CourseToRead {
    RaceCourse course;  // all but the GPX's bytes when they are still text
    QString text;       // the GPX as the file's text, or null when it came in base64
    QString field;      // "course.gpx", "course.gpxBase64": the field a refusal names
};

// The course object: its file's name and its bytes, as text or in base64.
std::optional<CourseToRead> TakeCourse(Fields& fields) {
    const QJsonValue value = fields.Take(field::kCourse, true);
    if (value.isNull()) return std::nullopt;
    if (!value.isObject()) Bad(fields.Name(field::kCourse), value, Utf8(kTakesCourse));
    Fields course(value.toObject(), fields.Name(field::kCourse) + '.');
    CourseToRead read;
    read.course.fileName = course.Text(field::kCourseFile);
    const QJsonValue text = course.Take(field::kCourseGpx, true);
    const QJsonValue base64 = course.Take(field::kCourseBase64, true);
    if (text.isNull() == base64.isNull()) Bad(fields.Name(field::kCourse), value, Utf8(kTakesGpx));
    read.field = course.Name(text.isNull() ? field::kCourseBase64 : field::kCourseGpx);
    if (!text.isNull()) {
        if (!text.isString()) Bad(read.field, text, Utf8(kTakesText));
        read.text = TextOf(text);
    } else {
        const auto decoded = QByteArray::fromBase64Encoding(base64.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!base64.isString() || !decoded) Bad(read.field, base64, Utf8(kTakesBase64));
        read.course.gpx = *decoded;
    }
    read.course.unknown = course.Rest();
    return read;
}

// The course's GPX bytes, and the course read from them.
RaceCourse ReadCourse(CourseToRead read) {
    if (!read.text.isNull()) {
        read.course.gpx = read.text.toUtf8();
        read.text = QString();
    }
    std::variant<Course, GpxRefused> points = ReadGpx(read.course.gpx, read.course.fileName);
    if (const GpxRefused* refused = std::get_if<GpxRefused>(&points)) {
        throw Problem{Utf8(kBadCourse).arg(read.field, refused->message)};
    }
    read.course.course = std::make_shared<const Course>(std::get<Course>(std::move(points)));
    return std::move(read.course);
}

// The race's fields, and its course still to be read.
struct RaceFields {
    Race race;
    std::optional<CourseToRead> course;
};

RaceFields ReadFields(const QJsonObject& object) {
    Fields fields(object);
    if (fields.Take(field::kFormat, true) != QJsonValue(Utf8(kRaceFormat))) throw Problem{Utf8(kNotRace)};
    ReadVersion(fields);
    RaceFields read;
    Race& race = read.race;
    race.name = fields.Text(field::kName);
    race.distance = ReadDistance(fields);
    race.direction = fields.Either(field::kDirection, kDirectionNames, kTakesDirection) ? Direction::LapFromGoal
                                                                                         : Direction::GoalFromLap;
    race.lapKm = ReadLapKm(fields);
    race.lap = fields.Duration(field::kLap);
    race.goal = fields.Duration(field::kGoal);
    race.loss = fields.Duration(field::kLoss);
    PlanSettings& settings = race.settings;
    settings.gun = fields.Time(field::kGun, kTakesTimeOfDay);
    settings.date = ReadDate(fields);
    settings.every = ReadEvery(fields);
    settings.strategy = ReadStrategy(fields);
    race.bandTimeOfDay = fields.Either(field::kBand, kBandNames, kTakesBand);
    settings.cutoffs = ReadCutoffs(fields, *TextToFloat(race.distance));
    race.guide = ReadGuide(fields);
    read.course = TakeCourse(fields);
    race.unknown = fields.Rest();
    return read;
}

// Why bytes are no JSON object: cut off before their end, or the line where they stop
// being JSON.
QString NotJson(const QByteArray& bytes, const QJsonParseError& error) {
    if (bytes.trimmed().isEmpty()) return Utf8(kNotRace);
    const qsizetype at = std::clamp<qsizetype>(error.offset, 0, bytes.size());
    if (at == bytes.size()) return Utf8(kTruncated);
    return Utf8(kNotJson).arg(bytes.first(at).count('\n') + 1);
}

QJsonObject CourseJson(const RaceCourse& course) {
    QJsonObject json = course.unknown;
    json[field::kCourseFile] = course.fileName;
    // the file's own text where its bytes are UTF-8 without a byte-order mark (which Qt's JSON
    // writer would drop), as most GPX files are; else its bytes in base64
    const QString text = QString::fromUtf8(course.gpx);
    if (text.toUtf8() == course.gpx && !text.startsWith(QChar::ByteOrderMark)) {
        json[field::kCourseGpx] = text;
    } else {
        json[field::kCourseBase64] = QString::fromLatin1(course.gpx.toBase64());
    }
    return json;
}

// The order of the fields in a file that this version writes.
constexpr const char* kFieldOrder[] = {
    field::kFormat, field::kVersion, field::kName,     field::kDistance, field::kDirection, field::kLap,
    field::kLapKm,  field::kGoal,    field::kLoss,     field::kGun,      field::kDate,      field::kEvery,
    field::kStrategy,
    field::kBand,   field::kCutoffs, field::kGuide,    field::kCourse,
};

// A value as Qt writes it indented, its lines after the first moved in by one level
// (a JSON text holds no line break inside a string, so every one is the writer's).
QByteArray Indented(const QJsonValue& value) {
    if (!value.isObject() && !value.isArray()) return Scalar(value);
    QByteArray text = value.isObject() ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented)
                                       : QJsonDocument(value.toArray()).toJson(QJsonDocument::Indented);
    text.chop(1);  // the document's last line break
    return text.replace("\n", "\n    ");
}

}  // namespace

QJsonObject RaceJson(const Race& race) {
    QJsonObject json = race.unknown;
    json[field::kFormat] = Utf8(kRaceFormat);
    json[field::kVersion] = kRaceVersion;
    json[field::kName] = race.name;
    json[field::kDistance] = QString::fromStdString(race.distance);
    json[field::kDirection] =
        Utf8(race.direction == Direction::GoalFromLap ? kDirectionNames.first : kDirectionNames.second);
    json[field::kLapKm] = race.lapKm;
    json[field::kLap] = SpanValue(race.lap);
    json[field::kGoal] = SpanValue(race.goal);
    json[field::kLoss] = SpanValue(race.loss);
    const PlanSettings& settings = race.settings;
    json[field::kGun] = ClockValue(settings.gun);
    if (settings.date) json[field::kDate] = QString::fromStdString(IsoDateText(*settings.date));
    for (const EveryName& e : kEveryNames) {
        if (e.every == settings.every) json[field::kEvery] = Utf8(e.name);
    }
    json[field::kStrategy] = settings.strategy;
    json[field::kBand] = Utf8(race.bandTimeOfDay ? kBandNames.second : kBandNames.first);
    QJsonArray cutoffs;
    for (const Cutoff& cutoff : settings.cutoffs) cutoffs.append(QString::fromStdString(CutoffText(cutoff)));
    json[field::kCutoffs] = cutoffs;
    json[field::kGuide] = race.guide.empty() ? QJsonValue(QJsonValue::Null) : QString::fromStdString(race.guide);
    json[field::kCourse] = race.course ? QJsonValue(CourseJson(*race.course)) : QJsonValue(QJsonValue::Null);
    return json;
}

namespace {

// ReadRace on bytes of its own, let go as soon as the JSON document is read from them;
// the document goes in turn once its fields are taken, before the course is read.
std::variant<Race, RaceRefused> ReadOwnBytes(QByteArray bytes, const QString& fileName) {
    if (bytes.size() > kMaxRaceBytes) return RaceRefused{Named(fileName, Utf8(gpx_texts::kTooBig))};
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) return RaceRefused{Named(fileName, NotJson(bytes, error))};
    bytes = QByteArray();
    if (!document.isObject()) return RaceRefused{Named(fileName, Utf8(kNotRace))};
    try {
        RaceFields read = ReadFields(document.object());
        document = QJsonDocument();
        if (read.course) read.race.course = ReadCourse(std::move(*read.course));
        return std::move(read.race);
    } catch (const Problem& problem) {
        return RaceRefused{Named(fileName, problem.what)};
    }
}

}  // namespace

std::variant<Race, RaceRefused> ReadRace(const QByteArray& bytes, const QString& fileName) {
    return ReadOwnBytes(bytes, fileName);
}

std::variant<Race, RaceRefused> ReadRaceFile(const QString& path) {
    std::variant<QByteArray, QString> bytes = FileBytes(path);
    if (const QString* refused = std::get_if<QString>(&bytes)) return RaceRefused{*refused};
    return ReadOwnBytes(std::get<QByteArray>(std::move(bytes)), QFileInfo(path).fileName());
}

QByteArray RaceBytes(const Race& race) {
    const QJsonObject json = RaceJson(race);
    // the known fields in the order a person reads a race, then the unknown ones (sorted)
    QStringList keys;
    for (const char* key : kFieldOrder) {
        // a race without a date is written as an earlier version wrote it
        if (key != field::kDate || json.contains(Utf8(key))) keys << Utf8(key);
    }
    for (const QString& key : race.unknown.keys()) {
        if (!keys.contains(key)) keys << key;
    }
    QByteArray bytes = "{\n";
    for (qsizetype i = 0; i < keys.size(); ++i) {
        bytes += "    " + Scalar(keys[i]) + ": " + Indented(json[keys[i]]) + (i + 1 < keys.size() ? ",\n" : "\n");
    }
    return bytes + "}\n";
}

std::optional<RaceRefused> WriteRaceFile(const QString& path, const Race& race) {
    const QString fileName = QFileInfo(path).fileName();
    const QByteArray bytes = RaceBytes(race);
    if (bytes.size() > kMaxRaceBytes) return RaceRefused{Named(fileName, Utf8(kTooBigToWrite))};
    QSaveFile file(path);
    // commit() says whether the write, the flush and the rename all succeeded
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return RaceRefused{Named(fileName, Utf8(kCannotWrite).arg(file.errorString()))};
    }
    return std::nullopt;
}

std::variant<RaceCourse, QString> EmbedCourseFile(const QString& path) {
    std::variant<QByteArray, QString> bytes = FileBytes(path);
    if (const QString* refused = std::get_if<QString>(&bytes)) return *refused;
    RaceCourse embedded{QFileInfo(path).fileName(), std::get<QByteArray>(std::move(bytes)), {}, {}};
    std::variant<Course, GpxRefused> read = ReadGpx(embedded.gpx, embedded.fileName);
    if (const GpxRefused* refused = std::get_if<GpxRefused>(&read)) return refused->message;
    embedded.course = std::make_shared<const Course>(std::get<Course>(std::move(read)));
    return embedded;
}

QString RaceCourseMessage(const QString& raceFileName, const QString& courseMessage) {
    return Named(raceFileName, Utf8(kCourseUnfit).arg(Utf8(field::kCourse), courseMessage));
}

PaceRequest RequestOf(const Race& race) {
    return PaceRequest{race.distance, race.lapKm, race.lap, race.goal, race.loss};
}

}  // namespace kelmira
