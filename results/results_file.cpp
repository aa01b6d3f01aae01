/*
 * Turns the bytes of a results download into a table of times or into a one-sentence refusal, and
 * puts a finished reading into words. Both entry points end in ReadOwned, which checks the whole
 * input as UTF-8 first and decodes it as Shift-JIS only when that check fails. The text then goes
 * to ReadResults, whose problem code Problem turns into the refusal's message. A year found in the
 * file's name only fills a year that the table left at 0. ResultsAccount works from the finished
 * ResultsRead alone and needs neither the bytes nor the decoder.
 */
#include "results/results_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <string_view>

#include "results/results_texts.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kelmira {

namespace {

using namespace results_texts;

QString Words(const char* text) { return QString::fromUtf8(text); }

// The length of the valid UTF-8 sequence at i, 0 when there is none.
std::size_t Utf8Sequence(std::string_view s, std::size_t i) {
    // char may be signed, so each byte is compared as unsigned; otherwise 0xE3 would be negative
    // and count as ASCII.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (b < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only spell ASCII in two bytes. Like a stray
    // 0x80 to 0xBF, they end in the return of 0 below.
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        // After 0xE0, a second byte below 0xA0 would be an overlong form of a character under
        // U+0800.
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        // The same for four bytes: below 0x90 the character would fit in three, and after 0xF4
        // anything above 0x8F lies past U+10FFFF.
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid, and the reads below stay inside
    // the view.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return n;
}

// The offset of the first byte that is not UTF-8, npos when all are.
std::size_t FirstNonUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // runs of ASCII eight bytes at a time
        while (i + 8 <= s.size()) {
            // The word is put together by shifts, so neither alignment nor byte order matters. One
            // byte of 0x80 or more stops the fast run with i unmoved, and the eight bytes are then
            // taken one sequence at a time.
            std::uint64_t word = 0;
            for (std::size_t k = 0; k < 8; ++k) word |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[i + k])) << (8 * k);
            if (word & 0x8080808080808080ULL) break;
            i += 8;
        }
        // The fast run can end exactly at the end, as with 16 ASCII bytes, and Utf8Sequence would
        // read s[i] past it.
        if (i >= s.size()) break;
        const std::size_t n = Utf8Sequence(s, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

std::size_t LineAt(std::string_view s, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < s.size(); ++i) line += s[i] == '\n';
    return line;
}

// One piece of Shift-JIS (whole lines: a line feed is never a part of a character) as UTF-8.
bool ShiftJisPiece(std::string_view piece, std::string& out) {
    // MultiByteToWideChar returns 0 for a length of 0, which would look like undecodable text.
    if (piece.empty()) return true;
#ifdef Q_OS_WIN
    // Qt for Windows is built without ICU, which its Shift-JIS decoder needs: Windows' own
    // code page 932 decodes it
    const int size = static_cast<int>(piece.size());
    // The first call only measures. MB_ERR_INVALID_CHARS makes it fail on a bad byte instead of
    // putting a substitute character into the results.
    const int wide = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, piece.data(), size, nullptr, 0);
    if (wide <= 0) return false;
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, piece.data(), size, text.data(), wide);
    out += QString::fromWCharArray(text.data(), wide).toStdString();
    return true;
#else
    // Windows' code page 932 is the Shift-JIS Japanese downloads are written in; plain
    // Shift_JIS where the converter knows no other name
    QStringDecoder decoder("windows-31j");
    // The decoder is new for each piece and carries no state over, which works because a piece
    // ends at a line's end.
    if (!decoder.isValid()) decoder = QStringDecoder("Shift_JIS");
    if (!decoder.isValid()) return false;
    const QString text = decoder(QByteArrayView(piece.data(), static_cast<qsizetype>(piece.size())));
    if (decoder.hasError()) return false;
    out += text.toStdString();
    return true;
#endif
}

// Shift-JIS decoded a few megabytes of whole lines at a time, so that the decoded UTF-16
// of a large file is never held whole.
bool ShiftJis(std::string_view s, std::string& out, std::size_t& badLine) {
    constexpr std::size_t kPiece = 4 * 1024 * 1024;
    // A two-byte kanji becomes three bytes of UTF-8, hence half as much again. Half-width katakana
    // grow from one byte to three, and the string then grows by itself.
    out.reserve(s.size() + s.size() / 2);
    std::size_t from = 0;
    while (from < s.size()) {
        std::size_t to = std::min(s.size(), from + kPiece);
        if (to < s.size()) {
            const std::size_t feed = s.rfind('\n', to);
            // The piece ends just after its last line feed. With no feed at or after from, one
            // line is longer than a piece, and all the rest is decoded at once.
            to = feed != std::string_view::npos && feed >= from ? feed + 1 : s.size();
        }
        if (!ShiftJisPiece(s.substr(from, to - from), out)) {
            // the line it fails on: decoded again line by line, only the piece that failed
            std::string ignored;
            std::size_t at = from;
            while (at < to) {
                const std::size_t end = std::min(to, s.find('\n', at) == std::string_view::npos ? to : s.find('\n', at) + 1);
                if (!ShiftJisPiece(s.substr(at, end - at), ignored)) break;
                at = end;
            }
            // Counted from the start of s, not of the piece, so the number is the file's own line.
            badLine = LineAt(s, at);
            return false;
        }
        from = to;
    }
    return true;
}

// The first run of exactly four digits starting with 19 or 20, else 0. "20231105" gives 0, since
// digits touch the year on one side. Only the last suffix is cut, so "race.2023.csv" gives 2023,
// and a year in a folder's name is not seen.
int YearInName(const QString& fileName) {
    static const QRegularExpression year(QStringLiteral("(?<![0-9])(19|20)[0-9]{2}(?![0-9])"));
    const QRegularExpressionMatch m = year.match(QFileInfo(fileName).completeBaseName());
    return m.hasMatch() ? m.captured(0).toInt() : 0;
}

