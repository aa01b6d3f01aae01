#include "gpx/gpx_scan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <thread>
#include <utility>

namespace kelmira::gpx_scan {

namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";
// A name this long (UTF-16 units) is no name: it would only cost memory.
constexpr std::size_t kLongestName = 4095;

bool IsXmlSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// The characters that end a name, as XML readers split a tag into its parts.
constexpr bool EndsName(char32_t c) {
    switch (c) {
    case '\n': case ' ': case '\t': case '\r': case '&': case '#': case '\'': case '"': case '<': case '>':
    case '[': case ']': case '=': case '%': case '/': case ';': case '?': case '!': case '^': case '|':
    case ',': case '(': case ')': case '+': case '*':
        return true;
    default: return false;
    }
}

// The bytes that need a look of their own in text (tags, references, "]]>", control
// characters, all but ASCII), and in an attribute value beside its quote.
constexpr auto kTextStop = [] {
    std::array<bool, 256> stop{};
    for (int c = 0; c < 256; ++c) {
        stop[static_cast<std::size_t>(c)] = c < 0x20 || c >= 0x80 || c == '<' || c == '&' || c == ']';
    }
    stop['\n'] = stop['\r'] = stop['\t'] = false;
    return stop;
}();
constexpr auto kValueStop = [] {
    std::array<bool, 256> stop{};
    for (int c = 0; c < 256; ++c) stop[static_cast<std::size_t>(c)] = c < 0x20 || c >= 0x80 || c == '<' || c == '&';
    return stop;
}();

// The ASCII bytes that go on a name as a tag splits it (no colon: it is looked at).
constexpr auto kNameRun = [] {
    std::array<bool, 256> run{};
    for (int c = 0x20; c < 0x80; ++c) run[static_cast<std::size_t>(c)] = !EndsName(static_cast<char32_t>(c)) && c != ':';
    for (int c = 1; c < 0x20; ++c) run[static_cast<std::size_t>(c)] = !EndsName(static_cast<char32_t>(c));
    return run;
}();

// The ASCII of an NCName: 2 where a name may start (letters, '_'), 1 after (digits, '-', '.').
constexpr auto kNcNameAscii = [] {
    std::array<unsigned char, 256> kind{};
    for (int c = 'a'; c <= 'z'; ++c) kind[static_cast<std::size_t>(c)] = 2;
    for (int c = 'A'; c <= 'Z'; ++c) kind[static_cast<std::size_t>(c)] = 2;
    kind['_'] = 2;
    for (int c = '0'; c <= '9'; ++c) kind[static_cast<std::size_t>(c)] = 1;
    kind['-'] = kind['.'] = 1;
    return kind;
}();

// A character XML readers take as a letter where a token starts: none of the punctuation
// of markup, no digit, no control character ('^' is one).
bool IsWordChar(char32_t c) {
    if (c == '^') return true;
    return !(c < 0x20 || EndsName(c) || c == ':' || c == '-' || c == '.' || (c >= '0' && c <= '9'));
}

bool IsNameStart(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) {
    return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// A character XML allows in a document: tab, line ends, and from the space on, less U+FFFE/U+FFFF.
bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The character at p (before end) and its length in bytes. A byte that starts no whole
// UTF-8 sequence is read as U+FFFD, one byte long (a file holding one is refused, but its
// XML declaration is read first).
char32_t DecodeAt(const char* p, const char* end, std::size_t& length) {
    const auto b = [p](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(p[i])); };
    const char32_t lead = b(0);
    length = 1;
    if (lead < 0x80) return lead;
    const std::size_t n = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    if (n == 0 || static_cast<std::size_t>(end - p) < n) return 0xFFFD;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0xFFFD;
    }
    char32_t c = n == 2 ? ((lead & 0x1F) << 6) | (b(1) & 0x3F)
                 : n == 3 ? ((lead & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F)
                          : ((lead & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    const bool overlong = (n == 3 && c < 0x800) || (n == 4 && c < 0x10000);
    if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0xFFFD;
    length = n;
    return c;
}

void Append(std::string& to, char32_t c) {
    if (c < 0x80) {
        to += static_cast<char>(c);
    } else if (c < 0x800) {
        to += static_cast<char>(0xC0 | (c >> 6));
        to += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        to += static_cast<char>(0xE0 | (c >> 12));
        to += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        to += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        to += static_cast<char>(0xF0 | (c >> 18));
        to += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        to += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        to += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// How far the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most
// U+10FFFF); an incomplete sequence at the very end counts as good (it is left out).
std::size_t GoodUtf8(std::string_view s, bool& cutShort) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    cutShort = false;
    while (i < n) {
        // eight ASCII bytes at a time
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
        if (b >= 0xC2 && b <= 0xDF) len = 2;
        else if (b == 0xE0) len = 3, low = 0xA0;
        else if (b == 0xED) len = 3, high = 0x9F;
        else if (b >= 0xE1 && b <= 0xEF) len = 3;
        else if (b == 0xF0) len = 4, low = 0x90;
        else if (b >= 0xF1 && b <= 0xF3) len = 4;
        else if (b == 0xF4) len = 4, high = 0x8F;
        else return i;
        if (i + len > n) {
            // the bytes end inside it: left out, when all that follow are continuation bytes
            cutShort = std::all_of(p + i + 1, p + n, [](unsigned char c) { return c >= 0x80 && c <= 0xBF; });
            return i;
        }
        for (std::size_t k = 1; k < len; ++k) {
            const unsigned char c = p[i + k];
            if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return i;
        }
        i += len;
    }
    return i;
}

// Every power of ten a double holds exactly that a decimal of 15 digits needs.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A decimal as XML writes it ("35.5", "-3", "1e2", "+4"), blanks around it allowed.
bool Decimal(std::string_view text, double& value);
bool ShortDecimal(std::string_view text, double& value);

class Scanner {
public:
    Scanner(std::string_view bytes, const Options& options, Scanned& out)
        : begin_(bytes.data()), p_(bytes.data()), end_(bytes.data() + bytes.size()), options_(options), out_(out) {}

    void Run();

    // One part of a long segment, read on a thread of its own (ReadPart) as though the
    // segment were open at `from` in this scope: `read` when it reads to `to` (or to the
    // segment's end) as points and nothing else; the reader takes its points as its own
    // where it finds itself in that very state at `from`.
    struct Part {
        const char* from = nullptr;
        const char* to = nullptr;
        const char* stop = nullptr;  // where the part's reading ended
        bool read = false;
        Scanned points;
    };
    struct Scope {
        std::vector<std::pair<std::string_view, std::string>> namespaces;
        bool standalone = false, externalSubset = false, parameterReference = false;
        bool operator==(const Scope&) const = default;
    };
    static void ReadPart(std::string_view bytes, const Options& options, const Scope& scope, Part& part);

private:
    // --- failing ---------------------------------------------------------------------
    struct Stop {};  // thrown once a problem is noted: the scan ends there

    // A file broken inside an <ele> is refused for the number read so far when that is
    // no number (or out of range), as a reader reading the element's text to its end is.
    [[noreturn]] void Fail(Problem problem, const char* at) {
        if (out_.problem == Problem::None) {
            out_.problem = problem;
            out_.line = speculating_ ? 0 : LineAt(at);
            if (dropPending_ && pendingText_) pendingText_->resize(pendingFrom_);
            if ((problem == Problem::NotXml || problem == Problem::Premature) && inEle_) {
                const Problem number = ElevationProblem(text_);
                if (number != Problem::None) {
                    out_.problem = number;
                    out_.value = text_;
                }
            }
        }
        throw Stop{};
    }
    // What is wrong with the text of an <ele>; nothing, and it is the point's elevation.
    Problem ElevationProblem(const std::string& text) {
        double metres = 0.0;
        if (!Decimal(text, metres) || !std::isfinite(metres)) return Problem::BadNumber;
        if (std::fabs(metres) > options_.maxElevation) return Problem::Elevation;
        point_.elevation = metres;
        return Problem::None;
    }
    [[noreturn]] void Bad(const char* at) { Fail(Problem::NotXml, at); }
    // refused at the character at p_: a line end there counts, as it was read
    [[noreturn]] void Bad() {
        const char* at = p_;
        if (at < end_ && *at == '\r') at += at + 1 < end_ && at[1] == '\n' ? 2 : 1;
        else if (at < end_ && *at == '\n') ++at;
        Bad(at);
    }
    [[noreturn]] void Short() { Fail(Problem::Premature, end_); }

    // the line of a place in the bytes: a line ends at LF, CR LF or a CR alone
    long LineAt(const char* at) const {
        long line = 1;
        for (const char* q = begin_; q < at && q < end_; ++q) {
            if (*q == '\n') ++line;
            else if (*q == '\r' && !(q + 1 < end_ && q[1] == '\n')) ++line;
        }
        return line;
    }

    // --- characters ------------------------------------------------------------------
    bool AtEnd() const { return p_ >= end_; }
    char Peek() {
        if (p_ >= end_) Short();
        return *p_;
    }

    // The character at p_ and its length in bytes; premature end at the end.
    char32_t Char(std::size_t& length) {
        if (p_ >= end_) Short();
        return DecodeAt(p_, end_, length);
    }

    bool Take(char c) {
        if (p_ < end_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (Peek() != c) Bad();
        ++p_;
    }
    // Takes a literal word: it must be there, in full.
    // One of the words must follow: it is taken; bytes that end where one of them
    // might still follow end the file too soon, others are not XML. Which one: its index.
    std::size_t Keyword(std::initializer_list<std::string_view> words) {
        bool cut = false;
        std::size_t index = 0;
        for (std::string_view word : words) {
            if (LooksAt(word)) {
                p_ += word.size();
                return index;
            }
            if (CutShortOf(word)) cut = true;
            ++index;
        }
        if (cut) Short();
        Bad();
    }
    // whether the bytes end before or in the middle of the word (a CR last of all, not read,
    // ends a word begun)
    bool CutShortOf(std::string_view word) const {
        const auto left = static_cast<std::size_t>(end_ - p_);
        return (left == 0 || !crLast_) && left < word.size() && std::memcmp(p_, word.data(), left) == 0;
    }
    bool LooksAt(std::string_view word) const {
        return static_cast<std::size_t>(end_ - p_) >= word.size() && std::memcmp(p_, word.data(), word.size()) == 0;
    }
    std::size_t Spaces() {
        const char* from = p_;
        while (p_ < end_ && IsXmlSpace(*p_)) ++p_;
        return static_cast<std::size_t>(p_ - from);
    }
    void NeedSpace() {
        if (Spaces() == 0) {
            if (AtEnd()) Short();
            Bad();
        }
    }

    // --- names -----------------------------------------------------------------------
    // A name as XML readers split a tag: a first character that is no punctuation, digit
    // or control character, then up to a character that ends names, one colon at most (a
    // prefix before it). Nothing of a name: not XML.
    struct QName {
        std::string_view prefix, local, qualified;
    };
    QName ScanQName(bool colon1 = true) {
        const char* from = p_;
        std::size_t length;
        const char32_t first = Char(length);
        if (!IsWordChar(first)) Bad();
        p_ += length;
        const char* colon = nullptr;
        std::size_t units = 1;
        for (;;) {
            // the ASCII of a name, a byte at a time
            const char* run = p_;
            while (p_ < end_ && kNameRun[static_cast<unsigned char>(*p_)]) ++p_;
            units += static_cast<std::size_t>(p_ - run);
            if (units > kLongestName) Bad();
            if (p_ >= end_) {
                if (crLast_) break;  // the CR not read still ends the name
                Short();
            }
            const auto byte = static_cast<unsigned char>(*p_);
            length = 1;
            const char32_t c = byte < 0x80 ? byte : Char(length);
            if (EndsName(c)) break;
            if (c == ':') {
                if (colon || !colon1) break;  // a second colon ends it, and a colon a plain name
                colon = p_;
            }
            units += c >= 0x10000 ? 2 : 1;
            if (units > kLongestName) Bad();
            p_ += length;
        }
        QName name;
        name.qualified = {from, static_cast<std::size_t>(p_ - from)};
        if (colon) {
            if (colon + 1 == p_) Bad(colon);  // "a:" ends on its colon
            name.prefix = {from, static_cast<std::size_t>(colon - from)};
            name.local = {colon + 1, static_cast<std::size_t>(p_ - colon - 1)};
        } else {
            name.local = name.qualified;
        }
        return name;
    }
    static bool IsNCName(std::string_view s) {
        if (s.empty()) return false;
        std::size_t ascii = 0;  // the ASCII letters, digits, '_', '-' and '.' of it
        while (ascii < s.size() && kNcNameAscii[static_cast<unsigned char>(s[ascii])]) ++ascii;
        if (ascii > 0 && kNcNameAscii[static_cast<unsigned char>(s[0])] != 2) return false;  // starts with a letter or '_'
        if (ascii == s.size()) return true;
        for (std::size_t i = ascii; i < s.size();) {
            std::size_t length;
            const char32_t c = DecodeAt(s.data() + i, s.data() + s.size(), length);
            if (!(i == 0 ? IsNameStart(c) : IsNameChar(c))) return false;
            i += length;
        }
        return true;
    }
    // A plain name (an entity's): up to a colon, an NCName.
    std::string_view ScanNCName() {
        const char* at = p_;
        const QName name = ScanQName(false);
        if (!IsNCName(name.local)) Bad(at);
        return name.local;
    }

    // --- references ------------------------------------------------------------------
    // A reference after its '&': the character it stands for appended to `to` (when
    // given); an undeclared entity where undeclared ones are let through appends
    // `asWritten` of it (the literal reference, in an attribute) or nothing.
    void Reference(std::string* to, bool inAttribute) {
        const char* amp = p_ - 1;
        if (Take('#')) {
            const bool hex = Take('x');
            const char* from = p_;
            std::uint32_t code = 0;
            bool ok = true;
            while (Peek() != ';') {
                std::size_t length;
                const char32_t c = Char(length);
                int digit;
                if (c >= '0' && c <= '9') digit = static_cast<int>(c - '0');
                else if (hex && c >= 'a' && c <= 'f') digit = static_cast<int>(c - 'a') + 10;
                else if (hex && c >= 'A' && c <= 'F') digit = static_cast<int>(c - 'A') + 10;
                else if (IsWordChar(c)) digit = -1;  // read as part of it, then refused
                else Bad();
                if (digit < 0) ok = false;
                else if (ok) {
                    code = code * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit);
                    if (code > 0x10FFFF) ok = false;
                }
                p_ += length;
            }
            if (p_ == from) Bad();
            ++p_;  // ;
            if (!ok || !IsXmlChar(code)) Bad(p_);
            if (to) Append(*to, code);
            return;
        }
        const std::string_view name = ScanQName(false).local;
        if (Peek() != ';') Bad();
        ++p_;
        static constexpr struct {
            std::string_view name;
            char c;
        } kPredefined[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
        for (const auto& entity : kPredefined) {
            if (name == entity.name) {
                if (to) *to += entity.c;
                return;
            }
        }
        dropPending_ = false;  // the text before it was whole
        if (EntitiesMustBeDeclared()) Bad(p_);
        if (inAttribute && to) to->append(amp, p_);
    }
    bool EntitiesMustBeDeclared() const { return standalone_ || (!externalSubset_ && !parameterReference_); }

    // --- attributes ------------------------------------------------------------------
    // A quoted value after its name and '=': checked, and kept (references resolved) when
    // `keep` is given.
    void AttributeValue(std::string* keep) {
        const char quote = Peek();
        if (quote != '"' && quote != '\'') Bad();
        ++p_;
        for (;;) {
            // the run of plain ASCII first
            const char* run = p_;
            while (p_ < end_ && !kValueStop[static_cast<unsigned char>(*p_)] && *p_ != quote) ++p_;
            if (keep) keep->append(run, p_);
            std::size_t length;
            const char32_t c = Char(length);
            if (c == static_cast<unsigned char>(quote)) {
                ++p_;
                return;
            }
            if (c == '<') Bad();
            if (c == '&') {
                ++p_;
                Reference(keep, true);
                continue;
            }
            if (!IsXmlChar(c)) Bad();
            if (keep) keep->append(p_, length);
            p_ += length;
        }
    }

    // --- markup that holds no course ---------------------------------------------------
    // the rest of a comment after "<!--"
    void Comment() {
        const char* start = p_;
        for (;;) {
            const char* dash = static_cast<const char*>(std::memchr(p_, '-', static_cast<std::size_t>(end_ - p_)));
            CheckChars(p_, dash ? dash : end_, start);
            if (!dash) Fail(Problem::Premature, start);  // said where the comment's text starts
            p_ = dash + 1;
            if (Take('-')) {
                if (AtEnd()) Short();
                if (*p_ != '>') Bad();
                ++p_;
                return;
            }
        }
    }
    // the rest of a CDATA section after "<![CDATA[", its text appended to `to` when given
    void Cdata(std::string* to) {
        const char* from = p_;
        for (const char* q = p_;;) {
            const char* close = static_cast<const char*>(std::memchr(q, ']', static_cast<std::size_t>(end_ - q)));
            if (!close) {
                CheckChars(from, end_, from);
                Fail(Problem::Premature, from);
            }
            if (end_ - close >= 3 && close[1] == ']' && close[2] == '>') {
                CheckChars(from, close, from);
                if (to) to->append(from, close);
                p_ = close + 3;
                return;
            }
            q = close + 1;
        }
    }
    // the rest of a processing instruction after "<?"
    void ProcessingInstruction() {
        const QName target = ScanQName(false);
        const auto isXml = [&] {
            return target.qualified.size() == 3 && (target.qualified[0] | 0x20) == 'x' &&
                   (target.qualified[1] | 0x20) == 'm' && (target.qualified[2] | 0x20) == 'l';
        };
        if (Take('?')) {
            Expect('>');
            if (isXml()) Bad(p_);
            return;
        }
        NeedSpace();
        const char* start = p_;
        for (;;) {
            const char* mark = static_cast<const char*>(std::memchr(p_, '?', static_cast<std::size_t>(end_ - p_)));
            CheckChars(p_, mark ? mark : end_, start);
            if (!mark) Fail(Problem::Premature, start);
            p_ = mark + 1;
            if (Take('>')) break;
        }
        if (isXml() || !IsNCName(target.qualified)) Bad(p_);
    }
    // Every character of [from, to) is one XML allows; else the file is refused at the
    // start of what holds it (`start`: the comment's, the section's).
    void CheckChars(const char* from, const char* to, const char* start) {
        for (const char* q = from; q < to;) {
            const auto b = static_cast<unsigned char>(*q);
            if (b >= 0x20 && b < 0x80) {
                ++q;
                continue;
            }
            std::size_t length;
            if (!IsXmlChar(DecodeAt(q, to, length))) Bad(start);
            q += length;
        }
    }

    // --- the document type -----------------------------------------------------------
    // the rest of a DOCTYPE after "<!DOCTYPE"
    void Doctype() {
        NeedSpace();
        ScanQName();
        const bool spaced = Spaces() > 0;
        if (spaced && (CutShortOf("SYSTEM") || CutShortOf("PUBLIC"))) Short();
        if (spaced && (LooksAt("SYSTEM") || LooksAt("PUBLIC"))) {
            const bool isPublic = *p_ == 'P';
            p_ += 6;
            NeedSpace();
            if (isPublic) {
                PublicLiteral();
                NeedSpace();
            }
            Literal(true);
            externalSubset_ = true;
            Spaces();
        }
        bool entities = false;
        if (Take('[')) {
            InternalSubset(entities);
            Spaces();
        }
        Expect('>');
        if (entities) Fail(Problem::Entities, p_);
    }
    // A quoted literal. The DOCTYPE's system literal (`system`) is refused with a '<' or '&'
    // in it, as Qt's XML reader refuses it (no course file names its DTD so), so that the
    // two readings of such a file agree.
    void Literal(bool system = false) {
        const char quote = Peek();
        if (quote != '"' && quote != '\'') Bad();
        ++p_;
        const char* close = static_cast<const char*>(std::memchr(p_, quote, static_cast<std::size_t>(end_ - p_)));
        const char* to = close ? close : end_;
        if (system) {
            const char* refused = std::find_if(p_, to, [](char c) { return c == '<' || c == '&'; });
            if (refused != to) Bad(refused);
        }
        CheckChars(p_, to, p_);
        if (!close) Short();
        p_ = close + 1;
    }
    void PublicLiteral() {
        const char quote = Peek();
        if (quote != '"' && quote != '\'') Bad();
        ++p_;
        for (;;) {
            const char c = Peek();
            if (c == quote) break;
            const bool pubid = c == ' ' || c == '\r' || c == '\n' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               (c >= '0' && c <= '9') || std::strchr("-'()+,./:=?;!*#@$_%", c) != nullptr;
            if (!pubid || c == '\0') Bad();
            ++p_;
        }
        ++p_;
    }
    // The declarations between [ and ]: skipped, but for entities, which are noted (the
    // file is refused for them), and attribute lists, whose defaults the reader does not
    // take (refused as not a course file).
    void InternalSubset(bool& entities) {
        for (;;) {
            Spaces();
            const char c = Peek();
            if (c == ']') {
                ++p_;
                return;
            }
            if (c == '%') {
                ++p_;
                ScanNCName();
                Expect(';');
                if (EntitiesMustBeDeclared()) Bad(p_);
                parameterReference_ = true;
                continue;
            }
            if (c != '<') Bad();
            ++p_;
            if (Take('?')) {
                ProcessingInstruction();
                continue;
            }
            switch (Keyword({"!--", "!ENTITY", "!ELEMENT", "!NOTATION"})) {
            case 0: Comment(); break;
            case 1:
                entities = true;
                Declaration();
                break;
            default: Declaration(); break;
            }
        }
    }
    // the rest of a declaration in the internal subset, to its '>', quoted text skipped
    void Declaration() {
        NeedSpace();
        for (;;) {
            const char c = Peek();
            if (c == '>') {
                ++p_;
                return;
            }
            if (c == '"' || c == '\'') {
                Literal();
                continue;
            }
            if (c == '<') Bad();
            std::size_t length;
            if (!IsXmlChar(Char(length))) Bad();
            p_ += length;
        }
    }

    // --- the XML declaration ---------------------------------------------------------
    void XmlDeclaration();

    // --- elements --------------------------------------------------------------------
    // What an element is to the course, by where it stands.
    enum class Role {
        Other,     // skipped, only checked
        Gpx,       // the root
        Metadata,  // <metadata>
        Track,     // <trk>
        Segment,   // <trkseg>
        Route,     // <rte>
        Point,     // <trkpt> in a segment, <rtept> in a route
        Ele,       // <ele> in a point
        Name,      // a <name> whose text names the track, route or file
    };
    struct Open {
        std::string_view qualified;
        Role role;
        std::size_t namespaces;  // namespace declarations in scope before it
        std::size_t before = 0;  // for a segment or route: points before it
    };

    Role RoleOf(std::string_view local) const;
    void StartTag();
    void Declare(const QName& attribute, const std::string& uri);
    bool QuickPoint();
    bool QuickEle();
    bool QuickNumber(const char*& q, char quote, double bound, double& value) const;
    void EndTag();
    void Content();
    void Text();
    void Started(Open& open);
    void Ended(const Open& open, const char* at);
    void PointStarted(const char* at);

    std::string* Collecting() {
        if (stack_.empty()) return nullptr;
        const Role role = stack_.back().role;
        return role == Role::Ele || role == Role::Name ? &text_ : nullptr;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    const Options& options_;
    Scanned& out_;

    bool standalone_ = false;
    bool externalSubset_ = false;
    bool parameterReference_ = false;
    bool sawRoot_ = false;
    bool inEle_ = false;  // an <ele> of a point is open
    bool crLast_ = false;  // the bytes end in a CR, not read
    // reading a part of a segment (ReadPart): it ends at partEnd_ or at the segment's end
    bool speculating_ = false;
    const char* partEnd_ = nullptr;
    // the parts of a long segment read meanwhile, the next one to come to
    std::vector<Part> parts_;
    std::size_t nextPart_ = 0;
    bool partsStarted_ = false;
    Scope partScope_;
    Scope CurrentScope() const {
        Scope scope{{}, standalone_, externalSubset_, parameterReference_};
        for (const Namespace& n : namespaces_) scope.namespaces.emplace_back(n.prefix, n.uri);
        return scope;
    }
    void StartParts();
    bool TakePart();
    std::vector<std::jthread> readers_;  // declared last: joined before the parts go
    // the text being read (kept from pendingFrom_ on), which a broken reference drops
    std::string* pendingText_ = nullptr;
    std::size_t pendingFrom_ = 0;
    bool dropPending_ = false;

    std::vector<Open> stack_;
    struct Namespace {
        std::string_view prefix;
        std::string uri;
    };
    std::vector<Namespace> namespaces_{{"xml", std::string(kXmlNamespace)}};
    // the attributes of the tag being read: names, and the values of lat and lon
    struct Attribute {
        QName name;
        const char* at;
    };
    std::vector<Attribute> attributes_;
    std::string lat_, lon_, text_, uri_;
    bool hasLat_ = false, hasLon_ = false;
    CoursePoint point_;
    std::string* nameTarget_ = nullptr;
};

void Scanner::Run() {
    try {
        // too few bytes to tell an encoding by: nothing is read
        if (end_ - begin_ < 4) Short();
        // room for the points at once: a point takes 40 bytes of a file or more, and memory
        // reserved but never written costs none
        out_.track.reserve(std::min(options_.maxPoints, static_cast<std::size_t>(end_ - begin_) / 40 + 2));
        if (LooksAt("\xEF\xBB\xBF")) p_ += 3;
        bool cutShort = false;
        const std::size_t good = GoodUtf8({p_, static_cast<std::size_t>(end_ - p_)}, cutShort);
        const char* badAt = p_ + good;
        if (badAt < end_ && cutShort) end_ = badAt;  // an incomplete last character is dropped
        const bool badEncoding = badAt < end_ && !cutShort;
        // a CR last of all may yet be the first half of a CR LF: it is not read, but it
        // ends a name before it
        if (!badEncoding && end_ > p_ && end_[-1] == '\r') {
            --end_;
            crLast_ = true;
        }
        if (LooksAt("<?xml") && end_ - p_ > 5 && IsXmlSpace(p_[5])) {
            p_ += 5;
            XmlDeclaration();
        } else if (end_ - p_ == 5 && LooksAt("<?xml")) {
            Short();
        }
        if (badEncoding || options_.unsupportedEncoding) Bad(p_);
        Content();
    } catch (const Stop&) {
    }
}

void Scanner::XmlDeclaration() {
    // version first, then encoding and standalone, in that order
    Spaces();
    Keyword({"version"});
    Spaces();
    Expect('=');
    Spaces();
    std::string version;
    const char quote = Peek();
    if (quote != '"' && quote != '\'') Bad();
    ++p_;
    const char* found = static_cast<const char*>(std::memchr(p_, quote, static_cast<std::size_t>(end_ - p_)));
    const char* close = found ? found : end_;
    for (const char* q = p_; q < close; ++q) {
        if (*q == '<' || *q == '&' || (static_cast<unsigned char>(*q) < 0x20 && !IsXmlSpace(*q))) {
            p_ = q;
            Bad();
        }
    }
    if (!found) Short();
    version.assign(p_, close);
    p_ = close + 1;
    bool sawStandalone = false;
    bool wrong = version != "1.0";
    for (;;) {
        const std::size_t spaces = Spaces();
        if (Peek() == '?') {
            ++p_;
            Expect('>');
            break;
        }
        if (spaces == 0) Bad();
        const QName name = ScanQName();
        Spaces();
        Expect('=');
        Spaces();
        std::string value;
        AttributeValue(&value);
        if (name.prefix == "xmlns" || (name.prefix.empty() && name.local == "xmlns")) {
            Declare(name, value);  // in scope for the whole document
        } else if (!name.prefix.empty()) {
            wrong = true;
        } else if (name.local == "encoding") {
            if (sawStandalone) wrong = true;
            const bool encName = !value.empty() && std::isalpha(static_cast<unsigned char>(value[0])) &&
                                 std::all_of(value.begin(), value.end(), [](char c) {
                                     return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' ||
                                            c == '-';
                                 });
            if (!encName) wrong = true;
        } else if (name.local == "standalone") {
            sawStandalone = true;
            if (value == "yes") standalone_ = true;
            else if (value == "no") standalone_ = false;
            else wrong = true;
        } else {
            wrong = true;
        }
    }
    if (wrong) Bad(p_);
}

Scanner::Role Scanner::RoleOf(std::string_view local) const {
    if (stack_.empty()) return Role::Gpx;
    switch (stack_.back().role) {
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

void Scanner::Content() {
    for (;;) {
        if (speculating_) {
            // a part ends where the next begins, or before the end tag of its segment
            if (p_ > partEnd_) Bad();
            if (stack_.size() == 1 && (p_ == partEnd_ || LooksAt("</"))) return;
        } else if (!stack_.empty() && stack_.back().role == Role::Segment && p_ < end_ && *p_ == '<') {
            if (!partsStarted_ && end_ - p_ >= static_cast<std::ptrdiff_t>(options_.partedFrom)) StartParts();
            if (TakePart()) continue;
        }
        if (AtEnd()) {
            if (!sawRoot_ || !stack_.empty()) Short();
            return;
        }
        if (*p_ != '<') {
            Text();
            continue;
        }
        ++p_;
        const char c = Peek();
        if (c == '/') {
            if (stack_.empty()) Bad();  // an end tag with no element open
            ++p_;
            EndTag();
        } else if (c == '?') {
            ++p_;
            ProcessingInstruction();
        } else if (c == '!') {
            ++p_;
            const char* word = p_;
            if (end_ - p_ >= 2 && p_[0] == '-' && p_[1] != '-') {
                ++p_;  // "<!-" and no second dash: refused at what stands there
                Bad();
            }
            switch (Keyword({"--", "[CDATA[", "DOCTYPE", "ENTITY", "ELEMENT", "ATTLIST", "NOTATION"})) {
            case 0: Comment(); break;
            case 3:
            case 4:
            case 5:
            case 6:
                // a declaration outside a DOCTYPE: refused after the blanks that follow it
                if (Spaces() == 0 && !AtEnd()) Bad(word);
                if (AtEnd()) Short();
                Bad(p_);
            case 1:
                if (stack_.empty()) Bad(p_);  // text outside the root
                Cdata(Collecting());
                break;
            default:
                if (speculating_) Bad();  // it would change the scope
                Doctype();
                break;
            }
        } else {
            StartTag();
        }
    }
}

// Text between tags: kept in an <ele> or <name>, checked everywhere, only blanks outside
// the root. Text is kept a run at a time: a run ends at a tag, a reference or a character
// XML does not allow; one the bytes end in, or that holds "]]>", is not kept.
void Scanner::Text() {
    std::string* keep = Collecting();
    const bool outside = stack_.empty();
    const std::size_t runFrom = keep ? keep->size() : 0;
    const auto dropRun = [&] {
        if (keep) keep->resize(runFrom);
    };
    for (;;) {
        const char* run = p_;
        if (outside) {
            while (p_ < end_ && IsXmlSpace(*p_)) ++p_;
            if (p_ < end_ && !kTextStop[static_cast<unsigned char>(*p_)]) Bad();
        } else {
            while (p_ < end_ && !kTextStop[static_cast<unsigned char>(*p_)]) ++p_;
        }
        if (keep) keep->append(run, p_);
        if (AtEnd()) {
            dropRun();
            if (!sawRoot_ || !stack_.empty()) Short();
            return;
        }
        if (*p_ == '<') return;
        if (outside) Bad();
        const char c = *p_;
        if (c == '&') {
            ++p_;
            pendingText_ = keep;
            pendingFrom_ = runFrom;
            dropPending_ = true;
            Reference(keep, false);
            dropPending_ = false;
            continue;
        }
        if (c == ']') {
            if (end_ - p_ >= 3 && p_[1] == ']' && p_[2] == '>') {
                dropRun();
                Bad(p_ + 2);
            }
            if (keep) *keep += ']';
            ++p_;
            continue;
        }
        std::size_t length;
        const char32_t u = Char(length);
        if (!IsXmlChar(u)) Bad();
        if (keep) keep->append(p_, length);
        p_ += length;
    }
}

// The usual point, <trkpt lat="35.1" lon="139.2"> and <ele>12.5</ele> in it, read at once:
// nothing in it but the two plain numbers in range, or it is read as any other tag.
bool Scanner::QuickNumber(const char*& q, char quote, double bound, double& value) const {
    // what ShortDecimal takes, read in the one pass: -?digits(.digits)?, 15 digits at most
    const char* r = q;
    const bool negative = r < end_ && *r == '-';
    if (negative) ++r;
    std::uint64_t digits = 0;
    const char* whole = r;
    while (r < end_ && static_cast<unsigned char>(*r - '0') < 10) {
        digits = digits * 10 + static_cast<unsigned char>(*r++ - '0');
    }
    if (r == whole || r >= end_) return false;
    std::size_t count = static_cast<std::size_t>(r - whole), fraction = 0;
    if (*r == '.') {
        const char* point = ++r;
        while (r < end_ && static_cast<unsigned char>(*r - '0') < 10) {
            digits = digits * 10 + static_cast<unsigned char>(*r++ - '0');
        }
        fraction = static_cast<std::size_t>(r - point);
        if (fraction == 0 || r >= end_) return false;
        count += fraction;
    }
    if (*r != quote || count > 15) return false;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[fraction];
    if (!(magnitude <= bound)) return false;
    value = negative ? -magnitude : magnitude;
    q = r + 1;
    return true;
}

bool Scanner::QuickPoint() {
    const Role parent = stack_.back().role;
    const std::string_view tag = parent == Role::Segment ? "trkpt" : "rtept";
    if (!LooksAt(tag) || out_.track.size() + out_.route.size() >= options_.maxPoints) return false;
    const char* q = p_ + tag.size();
    CoursePoint point;
    bool lat = false, lon = false;
    for (int i = 0; i < 2; ++i) {
        if (q >= end_ || !IsXmlSpace(*q)) return false;
        while (q < end_ && IsXmlSpace(*q)) ++q;
        if (end_ - q < 5 || q[3] != '=' || q[4] != '"') return false;
        if (!lat && std::memcmp(q, "lat", 3) == 0) {
            q += 5;
            if (!QuickNumber(q, '"', 90.0, point.lat)) return false;
            lat = true;
        } else if (!lon && std::memcmp(q, "lon", 3) == 0) {
            q += 5;
            if (!QuickNumber(q, '"', 180.0, point.lon)) return false;
            lon = true;
        } else {
            return false;
        }
    }
    while (q < end_ && IsXmlSpace(*q)) ++q;
    bool empty = false;
    if (q < end_ && *q == '/') {
        empty = true;
        ++q;
    }
    if (q >= end_ || *q != '>') return false;
    stack_.push_back({{p_, tag.size()}, Role::Point, namespaces_.size()});
    p_ = q + 1;
    point_ = point;
    if (empty) {
        const Open done = stack_.back();
        stack_.pop_back();
        Ended(done, p_);
    }
    return true;
}

bool Scanner::QuickEle() {
    if (!LooksAt("ele>")) return false;
    const char* q = p_ + 4;
    double metres = 0.0;
    if (!QuickNumber(q, '<', options_.maxElevation, metres)) return false;
    if (end_ - q < 5 || std::memcmp(q, "/ele>", 5) != 0) return false;
    point_.elevation = metres;
    p_ = q + 5;
    return true;
}

// A namespace declared (xmlns="…" or xmlns:p="…"), in scope until the end of its element;
// the reserved prefixes and namespaces kept to their own.
void Scanner::Declare(const QName& attribute, const std::string& uri) {
    if (attribute.prefix.empty()) {
        if (uri == kXmlnsNamespace || uri == kXmlNamespace) Bad(p_);
        namespaces_.push_back({{}, uri});
        return;
    }
    if (((attribute.local == "xml") != (uri == kXmlNamespace)) || uri == kXmlnsNamespace || uri.empty() ||
        attribute.local == "xmlns") {
        Bad(p_);
    }
    namespaces_.push_back({attribute.local, uri});
}

void Scanner::StartTag() {
    if (!stack_.empty()) {
        const Role parent = stack_.back().role;
        if ((parent == Role::Segment || parent == Role::Route) && QuickPoint()) return;
        if (parent == Role::Point && QuickEle()) return;
    }
    const QName name = ScanQName();
    if ((!name.prefix.empty() && !IsNCName(name.prefix)) || !IsNCName(name.local)) Bad(p_);
    Open open{name.qualified, Role::Other, namespaces_.size()};
    attributes_.clear();
    hasLat_ = hasLon_ = false;
    const Role role = RoleOf(name.local);
    const bool point = role == Role::Point;
    bool empty = false;
    for (;;) {
        const std::size_t spaces = Spaces();
        const char c = Peek();
        if (c == '>') {
            ++p_;
            break;
        }
        if (c == '/') {
            ++p_;
            Expect('>');
            empty = true;
            break;
        }
        if (spaces == 0) Bad();
        const char* at = p_;
        const QName attribute = ScanQName();
        Spaces();
        Expect('=');
        Spaces();
        const bool isNamespace = (attribute.prefix.empty() && attribute.local == "xmlns") ||
                                 attribute.prefix == "xmlns";
        std::string* keep = nullptr;
        if (isNamespace) {
            uri_.clear();
            keep = &uri_;
        } else if (point && attribute.qualified == "lat") {
            lat_.clear();
            keep = &lat_;
            hasLat_ = true;
        } else if (point && attribute.qualified == "lon") {
            lon_.clear();
            keep = &lon_;
            hasLon_ = true;
        }
        AttributeValue(keep);
        if (isNamespace) {
            Declare(attribute, uri_);
        } else {
            attributes_.push_back({attribute, at});
        }
    }
    const char* tagEnd = p_;
    // the prefixes in scope, and no attribute twice (by its name and namespace)
    const auto uriOf = [&](std::string_view prefix) -> const std::string* {
        for (auto it = namespaces_.rbegin(); it != namespaces_.rend(); ++it) {
            if (it->prefix == prefix) return &it->uri;
        }
        return nullptr;
    };
    if (!name.prefix.empty() && !uriOf(name.prefix)) Bad(tagEnd);
    static const std::string kNone;
    for (std::size_t i = 0; i < attributes_.size(); ++i) {
        const QName& a = attributes_[i].name;
        const std::string* uri = &kNone;
        if (!a.prefix.empty()) {
            uri = uriOf(a.prefix);
            if (!uri) Bad(tagEnd);
        }
        for (std::size_t j = 0; j < i; ++j) {
            const QName& b = attributes_[j].name;
            if (b.local != a.local) continue;
            const std::string* other = b.prefix.empty() ? &kNone : uriOf(b.prefix);
            if (*other == *uri) Bad(tagEnd);
        }
    }
    if (stack_.empty() && sawRoot_) Bad(tagEnd);  // a second root element
    open.role = role;
    if (stack_.empty()) {
        sawRoot_ = true;
        if (name.local != "gpx") Fail(Problem::NotGpx, tagEnd);
        out_.sawGpx = true;
    }
    stack_.push_back(open);
    Started(stack_.back());
    if (point) PointStarted(tagEnd);
    if (empty) {
        const Open done = stack_.back();
        stack_.pop_back();
        namespaces_.resize(done.namespaces);
        Ended(done, p_);
    }
}

void Scanner::EndTag() {
    const QName name = ScanQName();
    Spaces();
    Expect('>');
    if (stack_.empty() || stack_.back().qualified != name.qualified) Bad(p_);
    const Open done = stack_.back();
    stack_.pop_back();
    namespaces_.resize(done.namespaces);
    Ended(done, p_);
}

void Scanner::Started(Open& open) {
    switch (open.role) {
    case Role::Segment: open.before = out_.track.size(); break;
    case Role::Route: open.before = out_.route.size(); break;
    case Role::Ele:
        inEle_ = true;
        text_.clear();
        break;
    case Role::Name:
        if (speculating_) Bad(p_);  // the segment's name is the reader's to keep
        text_.clear();
        break;
    default: break;
    }
}

void Scanner::PointStarted(const char* at) {
    if (out_.track.size() + out_.route.size() >= options_.maxPoints) Fail(Problem::TooManyPoints, at);
    point_ = CoursePoint{};
    const auto number = [&](bool has, const std::string& text, double bound, Problem outside, double& value) {
        const bool ok = has && Decimal(text, value);
        const Problem what = !ok || !std::isfinite(value) ? Problem::BadNumber
                             : std::fabs(value) > bound  ? outside
                                                         : Problem::None;
        if (what == Problem::None) return;
        out_.value = has ? text : std::string();
        Fail(what, at);
    };
    number(hasLat_, lat_, 90.0, Problem::Latitude, point_.lat);
    number(hasLon_, lon_, 180.0, Problem::Longitude, point_.lon);
}

void Scanner::Ended(const Open& open, const char* at) {
    switch (open.role) {
    case Role::Segment:
    case Role::Route: {
        std::vector<CoursePoint>& points = open.role == Role::Segment ? out_.track : out_.route;
        std::vector<std::size_t>& starts = open.role == Role::Segment ? out_.trackStarts : out_.routeStarts;
        if (open.before > 0 && points.size() > open.before) starts.push_back(open.before);
        break;
    }
    case Role::Point: {
        Open& parent = stack_.back();
        (parent.role == Role::Segment ? out_.track : out_.route).push_back(point_);
        break;
    }
    case Role::Ele: {
        inEle_ = false;
        const Problem what = ElevationProblem(text_);
        if (what != Problem::None) {
            out_.value = text_;
            Fail(what, at);
        }
        break;
    }
    case Role::Name: {
        // whose name: the parent's (a segment names its track)
        const Role parent = stack_.back().role;
        std::string& name = parent == Role::Track || parent == Role::Segment ? out_.trackName
                            : parent == Role::Route                         ? out_.routeName
                                                                            : out_.fileTitle;
        if (name.empty()) {
            // blank names do not count
            bool blank = true;
            for (std::size_t i = 0; i < text_.size() && blank;) {
                std::size_t length;
                blank = IsBlank(DecodeAt(text_.data() + i, text_.data() + text_.size(), length));
                i += length;
            }
            if (!blank) name = text_;
        }
        break;
    }
    default: break;
    }
}

bool Decimal(std::string_view text, double& value) {
    if (ShortDecimal(text, value)) return true;  // the usual form, with nothing to trim
    // trimmed of blanks at both ends, as the name is
    const auto blankAt = [&](std::size_t i, std::size_t& length) {
        return IsBlank(DecodeAt(text.data() + i, text.data() + text.size(), length));
    };
    std::size_t length;
    while (!text.empty() && blankAt(0, length)) text.remove_prefix(length);
    for (;;) {
        // the last character: step back over continuation bytes
        if (text.empty()) break;
        std::size_t last = text.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
        if (!blankAt(last, length) || last + length != text.size()) break;
        text.remove_suffix(length);
    }
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.size() >= 64) return false;
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    if (ShortDecimal(text, value)) return true;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

// "-12.345" of at most 15 digits: the integer of its digits divided by a power of ten,
// both exact in a double, so that the quotient is the decimal correctly rounded, as
// std::from_chars gives it (Clinger's fast path); false for every other form.
bool ShortDecimal(std::string_view text, double& value) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    std::uint64_t digits = 0;
    std::size_t count = 0, fraction = 0;
    const std::size_t whole = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++count) {
        digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (i == whole) return false;
    if (i < text.size()) {
        if (text[i] != '.') return false;
        const std::size_t point = ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++count) {
            digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
        fraction = i - point;
        if (fraction == 0 || i != text.size()) return false;
    }
    if (count > 15) return false;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[fraction];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

bool IsBlank(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

void Scanner::ReadPart(std::string_view bytes, const Options& options, const Scope& scope, Part& part) {
    Scanner scanner(bytes, options, part.points);
    scanner.speculating_ = true;
    scanner.p_ = part.from;
    scanner.partEnd_ = part.to;
    scanner.sawRoot_ = true;
    scanner.standalone_ = scope.standalone;
    scanner.externalSubset_ = scope.externalSubset;
    scanner.parameterReference_ = scope.parameterReference;
    scanner.namespaces_.clear();
    for (const auto& [prefix, uri] : scope.namespaces) scanner.namespaces_.push_back({prefix, uri});
    // a segment with no name: no end tag matches it, so the part never reads past its end
    scanner.stack_.push_back({{}, Role::Segment, scanner.namespaces_.size()});
    part.points.track.reserve(static_cast<std::size_t>(part.to - part.from) / 40 + 2);
    try {
        scanner.Content();
        part.read = true;
        part.stop = scanner.p_;
    } catch (...) {
        // a part refused, or memory short on its thread: the reader reads it in the one pass
    }
}

// The rest of the file, from a point of a segment on, in kParts parts, each beginning at a
// "<trkpt": the reader reads the first, threads the others meanwhile.
void Scanner::StartParts() {
    constexpr std::size_t kParts = 4;
    partsStarted_ = true;
    partScope_ = CurrentScope();
    const auto length = static_cast<std::size_t>(end_ - p_);
    std::vector<const char*> starts;
    for (std::size_t k = 1; k < kParts; ++k) {
        const char* from = p_ + length * k / kParts;
        const std::string_view rest(from, static_cast<std::size_t>(end_ - from));
        const std::size_t at = rest.find("<trkpt");
        if (at == std::string_view::npos) break;
        const char* start = rest.data() + at;
        if (starts.empty() || start > starts.back()) starts.push_back(start);
    }
    parts_.resize(starts.size());
    for (std::size_t k = 0; k < starts.size(); ++k) {
        parts_[k].from = starts[k];
        parts_[k].to = k + 1 < starts.size() ? starts[k + 1] : end_;
    }
    std::vector<std::jthread> readers;
    const std::string_view bytes(begin_, static_cast<std::size_t>(end_ - begin_));
    for (Part& part : parts_) {
        readers.emplace_back([bytes, this, &part] { ReadPart(bytes, options_, partScope_, part); });
    }
    readers_ = std::move(readers);
}

// At the beginning of a part, in the state it was read in: its points taken, and on after it.
bool Scanner::TakePart() {
    while (nextPart_ < parts_.size() && parts_[nextPart_].from < p_) ++nextPart_;
    if (nextPart_ >= parts_.size() || parts_[nextPart_].from != p_) return false;
    if (nextPart_ < readers_.size() && readers_[nextPart_].joinable()) readers_[nextPart_].join();
    Part& part = parts_[nextPart_++];
    const std::size_t points = out_.track.size() + out_.route.size() + part.points.track.size();
    if (!part.read || points > options_.maxPoints || !(CurrentScope() == partScope_)) return false;
    out_.track.insert(out_.track.end(), part.points.track.begin(), part.points.track.end());
    part.points.track = {};
    ++out_.partsTaken;
    p_ = part.stop;
    return true;
}

Scanned Scan(std::string_view bytes, const Options& options) {
    Scanned out;
    Scanner(bytes, options, out).Run();
    return out;
}

std::string_view DeclaredEncoding(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (!bytes.starts_with("<?xml") || bytes.size() < 6 || !IsXmlSpace(bytes[5])) return {};
    const std::size_t close = bytes.find("?>");
    const std::string_view declaration = bytes.substr(0, close);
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

}  // namespace kelmira::gpx_scan
