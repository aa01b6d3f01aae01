#include "gpx/gpx_xml.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "core/utf8.h"

namespace kelmira::gpx_xml {

namespace {

// Between a namespace and the local name in the names expat hands over: a character no
// XML document can hold.
constexpr char kNamespaceEnd = '\x01';
// Parsed a part at a time, so that progress can be told and a stop asked for.
constexpr std::size_t kPartBytes = 1 << 20;

bool IsXmlSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// The text without the blanks at either end.
std::string_view TrimBlanks(std::string_view text) {
    // the bytes are UTF-8 that expat has checked
    while (!text.empty()) {
        const Utf8Char first = Utf8At(text, 0);
        if (!IsBlank(first.code)) break;
        text.remove_prefix(std::min(first.size, text.size()));
    }
    while (!text.empty()) {
        // the last character: step back over continuation bytes
        std::size_t last = text.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
        const Utf8Char c = Utf8At(text, last);
        if (!IsBlank(c.code) || last + c.size != text.size()) break;
        text.remove_suffix(c.size);
    }
    return text;
}

// The local name of a name as expat hands it over ("namespace\x01local" or "local").
std::string_view LocalName(const XML_Char* name) {
    const std::string_view whole(name);
    const std::size_t end = whole.rfind(kNamespaceEnd);
    return end == std::string_view::npos ? whole : whole.substr(end + 1);
}

// What an element is to the course, by where it stands.
enum class Role {
    Other,     // skipped
    Gpx,       // the root
    Metadata,  // <metadata>
    Track,     // <trk>
    Segment,   // <trkseg>
    Route,     // <rte>
    Point,     // <trkpt> in a segment, <rtept> in a route
    Ele,       // <ele> in a point
    Name,      // a <name> whose text names the track, route or file
};

Role RoleIn(Role parent, std::string_view local) {
    switch (parent) {
    case Role::Gpx:
        if (local == "trk") return Role::Track;
        if (local == "rte") return Role::Route;
        if (local == "metadata") return Role::Metadata;
        if (local == "name") return Role::Name;
        return Role::Other;
    case Role::Metadata: return local == "name" ? Role::Name : Role::Other;
    case Role::Track:
        if (local == "name") return Role::Name;
        if (local == "trkseg") return Role::Segment;
        return Role::Other;
    case Role::Segment:
        if (local == "trkpt") return Role::Point;
        if (local == "name") return Role::Name;
        return Role::Other;
    case Role::Route:
        if (local == "rtept") return Role::Point;
        if (local == "name") return Role::Name;
        return Role::Other;
    case Role::Point: return local == "ele" ? Role::Ele : Role::Other;
    default: return Role::Other;
    }
}

struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

class Reader {
public:
    Reader(std::string_view bytes, const char* encoding, const Limits& limits, Parsed& out)
        : parser_(XML_ParserCreateNS(encoding, kNamespaceEnd)), bytes_(bytes), limits_(limits), out_(out) {}

    void Run(const Progress& progress);

private:
    // --- failing ---------------------------------------------------------------------
    // The first fault is kept and the parser stopped; expat may still call a handler for
    // the token it is in, which then does nothing.
    void Fail(Fault fault, long line, std::string value = {}) {
        if (out_.fault != Fault::None) return;
        out_.fault = fault;
        out_.line = line;
        out_.value = std::move(value);
        XML_StopParser(parser_.get(), XML_FALSE);
    }
    bool Failed() const { return out_.fault != Fault::None; }

    // The line where the token expat is on ends (a line ends at LF, CR LF or a CR alone):
    // a point's numbers are refused on the line its start tag ends on.
    long LineAtTokenEnd() const {
        const XML_Index at = XML_GetCurrentByteIndex(parser_.get());
        const int count = XML_GetCurrentByteCount(parser_.get());
        if (at < 0) return static_cast<long>(XML_GetCurrentLineNumber(parser_.get()));
        const std::size_t end =
            std::min(bytes_.size(), static_cast<std::size_t>(at) + static_cast<std::size_t>(std::max(count, 0)));
        long line = 1;
        for (std::size_t i = 0; i < end; ++i) {
            if (bytes_[i] == '\n') ++line;
            else if (bytes_[i] == '\r' && !(i + 1 < bytes_.size() && bytes_[i + 1] == '\n')) ++line;
        }
        return line;
    }

