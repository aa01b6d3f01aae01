/*
 * Turns cut-off lines into Cutoff values and writes a Cutoff back as such a line. ReadCutoffLines
 * has TextLines split the text, drops blank lines and gives each other line to ReadLine, which
 * normalizes a copy and walks it once from left to right with a Cursor: label, place, separator,
 * next-day mark, time, closing word. No step goes back, so the order of the attempts decides what
 * a line means, and a line with anything left over is refused whole.
 */
#include "core/cutoff_lines.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/distance_text.h"
#include "core/text_to_float.h"
#include "core/utf8.h"
#include "core/words.h"

namespace kelmira {

// For Half and Finish the km is not written, just as ReadLine leaves it unset when it reads those
// places.
std::string CutoffText(const Cutoff& cutoff) {
    std::string place = cutoff.place == CutoffPlace::Half     ? std::string(words::kPlanHalf)
                        : cutoff.place == CutoffPlace::Finish ? std::string(words::kPlanFinish)
                                                              : DistanceText(cutoff.km) + words::kPlanKm;
    return place + " " + (cutoff.nextDay ? words::kNextDay : "") + ClockText(cutoff.closes);
}

namespace {

// The line with the full-width forms a Japanese keyboard gives turned into ASCII,
// ASCII letters in lower case, and every blank (tab, ideographic space) one space.
std::string Normalized(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        if (lead < 0x80) {
            char c = static_cast<char>(lead);
            if (c == '\t' || c == '\r') c = ' ';
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            out += c;
            ++i;
            continue;
        }
        const Utf8Char ch = Utf8At(line, i);
        // The size and bounds tests let the branch below step three bytes without running past the
        // end of the line.
        if (ch.size == 3 && i + 2 < line.size()) {  // the full-width forms are all three bytes
            const char32_t code = ch.code;
            char ascii = 0;
            if (code == 0x3000) ascii = ' ';                              // ideographic space
            else if (code >= 0xFF01 && code <= 0xFF5E) {                  // full-width ASCII
                // The full-width block runs parallel to ASCII from '!' on: ５ is U+FF15, so 0xFF15
                // - 0xFF01 + 0x21 = 0x35, '5'. Capitals need lowering again here because the ASCII
                // branch above never sees them.
                ascii = static_cast<char>(code - 0xFF01 + 0x21);
                if (ascii >= 'A' && ascii <= 'Z') ascii = static_cast<char>(ascii - 'A' + 'a');
            } else if (code == 0x3001) ascii = ',';                       // 、
            if (ascii != 0) {
                out += ascii;
                i += 3;
                continue;
            }
        }
        // Kana, kanji and other characters are copied whole, so the Japanese words still match
        // byte for byte in Cursor::Eat.
        out.append(line.substr(i, ch.size));
        i += ch.size;
    }
    return out;
}

// A forward-only position in a line. It holds a view, so the string it is built on must outlive
// it.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ >= text_.size(); }
    bool Eat(std::string_view word) {
        // A word that does not match leaves the position alone, which is what lets callers chain
        // attempts with ||.
        if (text_.substr(at_).substr(0, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    // spaces, commas and semicolons between the place and the time; true if any
    bool Separator() {
        const std::size_t from = at_;
        while (!AtEnd() && (text_[at_] == ' ' || text_[at_] == ',' || text_[at_] == ';')) ++at_;
        return at_ > from;
    }
    bool Spaces() {
        const std::size_t from = at_;
        while (!AtEnd() && text_[at_] == ' ') ++at_;
        return at_ > from;
    }
    bool AtDigit() const { return !AtEnd() && text_[at_] >= '0' && text_[at_] <= '9'; }
    // from `least` to `most` digits as a number
    std::optional<int> Digits(std::size_t least, std::size_t most) {
        std::size_t n = 0;
        int value = 0;
        // Stops at `most` even if more digits follow: Digits(1, 2) on "953" gives 95 and leaves
        // the "3" for the next step to refuse. Digits stay consumed when there are too few, so
        // callers give up the line on none.
        while (n < most && AtDigit()) {
            value = value * 10 + (text_[at_] - '0');
            ++at_;
            ++n;
        }
        if (n < least) return std::nullopt;
        return value;
    }
    // a distance: digits with at most one full stop, at least one digit
    std::optional<double> Number() {
        const std::size_t from = at_;
        bool digit = false, stop = false;
        while (!AtEnd()) {
            if (AtDigit()) digit = true;
            else if (text_[at_] == '.' && !stop) stop = true;
            else break;
            ++at_;
        }
        // A lone "." is refused here, while "5." and ".5" go on to the conversion; a second full
        // stop ends the number.
        if (!digit) return std::nullopt;
        return TextToFloat(text_.substr(from, at_ - from));
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Gives one cut-off, or none if any part of the line does not fit.
std::optional<Cutoff> ReadLine(std::string_view typed) {
    const std::string line = Normalized(typed);
    Cursor in(line);
    using namespace words;
    Cutoff cutoff;

    in.Spaces();
    // a name in front of the place: "第1関門", "関門"
    if (in.Eat(kCutNumbered)) {
        if (!in.Digits(1, 3) || !in.Eat(kCutLabel)) return std::nullopt;
        in.Separator();
    } else if (in.Eat(kCutLabel)) {
        in.Separator();
    }

    bool bareNumber = false;
    if (in.Eat(kCutHalf) || in.Eat(kCutHalfShort)) {
        cutoff.place = CutoffPlace::Half;
    } else if (in.Eat(kCutFinish) || in.Eat(kCutFinishAlt) || in.Eat("finish") || in.Eat("goal")) {
        cutoff.place = CutoffPlace::Finish;
    } else {
        const std::optional<double> km = in.Number();
        // Written as !(km > 0) so that a NaN is refused along with zero.
        if (!km || !(*km > 0.0) || !std::isfinite(*km)) return std::nullopt;
        cutoff.km = *km;
        // These spaces may stand before the unit ("5 km 9:53") or be the separator itself ("5
        // 9:53"), so whether there were any is remembered until the unit has been tried.
        const bool spaced = in.Spaces();
        // "km" has to be tried before "k", which would match too and leave an "m" in front of the
        // time.
        bareNumber = !(in.Eat("km") || in.Eat("k") || in.Eat(kCutKmKana));
        if (bareNumber && spaced) bareNumber = false;  // the spaces were its separator
        in.Eat(kCutPoint);
    }
    // a bare number needs something between it and the time: "5 9:53", never "59:53"
    if (!in.Separator() && bareNumber) return std::nullopt;

    if (in.Eat(kCutNextDayLong) || in.Eat(kCutNextDay) || in.Eat("+1")) {
        cutoff.nextDay = true;
        in.Spaces();
    }
    // One or two digits, so up to 99 gets through here; the range is checked once the whole line
    // has been read.
    const std::optional<int> hours = in.Digits(1, 2);
    if (!hours) return std::nullopt;
    int h = *hours, m = 0, s = 0;
    if (in.Eat(":")) {
        const auto minutes = in.Digits(2, 2);
        if (!minutes) return std::nullopt;
        m = *minutes;
        if (in.Eat(":")) {
            const auto seconds = in.Digits(2, 2);
            if (!seconds) return std::nullopt;
            s = *seconds;
        }
    } else if (in.Eat(kCutHour)) {  // "9時53分", "9時53分30秒", "15時"
        // Minutes and seconds are optional in this form, so "15時" leaves both at 0. AtDigit
        // guarantees at least one digit, which is why the results of Digits can be dereferenced
        // unchecked.
        if (in.AtDigit()) {
            m = *in.Digits(1, 2);
            if (!in.Eat(kCutMinute)) return std::nullopt;
            if (in.AtDigit()) {
                s = *in.Digits(1, 2);
                if (!in.Eat(kCutSecond)) return std::nullopt;
            }
        }
    } else {
        return std::nullopt;
    }
    in.Spaces();
    in.Eat(kCutUntil);
    in.Spaces();
    if (!in.AtEnd()) return std::nullopt;

    // hours past 24 are the next day ("27:00" is 翌3:00), once
    if (h >= 24) {
        // nextDay can carry one day only, so "翌27:00" and "48:00" are refused, while "24:00"
        // becomes 0:00 of the next day. From here on h is within 0 to 23, as EncodeTime needs.
        if (cutoff.nextDay || h >= 48) return std::nullopt;
        h -= 24;
        cutoff.nextDay = true;
    }
    if (m > 59 || s > 59) return std::nullopt;
    cutoff.closes = EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m),
                               static_cast<std::uint16_t>(s), 0);
    return cutoff;
}

// Tested on the normalized text, so a line of tabs or ideographic spaces counts as blank too.
bool Blank(std::string_view typed) {
    return Normalized(typed).find_first_not_of(' ') == std::string::npos;
}

}  // namespace

std::vector<std::string_view> TextLines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a further LF, end is npos and the rest of the text is the last line. A closing
        // LF adds no empty line ("a\n" gives one), but an empty line in between is kept. The views
        // are valid only as long as the caller's text.
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

// Cut-offs keep the order of the text and a place given twice appears twice; nothing is merged or
// sorted here.
CutoffLines ReadCutoffLines(std::string_view text) {
    CutoffLines read;
    for (const std::string_view line : TextLines(text)) {
        if (Blank(line)) continue;
        if (const std::optional<Cutoff> cutoff = ReadLine(line)) read.cutoffs.push_back(*cutoff);
        else read.badLines.emplace_back(line);
    }
    return read;
}

}  // namespace kelmira