// kCount is the number of reasons, not a reason. It shares the words of Cells so that every path
// returns a text.
const char* ReasonWords(SkipReason reason) {
    switch (reason) {
    case SkipReason::Missing: return kMissing;
    case SkipReason::Unreadable: return kUnreadable;
    case SkipReason::OutOfOrder: return kOutOfOrder;
    case SkipReason::PastFinish: return kPastFinish;
    case SkipReason::Cells:
    case SkipReason::kCount: break;
    }
    return kCells;
}

// The message for a table that was refused, and an empty string for None, so callers test the
// problem first. NoRows has two messages: with nothing skipped there were no rows at all,
// otherwise the line and reason of a skipped row are named.
QString Problem(const ResultsTable& t) {
    const QString line = QString::number(t.problemLine);
    switch (t.problem) {
    case ResultsProblem::NoHeader: return Words(kNoHeader);
    case ResultsProblem::NoFinish: return Words(kNoFinish).arg(line);
    case ResultsProblem::NoSplits: return Words(kNoSplits).arg(line);
    case ResultsProblem::NoRows:
        if (t.SkippedCount() == 0) return Words(kNoRowsAtAll).arg(line);
        return Words(kNoRows).arg(line, Words(ReasonWords(t.problemReason)));
    case ResultsProblem::None: break;
    }
    return {};
}

// Up to ten significant digits and no trailing zeros: 5 gives "5", 21.0975 gives "21.0975".
QString Km(double km) { return QString::number(km, 'g', 10); }

}  // namespace

namespace {

// The bytes are let go of once decoded: a large Shift-JIS file is not held twice.
std::variant<ResultsRead, ResultsRefused> ReadOwned(QByteArray bytes, const QString& fileName,
                                                    const std::vector<NamedPlace>& places) {
    ResultsRead read;
    const std::string_view s(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (FirstNonUtf8(s) == std::string_view::npos) {
        read.table = ReadResults(s, places);  // UTF-8 read where it lies, never copied
    } else {
        std::string utf8;
        std::size_t badLine = 0;
        read.encoding = ResultsEncoding::ShiftJis;
        if (!ShiftJis(s, utf8, badLine)) return ResultsRefused{Words(kUndecodable).arg(badLine)};
        // s points into bytes and must not be used from here on. The memory is freed only if no
        // other QByteArray shares it, which is why ReadResultsFile moves its array in.
        bytes = QByteArray();
        read.table = ReadResults(utf8, places);
    }
    if (read.table.problem != ResultsProblem::None) return ResultsRefused{Problem(read.table)};
    if (read.table.year == 0) read.table.year = YearInName(fileName);
    return read;
}

}  // namespace

std::variant<ResultsRead, ResultsRefused> ReadResultsBytes(const QByteArray& bytes, const QString& fileName,
                                                           const std::vector<NamedPlace>& places) {
    return ReadOwned(bytes, fileName, places);
}

std::variant<ResultsRead, ResultsRefused> ReadResultsFile(const QString& path, const std::vector<NamedPlace>& places) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ResultsRefused{Words(kUnopened) + file.errorString()};
    // The size is checked before readAll, so a file over the limit never fills memory.
    if (file.size() > kMaxResultsBytes) return ResultsRefused{Words(kTooLarge)};
    QByteArray bytes = file.readAll();
    file.close();
    return ReadOwned(std::move(bytes), path, places);
}

QStringList ResultsAccount(const ResultsRead& read) {
    const ResultsTable& t = read.table;
    QStringList lines;
    lines << Words(kEncoding) + (read.encoding == ResultsEncoding::Utf8 ? "UTF-8" : "Shift-JIS");
    lines << Words(kHeaderLine).arg(t.headerLine);
    for (qsizetype c = 0; c < static_cast<qsizetype>(t.columns.size()); ++c) {
        const ResultsColumn& col = t.columns[static_cast<std::size_t>(c)];
        QString what;
        switch (col.role) {
        case ColumnRole::Split: what = col.place.half ? Words(kSplitHalf) : Words(kSplitKm).arg(Km(col.place.km)); break;
        case ColumnRole::Finish:
            what = col.net ? Words(kFinishNet) : col.gross ? Words(kFinishGross) : Words(kFinish);
            break;
        // Two reasons for leaving a finish column out: it is gross and net was chosen, or another
        // finish column is the one used.
        case ColumnRole::OtherFinish: what = t.netChosen && col.gross ? Words(kOtherFinish) : Words(kSecondFinish); break;
        case ColumnRole::Unread: what = Words(kUnread); break;
        }
        // The header goes in last because it is the file's own text: a "%1" inside it is not
        // replaced by a later arg.
        lines << Words(kColumn).arg(c + 1).arg(QString::fromStdString(col.header).left(40)) + what;
    }
    if (t.netChosen) lines << Words(kNetChosen);
    lines << (t.year > 0 ? Words(kYear).arg(t.year) : Words(kNoYear));
    lines << Words(kRowsRead).arg(t.rows);
    if (t.untimed > 0) lines << Words(kUntimed).arg(t.untimed);
    for (int r = 0; r < static_cast<int>(SkipReason::kCount); ++r) {
        const SkippedRows& s = t.skipped[r];
        if (s.count == 0) continue;
        lines << Words(kSkipped).arg(s.count).arg(Words(ReasonWords(static_cast<SkipReason>(r))) + QStringLiteral(":")).arg(s.firstLine);
    }
    return lines;
}

}  // namespace kelmira
