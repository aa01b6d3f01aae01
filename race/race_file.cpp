#include "race/race_file.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/aid_station.h"
#include "core/cutoff.h"
#include "core/duration_text.h"
#include "core/plan_race.h"
#include "core/text_to_float.h"
#include "gpx/file_fault.h"
#include "gpx/gpx_texts.h"
#include "race/race_texts.h"

namespace kelmira {

namespace {

using namespace race_texts;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// A text of the race's as UTF-8, with a byte-order mark that starts it kept (fromUtf8
// drops it): the guide and the distance box's text as the runner gave them.
QString Kept(const std::string& text) {
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

// A message after the name of the file it is about: 「r.kelmira」: 項目 name がありません。
QString InFile(const QString& fileName, const QString& what) {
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
constexpr char kCutoffNames[] = "cutoffNames";  // optional: the cut-offs' place names, in their order
constexpr char kAidStations[] = "aidStations";
constexpr char kGuide[] = "guide";
constexpr char kCourse[] = "course";
constexpr char kCourseFile[] = "file";
constexpr char kCourseGpx[] = "gpx";
constexpr char kCourseBase64[] = "gpxBase64";
constexpr char kResults[] = "results";
constexpr char kResultsYear[] = "year";
constexpr char kResultsPoints[] = "points";
constexpr char kResultsBands[] = "bands";
constexpr char kPointName[] = "name";
constexpr char kPointKm[] = "km";
constexpr char kPointHalf[] = "half";
constexpr char kBandCount[] = "count";
constexpr char kBandFastest[] = "fastest";
constexpr char kBandMedian[] = "median";
constexpr char kBandSlowest[] = "slowest";
constexpr char kBandShares[] = "shares";
}  // namespace field

// the strategy field's one value that is no number
constexpr char kTypicalStrategy[] = "typical";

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
// reader and the writer's check only, and caught where they turn it into a refusal.
struct FieldFault {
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
    throw FieldFault{Utf8(kBadValue).arg(name, Shown(value), takes)};
}

// The seconds of "H:MM:SS", its hours one to mostHourDigits digits, minutes and seconds
// two each below 60; nothing for any other text. Read by hand, not with a
// QRegularExpression: races are read and checked on worker threads too (the last race at
// start, the unsaved race's write), and a match there registers Qt Core's thread-local JIT
// stack for clean-up, after which the Windows program hung at exit, in the C++ run time's
// detaching under Wine.
std::optional<std::int64_t> ClockSeconds(const QJsonValue& value, qsizetype mostHourDigits) {
    if (!value.isString()) return std::nullopt;
    const QString text = value.toString();
    const qsizetype hourDigits = text.size() - 6;  // then ":MM:SS"
    if (hourDigits < 1 || hourDigits > mostHourDigits) return std::nullopt;
    const auto digit = [&text](qsizetype i) -> std::optional<int> {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        return static_cast<int>(c - u'0');
    };
    std::int64_t hours = 0;
    for (qsizetype i = 0; i < hourDigits; ++i) {
        const std::optional<int> d = digit(i);
        if (!d) return std::nullopt;
        hours = hours * 10 + *d;
    }
    std::int64_t seconds = hours * 3600;
    for (const std::int64_t unit : {std::int64_t{60}, std::int64_t{1}}) {
        const qsizetype at = text.size() - (unit == 60 ? 5 : 2);
        const std::optional<int> tens = digit(at);
        const std::optional<int> ones = digit(at + 1);
        if (text[at - 1] != u':' || !tens || *tens > 5 || !ones) return std::nullopt;
        seconds += (*tens * 10 + *ones) * unit;
    }
    return seconds;
}

// "H:MM:SS" or "HH:MM:SS" below a day, whole seconds.
std::optional<TDateTime> Clock(const QJsonValue& value) {
    const std::optional<std::int64_t> seconds = ClockSeconds(value, 2);
    if (!seconds || *seconds >= kSecondsPerDay) return std::nullopt;
    const auto part = [s = *seconds](std::int64_t unit, std::int64_t of) {
        return static_cast<std::uint16_t>(s / unit % of);
    };
    return EncodeTime(part(3600, 24), part(60, 60), part(1, 60), 0);
}

QString ClockValue(TDateTime time) { return QString::fromStdString(ClockText(time)); }

// "H:MM:SS", the hours one to three digits, up to the plan's 239:59:59, whole seconds:
// a file of an earlier version holds the same form below a day.
std::optional<TDateTime> Span(const QJsonValue& value) {
    const std::optional<std::int64_t> seconds = ClockSeconds(value, 3);
    if (!seconds || *seconds > kPlanMostSeconds) return std::nullopt;
    return TDateTime(static_cast<double>(*seconds) / kSecondsPerDay);
}

// A span with its hours past 24 kept: "28:30:00".
QString SpanValue(TDateTime span) { return QString::fromStdString(DurationText(ShownSeconds(span))); }

// The byte-order mark, which Qt's JSON reader drops where it starts a name or a text in
// the file's UTF-8 (QString::fromUtf8 drops a leading one) and keeps where the file
// escapes it ("\ufeff"), and which Qt's writer writes unescaped.
constexpr char kMarkUtf8[] = "\xEF\xBB\xBF";
constexpr char kMarkEscaped[] = "\\ufeff";

// The bytes with every byte-order mark that starts a name or a text escaped, so that the
// reader keeps each where the file has it. Only bytes that hold one are copied.
QByteArray MarksEscaped(QByteArray bytes) {
    const QByteArray quoted = QByteArray("\"") + kMarkUtf8;
    if (!bytes.contains(quoted)) return bytes;
    return bytes.replace(quoted, QByteArray("\"") + kMarkEscaped);
}

// A field's name without the byte-order marks that start it: the name the runner sees.
QString Unmarked(QString name) {
    qsizetype marks = 0;
    while (marks < name.size() && name[marks] == QChar::ByteOrderMark) ++marks;
    return name.remove(0, marks);
}

bool Marked(const QString& name) { return name.startsWith(QChar::ByteOrderMark); }

// Whether a text is whole characters, as UTF-8 holds them: a lone surrogate ("\ud800" in
// the file) is not, and would be written back as another character.
bool Whole(const QString& text) { return Kept(text.toStdString()) == text; }

// An object under its names taken without a leading byte-order mark; its values as they
// are. A name given twice so (course and a marked course) is refused: either would be
// lost. Shared, not copied, when no name has one: the object may hold a whole course.
QJsonObject Renamed(const QJsonObject& in, const QString& prefix) {
    const QStringList names = in.keys();
    if (std::none_of(names.begin(), names.end(), Marked)) return in;
    // the names in the object's own order, so that each goes in at its end: inserted one
    // by one in the file's order, a file of many marked names took minutes
    std::vector<std::pair<QString, QJsonValue>> fields;
    fields.reserve(static_cast<std::size_t>(in.size()));
    for (auto it = in.begin(); it != in.end(); ++it) fields.emplace_back(Unmarked(it.key()), it.value());
    std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QJsonObject out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0 && fields[i].first == fields[i - 1].first) throw FieldFault{Utf8(kTwice).arg(prefix + fields[i].first)};
        out.insert(fields[i].first, fields[i].second);
    }
    return out;
}

// Reads the fields of one object, each noted as taken as it is read, so that what is left
// at the end is what this version does not know. The object is only read, never changed:
// a change would copy it whole, course and all.
class Fields {
public:
    // prefix: the outer field's name in the file and its words, for a field within another
    explicit Fields(const QJsonObject& object, QString prefix = {}, QString prefixWords = {})
        : object_(Renamed(object, prefix)), prefix_(std::move(prefix)), prefixWords_(std::move(prefixWords)) {}

