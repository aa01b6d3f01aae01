#include "gpx/gpx_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "gpx/gpx_scan.h"
#include "gpx/gpx_texts.h"

namespace kelmira {

namespace {

using namespace gpx_texts;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QString Named(const QString& fileName, const QString& what) {
    return Utf8(kFileOpen) + fileName + Utf8(kFileClose) + what;
}

// How a name or a value from the file is shown: one line, not overlong.
QString Shown(QStringView text, qsizetype most) {
    QString shown = text.toString().simplified();
    if (shown.size() > most) shown = shown.left(most) + QStringLiteral("…");
    return shown;
}

// The bytes as UTF-8 for the scanner: as they are, or converted from the encoding their
// byte-order mark, their first bytes or their XML declaration name.
struct AsUtf8 {
    QByteArray bytes;
    gpx_scan::Options options;
    bool undecodable = false;  // bytes that are not of that encoding
};

AsUtf8 Utf8Bytes(const QByteArray& bytes) {
    AsUtf8 out{bytes, {kMaxGpxPoints, kMaxGpxElevation}};
    std::optional<QStringConverter::Encoding> found = QStringConverter::encodingForData(bytes, u'<');
    QStringDecoder decoder;
    if (found && *found != QStringConverter::Utf8) {
        decoder = QStringDecoder(*found);
    } else {
        const std::string_view declared = gpx_scan::DeclaredEncoding({bytes.constData(), std::size_t(bytes.size())});
        if (declared.empty()) return out;
        decoder = QStringDecoder(QByteArray(declared.data(), qsizetype(declared.size())).constData());
        if (!decoder.isValid()) {
            out.options.unsupportedEncoding = true;
            return out;
        }
        // an ICU decoder may have no name to give
        const char* name = decoder.name();
        if (name && std::strcmp(name, "UTF-8") == 0) return out;
    }
    const QString text = decoder(bytes);
    out.undecodable = decoder.hasError();
    out.bytes = text.toUtf8();
    return out;
}

// Text of the file as it stands, a byte-order mark at its start kept (QString::fromUtf8
// would drop it).
QString FileText(const std::string& text) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), qsizetype(text.size())));
}

QString WithLine(const char* what, long line) {
    return Utf8(what) + Utf8(kLineOpen) + QString::number(line) + Utf8(kLineTail);
}

QString WithValue(const char* what, const std::string& value, long line) {
    return Utf8(what) + Utf8(kLineOpen) + Shown(FileText(value), 32) + Utf8(kLineSeparator) +
           QString::number(line) + Utf8(kLineTail);
}

QString Problem(const gpx_scan::Scanned& scanned) {
    using gpx_scan::Problem;
    switch (scanned.problem) {
    case Problem::NotXml: return WithLine(kNotXml, scanned.line);
    case Problem::Premature: return scanned.sawGpx ? Utf8(kTruncated) : Utf8(kNotGpx);  // empty, or only a prolog
    case Problem::NotGpx: return Utf8(kNotGpx);
    case Problem::Entities: return Utf8(kEntities);
    case Problem::TooManyPoints: return Utf8(kTooManyPoints);
    case Problem::Latitude: return WithValue(kLatitude, scanned.value, scanned.line);
    case Problem::Longitude: return WithValue(kLongitude, scanned.value, scanned.line);
    case Problem::Elevation: return WithValue(kElevation, scanned.value, scanned.line);
    case Problem::BadNumber: return WithValue(kBadNumber, scanned.value, scanned.line);
    case Problem::None: break;
    }
    return {};
}

// A name from the file: one line, at most 200 characters.
QString NameOf(const std::string& text) { return Shown(FileText(text), 200); }

