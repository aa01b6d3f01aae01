#include "tests/common/qt_xml_gpx_reader.h"

#include <QFileInfo>
#include <QXmlStreamReader>

#include <charconv>
#include <cmath>
#include <vector>

#include "gpx/gpx_texts.h"

namespace kelmira::reference {

namespace {

using namespace gpx_texts;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QString Named(const QString& fileName, const QString& what) { return CourseFileMessage(fileName, what.toStdString()); }

// How a value is shown in a message, written here apart from the reader's, so that each is
// held to the other.
QString Shown(QStringView text, qsizetype most) {
    QString shown = text.toString().simplified();
    if (shown.size() > most) shown = shown.left(most) + QStringLiteral("…");
    return shown;
}

// Reads the points of one document as QXmlStreamReader tokenizes it. A refusal is raised
// on the stream itself (QXmlStreamReader::raiseError), which ends every loop below at once.
class GpxParser {
public:
    explicit GpxParser(const QByteArray& bytes) : xml_(bytes) {
        xml_.setNamespaceProcessing(true);
        // no entity of a document is expanded: those of a DOCTYPE are refused outright
        xml_.setEntityExpansionLimit(0);
    }

    std::variant<Course, QString> Read() {
        while (!xml_.atEnd()) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            if (token == QXmlStreamReader::DTD && !xml_.entityDeclarations().isEmpty()) {
                xml_.raiseError(Utf8(kEntities));
            } else if (token == QXmlStreamReader::StartElement) {
                if (xml_.name() != QLatin1StringView("gpx")) xml_.raiseError(Utf8(kNotGpx));
                else ReadGpx();
            }
        }
        if (xml_.hasError()) return Problem();
        if (!sawGpx_) return Utf8(kNotGpx);

        const bool onTrack = !track_.empty();
        Course course;
        course.points = onTrack ? std::move(track_) : std::move(route_);
        course.segmentStarts = onTrack ? std::move(trackStarts_) : std::move(routeStarts_);
        if (course.points.empty()) return Utf8(kNoPoints);
        if (course.points.size() == 1) return Utf8(kOnePoint);
        const QString& name = onTrack ? trackName_ : routeName_;
        course.name = (name.isEmpty() ? fileTitle_ : name).toStdString();
        return course;
    }

private:
    QString Problem() const {
        switch (xml_.error()) {
        case QXmlStreamReader::CustomError: return xml_.errorString();
        case QXmlStreamReader::PrematureEndOfDocumentError:
            return sawGpx_ ? Utf8(kTruncated) : Utf8(kNotGpx);  // an empty file, or only a prolog
        default: return Utf8(kNotXml) + Utf8(kLineOpen) + QString::number(xml_.lineNumber()) + Utf8(kLineTail);
        }
    }

    bool Is(const char* name) const { return xml_.name() == QLatin1StringView(name); }

    QString Text() { return xml_.readElementText(QXmlStreamReader::SkipChildElements); }

    void ReadGpx() {
        sawGpx_ = true;
        while (xml_.readNextStartElement()) {
            if (Is("trk")) ReadTrack();
            else if (Is("rte")) ReadPoints("rtept", route_, routeStarts_, routeName_);
            else if (Is("metadata")) ReadMetadata();
            else if (Is("name")) SetOnce(fileTitle_, Text());  // GPX 1.0 names the file here
            else xml_.skipCurrentElement();
        }
    }

    void ReadMetadata() {
        while (xml_.readNextStartElement()) {
            if (Is("name")) SetOnce(fileTitle_, Text());
            else xml_.skipCurrentElement();
        }
    }

    // a track: its name and the points of its segments, in order
    void ReadTrack() {
        while (xml_.readNextStartElement()) {
            if (Is("name")) SetOnce(trackName_, Text());
            else if (Is("trkseg")) ReadPoints("trkpt", track_, trackStarts_, trackName_);
            else xml_.skipCurrentElement();
        }
    }

