#include "core/guide_scan.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/text_to_float.h"
#include "core/utf8.h"
#include "core/words.h"

namespace kelmira::detail {

namespace {

// The character at byte i and the bytes it takes, never past the end of the text.
Utf8Char CharAt(std::string_view text, std::size_t i) {
    Utf8Char c = Utf8At(text, i);
    c.size = std::min(c.size, text.size() - i);
    return c;
}

}  // namespace

std::string GuideNormalized(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const auto [code, length] = CharAt(line, i);
        char ascii = 0;
        // only an ASCII byte is ASCII: broken bytes may decode below 0x80 ("\xE0\xB0" as '0')
        if (static_cast<unsigned char>(line[i]) < 0x80) ascii = static_cast<char>(code);
        else if (code >= 0xFF01 && code <= 0xFF5E) ascii = static_cast<char>(code - 0xFF01 + 0x21);
        else if (code == 0x3000) ascii = ' ';
        else if (code == 0x3001) ascii = ',';
        else if (code == 0x2032 || code == 0x2019) ascii = '\'';
        else if (code == 0x2033 || code == 0x201D) ascii = '"';
        if (code == 0x339E) out += "km";
        else if (ascii == '\r') out += ' ';
        else if (ascii >= 'A' && ascii <= 'Z') out += static_cast<char>(ascii - 'A' + 'a');
        else if (ascii != 0) out += ascii;
        else out.append(line.substr(i, length));
        i += length;
    }
    return out;
}

namespace {

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

template <std::size_t N>
std::size_t AnyAt(std::string_view s, std::size_t i, const char* const (&words)[N]) {
    for (const char* word : words) {
        if (StartsAt(s, i, word)) return std::string_view(word).size();
    }
    return 0;
}

// The cells of a line: parted by tabs where it has any, by runs of spaces otherwise
// (spaces in front of the first cell part nothing). The cell of every byte.
std::vector<int> Cells(std::string_view s) {
    const char between = s.find('\t') != std::string_view::npos ? '\t' : ' ';
    std::vector<int> cells(s.size() + 1, 0);
    int cell = 0;
    bool content = false, parted = false;
    for (std::size_t k = 0; k < s.size(); ++k) {
        if (s[k] == between) {
            parted = content;
        } else {
            if (parted) ++cell;
            parted = false;
            content = true;
        }
        cells[k] = cell;
    }
    cells[s.size()] = cell;
    return cells;
}

struct Pending {
    bool elapsed = false;
    bool nextDay = false;
    int half = 0;
};

class Scanner {
public:
    explicit Scanner(std::string_view s) : s_(s), cells_(Cells(s)) {}