    // The field as a message names it, in words and as the file does: 「号砲時刻」(gun)
    QString Name(const char* key) const { return Utf8(kFieldName).arg(Words(key), Path(key)); }
    // The field's name in the file: "gun", "course.file".
    QString Path(const char* key) const { return prefix_ + Utf8(key); }
    // The field in words: "号砲時刻", "コースのファイル名"; a field without words by its name.
    QString Words(const char* key) const {
        QString own = Utf8(key);
        for (const FieldWords& w : kFieldWords) {
            if (qstrcmp(w.field, key) == 0) own = Utf8(w.words);
        }
        return prefixWords_.isEmpty() ? own : Utf8(kFieldWithin).arg(prefixWords_, own);
    }

    bool Has(const char* key) const { return object_.contains(QLatin1StringView(key)); }

    // The field's value; absent is a problem unless `optional` (then null).
    QJsonValue Take(const char* key, bool optional = false) {
        const auto at = object_.constFind(QLatin1StringView(key));
        if (at == object_.constEnd()) {
            if (optional) return QJsonValue(QJsonValue::Null);
            throw FieldFault{Utf8(kMissing).arg(Name(key))};
        }
        taken_ << Utf8(key);
        return *at;
    }

    QString Text(const char* key) {
        const QJsonValue value = Take(key);
        if (!value.isString() || !Whole(value.toString())) Bad(Name(key), value, Utf8(kTakesText));
        return value.toString();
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
            if (!taken_.contains(it.key())) rest.insert(it.key(), it.value());
        }
        return rest;
    }

private:
    QJsonObject object_;
    QString prefix_;
    QString prefixWords_;
    QStringList taken_;
};