    // a segment or a route: its points (and, for a route, its name); where it begins
    // when points come before it
    void ReadPoints(const char* point, std::vector<CoursePoint>& into, std::vector<std::size_t>& starts,
                    QString& name) {
        const std::size_t before = into.size();
        while (xml_.readNextStartElement()) {
            if (Is(point)) ReadPoint(into);
            else if (Is("name")) SetOnce(name, Text());
            else xml_.skipCurrentElement();
        }
        if (before > 0 && into.size() > before) starts.push_back(before);
    }

    void ReadPoint(std::vector<CoursePoint>& into) {
        if (track_.size() + route_.size() >= kMaxGpxPoints) {
            xml_.raiseError(Utf8(kTooManyPoints));
            return;
        }
        CoursePoint p;
        {
            const QXmlStreamAttributes attributes = xml_.attributes();
            if (!Number(attributes.value(QLatin1StringView("lat")), 90.0, kLatitude, p.lat)) return;
            if (!Number(attributes.value(QLatin1StringView("lon")), 180.0, kLongitude, p.lon)) return;
        }
        while (xml_.readNextStartElement()) {
            if (Is("ele")) {
                double metres = 0.0;
                if (!Number(ElementText(), kMaxGpxElevation, kElevation, metres)) return;
                p.elevation = metres;
            } else {
                xml_.skipCurrentElement();
            }
        }
        into.push_back(p);
    }

    // The text of the element just started, child elements skipped, in one buffer that
    // every point reuses (a hundred thousand points, no allocation each).
    QStringView ElementText() {
        text_.clear();
        for (int depth = 1; depth > 0 && !xml_.atEnd();) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement: ++depth; break;
            case QXmlStreamReader::EndElement: --depth; break;
            case QXmlStreamReader::Characters:
                if (depth == 1) text_ += xml_.text();
                break;
            default: break;
            }
        }
        return text_;
    }

    // A decimal as XML writes it ("35.5", "-3", "1e2", "+4"), blanks around it allowed.
    static bool Decimal(QStringView text, double& value) {
        text = text.trimmed();
        if (text.startsWith(u'+')) text = text.mid(1);
        char ascii[64];
        if (text.isEmpty() || text.size() >= qsizetype(sizeof ascii)) return false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c > 0x7F) return false;
            ascii[i] = static_cast<char>(c);
        }
        const char* end = ascii + text.size();
        const auto [stop, error] = std::from_chars(ascii, end, value);
        return error == std::errc{} && stop == end;
    }

    // A finite decimal within ±bound, or a refusal that quotes it with its line.
    bool Number(QStringView text, double bound, const char* outside, double& value) {
        const bool ok = Decimal(text, value);
        const char* what = !ok || !std::isfinite(value) ? kBadNumber : std::fabs(value) > bound ? outside : nullptr;
        if (!what) return true;
        xml_.raiseError(Utf8(what) + Utf8(kLineOpen) + Shown(text, 32) + Utf8(kLineSeparator) +
                        QString::number(xml_.lineNumber()) + Utf8(kLineTail));
        return false;
    }

    static void SetOnce(QString& name, const QString& text) {
        if (name.isEmpty()) name = Shown(text, 200);
    }

    QXmlStreamReader xml_;
    bool sawGpx_ = false;
    std::vector<CoursePoint> track_;
    std::vector<CoursePoint> route_;
    std::vector<std::size_t> trackStarts_, routeStarts_;
    QString trackName_, routeName_, fileTitle_;
    QString text_;
};

}  // namespace

std::variant<Course, GpxRefused> ReadGpxByQtXml(const QByteArray& bytes, const QString& fileName) {
    if (bytes.size() > kMaxGpxBytes) return GpxRefused{Named(fileName, Utf8(kTooBig))};
    std::variant<Course, QString> read = GpxParser(bytes).Read();
    if (const QString* problem = std::get_if<QString>(&read)) return GpxRefused{Named(fileName, *problem)};
    Course course = std::get<Course>(std::move(read));
    if (course.name.empty()) course.name = QFileInfo(fileName).completeBaseName().toStdString();
    return course;
}

}  // namespace kelmira::reference
