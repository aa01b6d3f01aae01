#include "gpx/gpx_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstring>
#include <optional>
#include <string_view>

#include "gpx/gpx_texts.h"
#include "gpx/gpx_xml.h"

namespace kelmira {

namespace {

using namespace gpx_texts;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// A message about a file, as every refusal of the reader says it: 「name」: what.
QString WithFileName(const QString& fileName, const QString& what) {
    return Utf8(kFileOpen) + fileName + Utf8(kFileClose) + what;
}

// How a name or a value from the file is shown: one line, not overlong.
QString Shown(QStringView text, qsizetype most) {
    QString shown = text.toString().simplified();
    if (shown.size() > most) shown = shown.left(most) + QStringLiteral("…");
    return shown;
}

// The bytes for the parser: as they are, or converted to UTF-8 from the encoding their
// byte-order mark, their first bytes or their XML declaration name.
struct AsUtf8 {
    QByteArray bytes;
    // the encoding the parser is to take them in: UTF-8, or the document's own where Qt
    // has no decoder for the encoding it declares (expat then refuses it)
    const char* encoding = "UTF-8";
    bool undecodable = false;  // bytes that are not of that encoding
};

AsUtf8 Utf8Bytes(const QByteArray& bytes) {
    AsUtf8 out{bytes};
    std::optional<QStringConverter::Encoding> found = QStringConverter::encodingForData(bytes, u'<');
    QStringDecoder decoder;
    if (found && *found != QStringConverter::Utf8) {
        decoder = QStringDecoder(*found);
    } else {
        const std::string_view declared = gpx_xml::DeclaredEncoding({bytes.constData(), std::size_t(bytes.size())});
        if (declared.empty()) return out;
        decoder = QStringDecoder(QByteArray(declared.data(), qsizetype(declared.size())).constData());
        if (!decoder.isValid()) {
            out.encoding = nullptr;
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

QString FaultText(const gpx_xml::Parsed& parsed) {
    using gpx_xml::Fault;
    switch (parsed.fault) {
    case Fault::NotXml: return WithLine(kNotXml, parsed.line);
    case Fault::CutShort: return parsed.sawGpx ? Utf8(kTruncated) : Utf8(kNotGpx);  // empty, or only a prolog
    case Fault::NotGpx: return Utf8(kNotGpx);
    case Fault::Entities: return Utf8(kEntities);
    case Fault::TooManyPoints: return Utf8(kTooManyPoints);
    case Fault::Latitude: return WithValue(kLatitude, parsed.value, parsed.line);
    case Fault::Longitude: return WithValue(kLongitude, parsed.value, parsed.line);
    case Fault::Elevation: return WithValue(kElevation, parsed.value, parsed.line);
    case Fault::BadNumber: return WithValue(kBadNumber, parsed.value, parsed.line);
    case Fault::Cancelled:
    case Fault::None: break;
    }
    return {};
}

// A name from the file: one line, at most 200 characters.
QString NameOf(const std::string& text) { return Shown(FileText(text), 200); }

std::variant<Course, QString> Read(const QByteArray& bytes, const gpx_xml::Progress& progress) {
    const AsUtf8 utf8 = Utf8Bytes(bytes);
    if (utf8.undecodable) return WithLine(kNotXml, 1);
    gpx_xml::Parsed parsed = gpx_xml::Parse({utf8.bytes.constData(), std::size_t(utf8.bytes.size())}, utf8.encoding,
                                            {kMaxGpxPoints, kMaxGpxElevation}, progress);
    if (parsed.fault != gpx_xml::Fault::None) return FaultText(parsed);
    if (!parsed.sawGpx) return Utf8(kNotGpx);

    const bool onTrack = !parsed.track.empty();
    Course course;
    course.points = onTrack ? std::move(parsed.track) : std::move(parsed.route);
    course.segmentStarts = onTrack ? std::move(parsed.trackStarts) : std::move(parsed.routeStarts);
    if (course.points.empty()) return Utf8(kNoPoints);
    if (course.points.size() == 1) return Utf8(kOnePoint);
    const QString name = NameOf(onTrack ? parsed.trackName : parsed.routeName);
    course.name = (name.isEmpty() ? NameOf(parsed.fileTitle) : name).toStdString();
    return course;
}

}  // namespace

std::variant<Course, GpxRefused> ReadGpx(const QByteArray& bytes, const QString& fileName,
                                         const gpx_xml::Progress& progress) {
    if (bytes.size() > kMaxGpxBytes) return GpxRefused{WithFileName(fileName, Utf8(kTooBig))};
    std::variant<Course, QString> read = Read(bytes, progress);
    if (const QString* problem = std::get_if<QString>(&read)) {
        return GpxRefused{problem->isEmpty() ? QString() : WithFileName(fileName, *problem)};
    }
    Course course = std::get<Course>(std::move(read));
    if (course.name.empty()) course.name = QFileInfo(fileName).completeBaseName().toStdString();
    return course;
}

std::variant<Course, GpxRefused> ReadGpxFile(const QString& path) {
    std::variant<QByteArray, QString> bytes = FileBytes(path);
    if (const QString* refused = std::get_if<QString>(&bytes)) return GpxRefused{*refused};
    return ReadGpx(std::get<QByteArray>(bytes), QFileInfo(path).fileName());
}

std::optional<QString> NotARegularFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isFile()) return std::nullopt;
    // a folder named by its path where it has no name of its own ("/")
    const QString name = info.fileName().isEmpty() ? path : info.fileName();
    return WithFileName(name, Utf8(info.isDir() ? kFolderNotFile : kNotAFile));
}

std::variant<QByteArray, QString> CappedRead(QIODevice& device, const QString& fileName) {
    if (!device.isSequential() && device.size() > kMaxGpxBytes) return WithFileName(fileName, Utf8(kTooBig));
    // one byte past the limit, so that a file growing meanwhile (or a pipe) is refused too;
    // a pipe gives what it has at each read, until its end
    QByteArray bytes = device.read(kMaxGpxBytes + 1);
    while (bytes.size() <= kMaxGpxBytes) {
        const QByteArray more = device.read(kMaxGpxBytes + 1 - bytes.size());
        if (more.isEmpty()) break;
        bytes += more;
    }
    if (bytes.size() > kMaxGpxBytes) return WithFileName(fileName, Utf8(kTooBig));
    return bytes;
}

std::variant<QByteArray, QString> FileBytes(const QString& path) {
    // a FIFO or a device would block the open or never end: only a regular file is read
    if (std::optional<QString> refused = NotARegularFile(path)) return *std::move(refused);
    const QString fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return WithFileName(fileName, Utf8(kCannotOpen));
    if (file.isSequential()) return WithFileName(fileName, Utf8(kNotAFile));  // swapped in after the look
    return CappedRead(file, fileName);
}

QString CourseFileMessage(const QString& fileName, const std::string& message) {
    return WithFileName(fileName, QString::fromStdString(message));
}

}  // namespace kelmira