void ReadVersion(Fields& fields) {
    const QJsonValue value = fields.Take(field::kVersion);
    const double version = value.toDouble(-1.0);
    if (!value.isDouble() || !(version >= 1.0) || version != std::floor(version)) {
        Bad(fields.Name(field::kVersion), value, Utf8(kTakesVersion));
    }
    if (version > kRaceVersion) throw FieldFault{Utf8(kNewer).arg(Shown(value)).arg(kRaceVersion)};
}

// The distance box's text, which the calculation reads as a number above zero.
std::string ReadDistance(Fields& fields) {
    const QJsonValue value = fields.Take(field::kDistance);
    const std::string text = value.toString().toStdString();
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

// A percentage on its steps, or "typical" (実績型), which older files never hold.
void ReadStrategy(Fields& fields, PlanSettings& settings) {
    const QJsonValue value = fields.Take(field::kStrategy);
    if (value == QJsonValue(QLatin1String(kTypicalStrategy))) {
        settings.typical = true;
        settings.strategy = 0.0;
        return;
    }
    if (!value.isDouble() || !StrategyFits(value.toDouble())) {
        Bad(fields.Name(field::kStrategy), value, Utf8(kTakesStrategy));
    }
    settings.strategy = value.toDouble();
}

// The names of the cut-offs, where the file gives them: one text a cut-off, in their
// order, "" for one without a name; none beyond the cut-offs. A file of an earlier
// version has none.
void ReadCutoffNames(Fields& fields, std::vector<Cutoff>& cutoffs) {
    const QJsonValue value = fields.Take(field::kCutoffNames, true);
    if (value.isNull()) return;
    const QJsonArray names = value.isArray() ? value.toArray() : QJsonArray();
    if (!value.isArray() || names.size() > static_cast<qsizetype>(cutoffs.size())) {
        Bad(fields.Name(field::kCutoffNames), value, Utf8(kTakesCutoffNames));
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!names[i].isString()) {
            Bad(Utf8(kCutoffItem).arg(fields.Name(field::kCutoffNames)).arg(i + 1), names[i], Utf8(kTakesText));
        }
        cutoffs[static_cast<std::size_t>(i)].name = CutoffName(names[i].toString().toStdString());
    }
}

// Each cut-off a line, within the race's distance.
std::vector<Cutoff> ReadCutoffs(Fields& fields, double distance) {
    const QJsonValue value = fields.Take(field::kCutoffs);
    if (!value.isArray()) Bad(fields.Name(field::kCutoffs), value, Utf8(kTakesCutoffs));
    const QJsonArray lines = value.toArray();
    if (lines.size() > kMaxRaceCutoffs) throw FieldFault{Utf8(kTooManyCutoffs).arg(fields.Name(field::kCutoffs))};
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
    ReadCutoffNames(fields, cutoffs);
    return cutoffs;
}