    std::vector<Token> Tokens() {
        using namespace words;
        while (i_ < s_.size()) {
            if (StartsAt(s_, i_, kGuideNote)) break;  // a note to the end of the line
            if (Word(kGuideLimit)) {
                Push(Kind::Finish);
                pending_.elapsed = true;
            } else if (const std::size_t n = AnyAt(s_, i_, kGuideFromGun)) {
                i_ += n;
                pending_.elapsed = true;
            } else if (Word(kCutHalf) || Word(kGuideHalfShort)) {
                Push(Kind::Half);
            } else if (Word(kCutFinish) || Word(kCutFinishAlt) || Word("finish") || Word("goal")) {
                Push(Kind::Finish);
            } else if (Word(kCutNextDayLong) || Word(kCutNextDay)) {
                pending_.nextDay = true;
            } else if (StartsAt(s_, i_, "+1") && !(i_ + 2 < s_.size() && (IsDigit(s_[i_ + 2]) || s_[i_ + 2] == ':'))) {
                i_ += 2;
                pending_.nextDay = true;
            } else if (Word(kGuideMorning)) {
                pending_.half = -1;
            } else if (Word(kGuideAfternoon)) {
                pending_.half = 1;
            } else if (Word(kCutNumbered)) {
                while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;  // 第3関門: a row's name, not a figure
            } else if (IsDigit(s_[i_])) {
                Figure();
            } else if (IsLetter(s_[i_])) {
                while (i_ < s_.size() && (IsLetter(s_[i_]) || IsDigit(s_[i_]))) ++i_;  // cp12, no3
            } else {
                i_ += CharAt(s_, i_).size;
            }
        }
        return tokens_;
    }

private:
    bool Word(std::string_view word) {
        if (!StartsAt(s_, i_, word)) return false;
        i_ += word.size();
        return true;
    }
    void Push(Kind kind, double km = 0.0) { tokens_.push_back({kind, cells_[std::min(i_, s_.size())], km, {}}); }
    void PushTime(TimeMark mark) {
        mark.elapsed = mark.elapsed || pending_.elapsed;
        mark.nextDay = pending_.nextDay;
        mark.half = pending_.half;
        pending_ = {};
        tokens_.push_back({Kind::Time, cells_[std::min(i_, s_.size())], 0.0, mark});
    }
    // digits with at most one full stop, as a number
    double Number() {
        const std::size_t from = i_;
        bool stop = false;
        while (i_ < s_.size() && (IsDigit(s_[i_]) || (s_[i_] == '.' && !stop && i_ + 1 < s_.size() && IsDigit(s_[i_ + 1])))) {
            stop = stop || s_[i_] == '.';
            ++i_;
        }
        const std::optional<double> x = TextToFloat(s_.substr(from, i_ - from));
        return x && std::isfinite(*x) ? *x : 1e9;
    }
    // exactly two digits, not followed by a third
    std::optional<double> TwoDigits() {
        if (i_ + 1 < s_.size() && IsDigit(s_[i_]) && IsDigit(s_[i_ + 1]) && !(i_ + 2 < s_.size() && IsDigit(s_[i_ + 2]))) {
            const double v = (s_[i_] - '0') * 10 + (s_[i_ + 1] - '0');
            i_ += 2;
            return v;
        }
        return std::nullopt;
    }
    // "30分", "5秒" after an hour; true when the digits had their word
    bool Part(double& into, std::string_view word) {
        const std::size_t from = i_;
        if (i_ >= s_.size() || !IsDigit(s_[i_])) return false;
        const double v = Number();
        if (!Word(word)) {
            i_ = from;
            return false;
        }
        into = v;
        return true;
    }
    bool SkipPace() {  // "/km" after a pace
        if (!StartsAt(s_, i_, "/k")) return false;
        i_ += 2;
        Word("m");
        return true;
    }
    void Figure() {
        using namespace words;
        const std::size_t from = i_;
        const double x = Number();
        const bool integer = s_.substr(from, i_ - from).find('.') == std::string_view::npos;
        TimeMark mark;
        mark.h = x;
        if (integer && StartsAt(s_, i_, ":")) {  // 11:20, 11:20:30, or a pace 6:40/km
            ++i_;
            const std::optional<double> m = TwoDigits();
            if (!m) {
                mark.bad = true;
                PushTime(mark);
                return;
            }
            mark.m = *m;
            if (StartsAt(s_, i_, ":")) {
                ++i_;
                const std::optional<double> sec = TwoDigits();
                if (sec) mark.s = *sec;
                else mark.bad = true;
            }
            if (!SkipPace()) PushTime(mark);
            return;
        }
        if (integer && StartsAt(s_, i_, "'")) {  // 6'40"/km
            ++i_;
            while (i_ < s_.size() && (IsDigit(s_[i_]) || s_[i_] == '"')) ++i_;
            SkipPace();
            return;
        }
        if (Word(kGuideHours) || (Word("h") && !(i_ < s_.size() && IsLetter(s_[i_])))) {  // 2時間20分, 27h
            mark.form = Form::Hours;
            mark.elapsed = true;
            if (Word(kGuideHalfHour)) mark.m = 30;
            else if (Part(mark.m, kCutMinute)) Part(mark.s, kCutSecond);
            PushTime(mark);
            return;
        }
        if (Word(kCutHour)) {  // 11時, 11時20分, 8時半
            mark.form = Form::Kanji;
            if (Word(kGuideHalfHour)) mark.m = 30;
            else if (Part(mark.m, kCutMinute)) Part(mark.s, kCutSecond);
            else if (i_ < s_.size() && IsDigit(s_[i_])) mark.bad = true;  // minutes without 分
            else mark.hourOnly = true;
            PushTime(mark);
            return;
        }
        if (pending_.elapsed && Word(kCutMinute)) {  // スタートから40分
            mark.form = Form::Hours;
            mark.h = 0;
            mark.m = x;
            PushTime(mark);
            return;
        }
        const std::size_t before = i_;
        while (i_ < s_.size() && s_[i_] == ' ') ++i_;
        if ((Word("km") || Word("k") || Word(kCutKmKana)) && !(i_ < s_.size() && IsLetter(s_[i_]))) {
            Push(Kind::Km, x);
            return;
        }
        i_ = before;
        if (i_ < s_.size() && IsLetter(s_[i_])) {  // 12cp: a row's name
            while (i_ < s_.size() && (IsLetter(s_[i_]) || IsDigit(s_[i_]))) ++i_;
            return;
        }
        Push(Kind::Number, x);
    }

    std::string_view s_;
    std::vector<int> cells_;
    std::size_t i_ = 0;
    Pending pending_;
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> GuideTokens(std::string_view normalized) { return Scanner(normalized).Tokens(); }

}  // namespace kelmira::detail