    // --- the handlers ------------------------------------------------------------------
    static Reader& Of(void* data) { return *static_cast<Reader*>(data); }

    static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        Of(data).Started(LocalName(name), attributes);
    }
    static void XMLCALL OnEnd(void* data, const XML_Char*) { Of(data).Ended(); }
    static void XMLCALL OnText(void* data, const XML_Char* text, int length) {
        Reader& reader = Of(data);
        if (reader.collecting_ && length > 0) reader.text_.append(text, static_cast<std::size_t>(length));
    }
    // Any entity declared, even one never used, refuses the file before expat expands one.
    static void XMLCALL OnEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                 const XML_Char*, const XML_Char*, const XML_Char*) {
        Of(data).Fail(Fault::Entities, 0);
    }
    // Attribute defaults would add attributes that the file does not write (a lat to every
    // point): such a DOCTYPE is refused.
    static void XMLCALL OnAttributeList(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                                        const XML_Char*, int) {
        Reader& reader = Of(data);
        reader.Fail(Fault::NotXml, static_cast<long>(XML_GetCurrentLineNumber(reader.parser_.get())));
    }

    void Started(std::string_view local, const XML_Char** attributes);
    void Ended();
    void PointStarted(const XML_Char** attributes);
    void NameEnded(Role parent);

    struct Open {
        Role role;
        std::size_t before = 0;  // for a segment or route: points before it
    };

    std::unique_ptr<XML_ParserStruct, ParserFree> parser_;
    std::string_view bytes_;
    const Limits& limits_;
    Parsed& out_;
    std::vector<Open> open_;
    bool collecting_ = false;  // an <ele> or a <name> is the innermost element open
    std::string text_;
    CoursePoint point_;
};

void Reader::Run(const Progress& progress) {
    XML_Parser parser = parser_.get();
    if (!parser) {
        out_.fault = Fault::NotXml;
        out_.line = 1;
        return;
    }
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);
    XML_SetEntityDeclHandler(parser, OnEntity);
    XML_SetAttlistDeclHandler(parser, OnAttributeList);
    // room for the points at once: a point takes 40 bytes of a file or more, and memory
    // reserved but never written costs none
    out_.track.reserve(std::min(limits_.maxPoints, bytes_.size() / 40 + 2));
    std::size_t done = 0;
    do {
        const std::size_t part = std::min(kPartBytes, bytes_.size() - done);
        const bool last = done + part == bytes_.size();
        const XML_Status status =
            XML_Parse(parser, bytes_.data() + done, static_cast<int>(part), last ? XML_TRUE : XML_FALSE);
        done += part;
        if (Failed()) return;
        if (status != XML_STATUS_OK) {
            switch (XML_GetErrorCode(parser)) {
            case XML_ERROR_NO_ELEMENTS:
            case XML_ERROR_UNCLOSED_TOKEN:
            case XML_ERROR_PARTIAL_CHAR:
            case XML_ERROR_UNCLOSED_CDATA_SECTION: out_.fault = Fault::CutShort; break;
            default: out_.fault = Fault::NotXml; break;
            }
            out_.line = static_cast<long>(XML_GetCurrentLineNumber(parser));
            return;
        }
        if (progress && !progress(done, bytes_.size())) {
            out_.fault = Fault::Cancelled;
            return;
        }
    } while (done < bytes_.size());
}

void Reader::Started(std::string_view local, const XML_Char** attributes) {
    if (Failed()) return;
    collecting_ = false;
    if (open_.empty()) {
        if (local != "gpx") return Fail(Fault::NotGpx, 0);
        out_.sawGpx = true;
        open_.push_back({Role::Gpx});
        return;
    }
    Open open{RoleIn(open_.back().role, local)};
    switch (open.role) {
    case Role::Segment: open.before = out_.track.size(); break;
    case Role::Route: open.before = out_.route.size(); break;
    case Role::Point: PointStarted(attributes); break;
    case Role::Ele:
    case Role::Name:
        collecting_ = true;
        text_.clear();
        break;
    default: break;
    }
    open_.push_back(open);
}