// Each aid station a line ("50", "61.2=00:05:00"), within the race's distance; files
// before aid stations have none.
std::vector<AidStation> ReadAidStations(Fields& fields, double distance) {
    const QJsonValue value = fields.Take(field::kAidStations, true);
    if (value.isNull()) return {};
    if (!value.isArray()) Bad(fields.Name(field::kAidStations), value, Utf8(kTakesAidStations));
    const QJsonArray lines = value.toArray();
    if (lines.size() > kMaxRaceCutoffs) throw FieldFault{Utf8(kTooManyAidStations).arg(fields.Name(field::kAidStations))};
    std::vector<AidStation> stations;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = Utf8(kCutoffItem).arg(fields.Name(field::kAidStations)).arg(i + 1);
        const std::optional<AidStation> station =
            lines[i].isString() ? ReadAidStation(lines[i].toString().toStdString()) : std::nullopt;
        if (!station) Bad(name, lines[i], Utf8(kTakesAidStation));
        if (!AidStationFits(*station, distance)) {
            Bad(name, lines[i], Utf8(kTakesAidInRace).arg(QString::fromStdString(DistanceText(distance))));
        }
        stations.push_back(*station);
    }
    return stations;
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
    return value.toString().toStdString();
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
    Fields course(value.toObject(), fields.Path(field::kCourse) + '.', fields.Words(field::kCourse));
    CourseToRead read;
    read.course.fileName = course.Text(field::kCourseFile);
    // one of the two, even when the other is null: a reader that took the other would
    // plan another course
    if (course.Has(field::kCourseGpx) == course.Has(field::kCourseBase64)) {
        Bad(fields.Name(field::kCourse), value, Utf8(kTakesGpx));
    }
    const QJsonValue text = course.Take(field::kCourseGpx, true);
    const QJsonValue base64 = course.Take(field::kCourseBase64, true);
    read.field = course.Name(text.isNull() ? field::kCourseBase64 : field::kCourseGpx);
    if (!text.isNull()) {
        if (!text.isString()) Bad(read.field, text, Utf8(kTakesText));
        read.text = text.toString();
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
        throw FieldFault{Utf8(kBadCourse).arg(read.field, refused->message)};
    }
    read.course.course = std::make_shared<const Course>(std::get<Course>(std::move(points)));
    return std::move(read.course);
}