std::variant<Course, QString> Read(const QByteArray& bytes) {
    const AsUtf8 utf8 = Utf8Bytes(bytes);
    if (utf8.undecodable) return WithLine(kNotXml, 1);
    gpx_scan::Scanned scanned =
        gpx_scan::Scan({utf8.bytes.constData(), std::size_t(utf8.bytes.size())}, utf8.options);
    if (scanned.problem != gpx_scan::Problem::None) return Problem(scanned);
    if (!scanned.sawGpx) return Utf8(kNotGpx);

    const bool onTrack = !scanned.track.empty();
    Course course;
    course.points = onTrack ? std::move(scanned.track) : std::move(scanned.route);
    course.segmentStarts = onTrack ? std::move(scanned.trackStarts) : std::move(scanned.routeStarts);
    if (course.points.empty()) return Utf8(kNoPoints);
    if (course.points.size() == 1) return Utf8(kOnePoint);
    const QString name = NameOf(onTrack ? scanned.trackName : scanned.routeName);
    course.name = (name.isEmpty() ? NameOf(scanned.fileTitle) : name).toStdString();
    return course;
}

}  // namespace

std::variant<Course, GpxRefused> ReadGpx(const QByteArray& bytes, const QString& fileName) {
    if (bytes.size() > kMaxGpxBytes) return GpxRefused{Named(fileName, Utf8(kTooBig))};
    std::variant<Course, QString> read = Read(bytes);
    if (const QString* problem = std::get_if<QString>(&read)) return GpxRefused{Named(fileName, *problem)};
    Course course = std::get<Course>(std::move(read));
    if (course.name.empty()) course.name = QFileInfo(fileName).completeBaseName().toStdString();
    return course;
}

std::variant<Course, GpxRefused> ReadGpxFile(const QString& path) {
    std::variant<QByteArray, QString> bytes = FileBytes(path);
    if (const QString* refused = std::get_if<QString>(&bytes)) return GpxRefused{*refused};
    return ReadGpx(std::get<QByteArray>(bytes), QFileInfo(path).fileName());
}

namespace {

// A file this large is read in kReaders parts at once: most of the time of reading tens of
// megabytes goes to the kernel clearing the fresh pages the bytes land in, which the
// parts' threads do side by side (64 MB: 38 ms on one thread, 12 ms on four).
constexpr qint64 kPartedFrom = 8 * 1024 * 1024;
constexpr int kReaders = 4;

// The `size` bytes of the file, read in parts, or nothing when a part does not read whole
// (the file changed meanwhile).
std::optional<QByteArray> PartedRead(const QString& path, qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    const qint64 part = (size + kReaders - 1) / kReaders;
    bool whole[kReaders] = {};
    {
        std::vector<std::jthread> readers;
        for (int i = 0; i < kReaders; ++i) {
            readers.emplace_back([&, i] {
                const qint64 from = i * part;
                const qint64 length = std::min(part, size - from);
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly) || !file.seek(from)) return;
                qint64 done = 0;
                while (done < length) {
                    const qint64 got = file.read(bytes.data() + from + done, length - done);
                    if (got <= 0) return;
                    done += got;
                }
                whole[i] = true;
            });
        }
    }
    if (!std::all_of(std::begin(whole), std::end(whole), [](bool w) { return w; })) return std::nullopt;
    return bytes;
}

}  // namespace

std::variant<QByteArray, QString> FileBytes(const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Named(fileName, Utf8(kCannotOpen));
    const qint64 size = file.size();
    if (size > kMaxGpxBytes) return Named(fileName, Utf8(kTooBig));
    if (size >= kPartedFrom && !file.isSequential()) {
        // the file as it was when opened: taken when it is still that long after the parts
        std::optional<QByteArray> parted = PartedRead(path, size);
        if (parted && file.seek(size) && file.read(1).isEmpty()) return *std::move(parted);
        file.seek(0);
    }
    // read one byte past the limit, so that a file growing (or a pipe) is refused too
    QByteArray bytes = file.read(kMaxGpxBytes + 1);
    if (bytes.size() > kMaxGpxBytes) return Named(fileName, Utf8(kTooBig));
    return bytes;
}

QString CourseFileMessage(const QString& fileName, const std::string& message) {
    return Named(fileName, QString::fromStdString(message));
}

}  // namespace kelmira