void Reader::PointStarted(const XML_Char** attributes) {
    if (out_.track.size() + out_.route.size() >= limits_.maxPoints) return Fail(Fault::TooManyPoints, 0);
    point_ = CoursePoint{};
    // the attributes without a namespace (expat gives them without a separator)
    const XML_Char* lat = nullptr;
    const XML_Char* lon = nullptr;
    for (const XML_Char** a = attributes; *a; a += 2) {
        if (std::strcmp(a[0], "lat") == 0) lat = a[1];
        else if (std::strcmp(a[0], "lon") == 0) lon = a[1];
    }
    const auto number = [&](const XML_Char* text, double bound, Fault outside, double& value) {
        const bool read = text && Decimal(text, value) && std::isfinite(value);
        const Fault fault = !read ? Fault::BadNumber : std::fabs(value) > bound ? outside : Fault::None;
        if (fault != Fault::None) Fail(fault, LineAtTokenEnd(), text ? text : "");
    };
    number(lat, 90.0, Fault::Latitude, point_.lat);
    if (!Failed()) number(lon, 180.0, Fault::Longitude, point_.lon);
}

void Reader::Ended() {
    if (Failed() || open_.empty()) return;
    const Open done = open_.back();
    open_.pop_back();
    // text after a child of an <ele> or <name> is still its text
    collecting_ = !open_.empty() && (open_.back().role == Role::Ele || open_.back().role == Role::Name);
    switch (done.role) {
    case Role::Segment:
    case Role::Route: {
        std::vector<CoursePoint>& points = done.role == Role::Segment ? out_.track : out_.route;
        std::vector<std::size_t>& starts = done.role == Role::Segment ? out_.trackStarts : out_.routeStarts;
        if (done.before > 0 && points.size() > done.before) starts.push_back(done.before);
        break;
    }
    case Role::Point: (open_.back().role == Role::Segment ? out_.track : out_.route).push_back(point_); break;
    case Role::Ele: {
        double metres = 0.0;
        if (!Decimal(text_, metres) || !std::isfinite(metres)) return Fail(Fault::BadNumber, LineAtTokenEnd(), text_);
        if (std::fabs(metres) > limits_.maxElevation) return Fail(Fault::Elevation, LineAtTokenEnd(), text_);
        point_.elevation = metres;
        break;
    }
    case Role::Name: NameEnded(open_.back().role); break;
    default: break;
    }
}

// Whose name: the parent's (a segment names its track); the first that is not blank.
void Reader::NameEnded(Role parent) {
    std::string& name = parent == Role::Track || parent == Role::Segment ? out_.trackName
                        : parent == Role::Route                         ? out_.routeName
                                                                        : out_.fileTitle;
    if (name.empty() && !TrimBlanks(text_).empty()) name = text_;
}

}  // namespace

bool IsBlank(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool Decimal(std::string_view text, double& value) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.size() >= 64) return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

Parsed Parse(std::string_view bytes, const char* encoding, const Limits& limits, const Progress& progress) {
    Parsed out;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        out.fault = Fault::NotXml;  // never: the reader caps files far below this
        out.line = 1;
        return out;
    }
    Reader(bytes, encoding, limits, out).Run(progress);
    return out;
}

std::string_view DeclaredEncoding(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (!bytes.starts_with("<?xml") || bytes.size() < 6 || !IsXmlSpace(bytes[5])) return {};
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return {};
    std::size_t i = at + 8;
    while (i < declaration.size() && IsXmlSpace(declaration[i])) ++i;
    if (i >= declaration.size() || declaration[i] != '=') return {};
    ++i;
    while (i < declaration.size() && IsXmlSpace(declaration[i])) ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return {};
    const char quote = declaration[i];
    const std::size_t end = declaration.find(quote, i + 1);
    if (end == std::string_view::npos) return {};
    return declaration.substr(i + 1, end - i - 1);
}

}  // namespace kelmira::gpx_xml