// Past results as their bands: the split points, then each band's count, times and shares.
// No row of the results is in it, and none is read.
std::optional<ResultsSummary> ReadResultsField(Fields& fields) {
    const QJsonValue value = fields.Take(field::kResults, true);
    if (value.isNull()) return std::nullopt;
    const QString name = fields.Name(field::kResults);
    const Fields within(QJsonObject(), fields.Path(field::kResults) + '.', fields.Words(field::kResults));
    if (!value.isObject()) Bad(name, value, Utf8(kTakesResults));
    const QJsonObject object = value.toObject();
    ResultsSummary summary;
    const QJsonValue year = object.value(field::kResultsYear);
    if (!year.isUndefined() && !year.isNull()) {
        const double y = year.toDouble(0.0);
        if (!year.isDouble() || !(y >= 1900.0 && y <= 2099.0) || y != std::floor(y)) {
            Bad(within.Name(field::kResultsYear), year, Utf8(kTakesYear));
        }
        summary.year = static_cast<int>(y);  // a whole number within 1900..2099
    }
    const QJsonValue points = object.value(field::kResultsPoints);
    if (!points.isArray() || points.toArray().isEmpty()) Bad(within.Name(field::kResultsPoints), points, Utf8(kTakesPoint));
    for (const QJsonValue& point : points.toArray()) {
        const QJsonObject p = point.toObject();
        const QJsonValue km = p.value(field::kPointKm);
        const bool half = p.value(field::kPointHalf).toBool(false);
        const bool atKm = km.isDouble() && km.toDouble() > 0.0 && km.toDouble() < 1e6;
        if (!point.isObject() || !p.value(field::kPointName).isString() || half == atKm) {
            Bad(within.Name(field::kResultsPoints), point, Utf8(kTakesPoint));
        }
        summary.points.push_back({half ? 0.0 : km.toDouble(), half});
        summary.pointNames.push_back(p.value(field::kPointName).toString().toStdString());
    }
    const QJsonValue bands = object.value(field::kResultsBands);
    if (!bands.isArray() || bands.toArray().isEmpty()) Bad(within.Name(field::kResultsBands), bands, Utf8(kTakesBands));
    double previous = 0.0;
    const QJsonArray bandItems = bands.toArray();
    for (qsizetype i = 0; i < bandItems.size(); ++i) {
        const QJsonValue item = bandItems[i];
        const QJsonObject b = item.toObject();
        const QString bandName = Utf8(kCutoffItem).arg(within.Name(field::kResultsBands)).arg(i + 1);
        const double count = b.value(field::kBandCount).toDouble(0.0);
        ResultsBand band;
        band.fastest = b.value(field::kBandFastest).toDouble(-1.0);
        band.median = b.value(field::kBandMedian).toDouble(-1.0);
        band.slowest = b.value(field::kBandSlowest).toDouble(-1.0);
        const QJsonArray shares = b.value(field::kBandShares).toArray();
        const bool times = band.fastest > 0.0 && band.fastest <= band.median && band.median <= band.slowest &&
                           band.slowest <= 100.0 * kSecondsPerDay && band.fastest >= previous;
        if (!item.isObject() || !(count >= 1.0 && count <= 1e9) || count != std::floor(count) || !times ||
            shares.size() != static_cast<qsizetype>(summary.points.size())) {
            Bad(bandName, item, Utf8(kTakesResultsBand));
        }
        band.count = static_cast<std::uint32_t>(count);  // a whole number within 1..1e9
        for (const QJsonValue& share : shares) {
            if (share.isNull()) {
                band.shares.push_back(std::numeric_limits<double>::quiet_NaN());
                continue;
            }
            if (!share.isDouble() || !(share.toDouble() > 0.0 && share.toDouble() < 1.0)) Bad(bandName, item, Utf8(kTakesResultsBand));
            band.shares.push_back(share.toDouble());
        }
        previous = band.fastest;
        summary.bands.push_back(std::move(band));
    }
    return summary;
}

QJsonObject ResultsJson(const ResultsSummary& summary) {
    QJsonArray points;
    for (std::size_t p = 0; p < summary.points.size(); ++p) {
        QJsonObject point{{field::kPointName, QString::fromStdString(summary.pointNames[p])}};
        if (summary.points[p].half) point[field::kPointHalf] = true;
        else point[field::kPointKm] = summary.points[p].km;
        points.append(point);
    }
    QJsonArray bands;
    for (const ResultsBand& band : summary.bands) {
        QJsonArray shares;
        for (double s : band.shares) shares.append(std::isnan(s) ? QJsonValue(QJsonValue::Null) : QJsonValue(s));
        bands.append(QJsonObject{{field::kBandCount, static_cast<qint64>(band.count)},
                                 {field::kBandFastest, band.fastest},
                                 {field::kBandMedian, band.median},
                                 {field::kBandSlowest, band.slowest},
                                 {field::kBandShares, shares}});
    }
    return {{field::kResultsYear, summary.year > 0 ? QJsonValue(summary.year) : QJsonValue(QJsonValue::Null)},
            {field::kResultsPoints, points},
            {field::kResultsBands, bands}};
}

// The race's fields, and its course still to be read.
struct RaceFields {
    Race race;
    std::optional<CourseToRead> course;
};

RaceFields ReadFields(const QJsonObject& object) {
    Fields fields(object);
    if (fields.Take(field::kFormat, true) != QJsonValue(Utf8(kRaceFormat))) throw FieldFault{Utf8(kNotRace)};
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
    ReadStrategy(fields, settings);
    race.bandTimeOfDay = fields.Either(field::kBand, kBandNames, kTakesBand);
    settings.cutoffs = ReadCutoffs(fields, *TextToFloat(race.distance));
    settings.aidStations = ReadAidStations(fields, *TextToFloat(race.distance));
    race.guide = ReadGuide(fields);
    read.course = TakeCourse(fields);
    race.results = ReadResultsField(fields);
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
    field::kStrategy, field::kBand,   field::kCutoffs, field::kCutoffNames, field::kAidStations, field::kGuide, field::kCourse,
    field::kResults,
};

constexpr const char* kCourseFields[] = {field::kCourseFile, field::kCourseGpx, field::kCourseBase64};

// The race's fields as the reader takes them back, each checked by the reader's own rule;
// a value that would not read back equal is a FieldFault naming its field.
class WrittenCheck {
public:
    explicit WrittenCheck(const Race& race) : race_(race) {}

    void Check() const {
        Text(field::kName, race_.name);
        const std::optional<double> km = TextToFloat(race_.distance);
        if (!Same(race_.distance) || !km || !(*km > 0.0)) {
            Bad(FieldNamed(field::kDistance), Kept(race_.distance), Utf8(kTakesDistance));
        }
        if (race_.lapKm != 1 && race_.lapKm != 5) Bad(FieldNamed(field::kLapKm), race_.lapKm, Utf8(kTakesLapKm));
        Duration(field::kLap, race_.lap);
        Duration(field::kGoal, race_.goal);
        Duration(field::kLoss, race_.loss);
        const PlanSettings& settings = race_.settings;
        Time(field::kGun, settings.gun, kTakesTimeOfDay);
        if (settings.date && ReadIsoDate(IsoDateText(*settings.date)) != settings.date) {
            Bad(FieldNamed(field::kDate), QString::fromStdString(IsoDateText(*settings.date)), Utf8(kTakesDate));
        }
        if (!StrategyFits(settings.strategy)) Bad(FieldNamed(field::kStrategy), settings.strategy, Utf8(kTakesStrategy));
        Cutoffs(*km);
        AidStations(*km);
        if (!Same(race_.guide)) Bad(FieldNamed(field::kGuide), Kept(race_.guide), Utf8(kTakesText));
        Unknown(race_.unknown, {}, kFieldOrder);
        if (race_.course) Course(*race_.course);
    }

private:
    // A text of the race's that its UTF-8 holds as it is (no broken sequence).
    static bool Same(const std::string& text) { return Kept(text).toStdString() == text; }

    static void Text(const char* key, const QString& text, const Fields& within = Fields(QJsonObject())) {
        if (!Whole(text)) Bad(within.Name(key), text, Utf8(kTakesText));
    }

    // A field as the reader's messages name it: 「号砲時刻」(gun)
    static QString FieldNamed(const char* key) { return Fields(QJsonObject()).Name(key); }

    // A span as the file holds it, hours past 24 kept: "28:30:00", up to the plan's limit.
    static void Duration(const char* key, TDateTime span) {
        const QString text = SpanValue(span);
        const std::optional<TDateTime> read = Span(text);
        if (!read || !(*read == span)) Bad(FieldNamed(key), text, Utf8(kTakesDuration));
    }

    static void Time(const char* key, TDateTime time, const char* takes) {
        const QString text = ClockValue(time);
        const std::optional<TDateTime> read = Clock(text);
        if (!read || !(*read == time)) Bad(FieldNamed(key), text, Utf8(takes));
    }

    void Cutoffs(double km) const {
        const std::vector<Cutoff>& cutoffs = race_.settings.cutoffs;
        if (cutoffs.size() > static_cast<std::size_t>(kMaxRaceCutoffs)) {
            throw FieldFault{Utf8(kTooManyCutoffs).arg(FieldNamed(field::kCutoffs))};
        }
        for (std::size_t i = 0; i < cutoffs.size(); ++i) {
            const QString name = Utf8(kCutoffItem).arg(FieldNamed(field::kCutoffs)).arg(i + 1);
            const std::string text = CutoffText(cutoffs[i]);
            std::optional<Cutoff> read = ReadCutoffText(text);
            // the name is its own field, read by its own rule
            if (read) read->name = CutoffName(cutoffs[i].name);
            if (!read || !(*read == cutoffs[i])) Bad(name, QString::fromStdString(text), Utf8(kTakesCutoff));
            if (!CutoffFits(cutoffs[i], km)) {
                Bad(name, QString::fromStdString(text), Utf8(kTakesCutoffInRace).arg(QString::fromStdString(DistanceText(km))));
            }
        }
    }

    void AidStations(double km) const {
        const std::vector<AidStation>& stations = race_.settings.aidStations;
        if (stations.size() > static_cast<std::size_t>(kMaxRaceCutoffs)) {
            throw FieldFault{Utf8(kTooManyAidStations).arg(FieldNamed(field::kAidStations))};
        }
        for (std::size_t i = 0; i < stations.size(); ++i) {
            const QString name = Utf8(kCutoffItem).arg(FieldNamed(field::kAidStations)).arg(i + 1);
            const std::string text = AidStationText(stations[i]);
            const std::optional<AidStation> read = ReadAidStation(text);
            if (!read || !(*read == stations[i])) Bad(name, QString::fromStdString(text), Utf8(kTakesAidStation));
            if (!AidStationFits(stations[i], km)) {
                Bad(name, QString::fromStdString(text), Utf8(kTakesAidInRace).arg(QString::fromStdString(DistanceText(km))));
            }
        }
    }

    // Unknown fields under names the reader knows would be written over; under a marked
    // name they would be read as the known one.
    template <std::size_t N>
    static void Unknown(const QJsonObject& unknown, const QString& prefix, const char* const (&known)[N]) {
        for (auto it = unknown.begin(); it != unknown.end(); ++it) {
            const QString name = Unmarked(it.key());
            const bool taken = std::any_of(std::begin(known), std::end(known), [&](const char* k) { return name == Utf8(k); });
            if (taken || Marked(it.key())) throw FieldFault{Utf8(kUnknownTaken).arg(prefix + it.key())};
        }
    }

    static void Course(const RaceCourse& course) {
        const QString prefix = Utf8(field::kCourse) + '.';
        Text(field::kCourseFile, course.fileName, Fields(QJsonObject(), prefix, Fields(QJsonObject()).Words(field::kCourse)));
        // the points follow from the bytes only when read from them
        if (!course.course) throw FieldFault{Utf8(kCourseUnread).arg(FieldNamed(field::kCourse))};
        Unknown(course.unknown, prefix, kCourseFields);
    }

    const Race& race_;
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
    json[field::kDistance] = Kept(race.distance);
    json[field::kDirection] =
        Utf8(race.direction == Direction::GoalFromLap ? kDirectionNames.first : kDirectionNames.second);
    json[field::kLapKm] = race.lapKm;
    json[field::kLap] = SpanValue(race.lap);
    json[field::kGoal] = SpanValue(race.goal);
    json[field::kLoss] = SpanValue(race.loss);
    const PlanSettings& settings = race.settings;
    json[field::kGun] = ClockValue(settings.gun);
    if (settings.date) json[field::kDate] = QString::fromStdString(IsoDateText(*settings.date));
    else json.remove(field::kDate);
    for (const EveryName& e : kEveryNames) {
        if (e.every == settings.every) json[field::kEvery] = Utf8(e.name);
    }
    json[field::kStrategy] = settings.typical ? QJsonValue(QLatin1String(kTypicalStrategy)) : QJsonValue(settings.strategy);
    json[field::kBand] = Utf8(race.bandTimeOfDay ? kBandNames.second : kBandNames.first);
    QJsonArray cutoffs;
    for (const Cutoff& cutoff : settings.cutoffs) cutoffs.append(QString::fromStdString(CutoffText(cutoff)));
    json[field::kCutoffs] = cutoffs;
    // the names only where some cut-off has one, so that a file without them stays as it was
    if (std::ranges::any_of(settings.cutoffs, [](const Cutoff& c) { return !c.name.empty(); })) {
        QJsonArray names;
        for (const Cutoff& cutoff : settings.cutoffs) names.append(QString::fromStdString(cutoff.name));
        json[field::kCutoffNames] = names;
    } else {
        json.remove(field::kCutoffNames);
    }
    // only where there are any: a race without stays as files before aid stations wrote it
    if (!settings.aidStations.empty()) {
        QJsonArray stations;
        for (const AidStation& station : settings.aidStations) {
            stations.append(QString::fromStdString(AidStationText(station)));
        }
        json[field::kAidStations] = stations;
    } else {
        json.remove(field::kAidStations);
    }
    json[field::kGuide] = race.guide.empty() ? QJsonValue(QJsonValue::Null) : Kept(race.guide);
    json[field::kCourse] = race.course ? QJsonValue(CourseJson(*race.course)) : QJsonValue(QJsonValue::Null);
    // written only when there are results, so that a race without them is written as before
    if (race.results) json[field::kResults] = ResultsJson(*race.results);
    return json;
}

namespace {

// ReadRace on bytes of its own, let go as soon as the JSON document is read from them;
// the document goes in turn once its fields are taken, before the course is read.
std::variant<Race, RaceRefused> ReadOwnBytes(QByteArray bytes, const QString& fileName) {
    if (bytes.size() > kMaxRaceBytes) return RaceRefused{InFile(fileName, Utf8(gpx_texts::kTooBig))};
    QJsonParseError error;
    bytes = MarksEscaped(std::move(bytes));
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) return RaceRefused{InFile(fileName, NotJson(bytes, error))};
    bytes = QByteArray();
    if (!document.isObject()) return RaceRefused{InFile(fileName, Utf8(kNotRace))};
    try {
        RaceFields read = ReadFields(document.object());
        document = QJsonDocument();
        if (read.course) read.race.course = ReadCourse(std::move(*read.course));
        return std::move(read.race);
    } catch (const FieldFault& fault) {
        return RaceRefused{InFile(fileName, fault.what)};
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
        // an optional field is left out: a race without it is written as before it was kept
        if (json.contains(QLatin1StringView(key))) keys << Utf8(key);
    }
    for (const QString& key : race.unknown.keys()) {
        if (!keys.contains(key)) keys << key;
    }
    QByteArray bytes = "{\n";
    for (qsizetype i = 0; i < keys.size(); ++i) {
        bytes += "    " + Scalar(keys[i]) + ": " + Indented(json[keys[i]]) + (i + 1 < keys.size() ? ",\n" : "\n");
    }
    bytes += "}\n";
    // a mark unescaped would be dropped when read (MarksEscaped); a text holds the only ones
    return bytes.contains(kMarkUtf8) ? bytes.replace(kMarkUtf8, kMarkEscaped) : bytes;
}

std::optional<QString> RaceFault(const Race& race) {
    try {
        WrittenCheck(race).Check();
    } catch (const FieldFault& fault) {
        return fault.what;
    }
    return std::nullopt;
}

Race AsFileHolds(Race race) {
    const std::optional<double> km = TextToFloat(race.distance);
    std::erase_if(race.settings.cutoffs, [&](const Cutoff& c) { return CutoffRefusal(c, km) != CutoffFault::None; });
    return race;
}

std::optional<RaceRefused> WriteRaceFile(const QString& path, const Race& race) {
    const QString fileName = QFileInfo(path).fileName();
    if (const std::optional<QString> fault = RaceFault(race)) return RaceRefused{InFile(fileName, Utf8(kNotWritten).arg(*fault))};
    const QByteArray bytes = RaceBytes(race);
    if (bytes.size() > kMaxRaceBytes) return RaceRefused{InFile(fileName, Utf8(kTooBigToWrite))};
    QSaveFile file(path);
    // commit() says whether the write, the flush and the rename all succeeded
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return RaceRefused{InFile(fileName, Utf8(kCannotWrite).arg(FileFault(file, FileUse::Write)))};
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
    return InFile(raceFileName, Utf8(kCourseUnfit).arg(Fields(QJsonObject()).Name(field::kCourse), courseMessage));
}

PaceRequest RequestOf(const Race& race) {
    return PaceRequest{race.distance, race.lapKm, race.lap, race.goal, race.loss};
}

}  // namespace kelmira
