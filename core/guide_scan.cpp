#include "core/guide_scan.h"

#include <algorithm>
#include <cmath>

#include "core/text_to_float.h"
#include "core/utf8.h"
#include "core/words.h"

namespace kelmira::detail {

namespace {

// The bytes of the character at byte i, never past the end of the text.
std::size_t CharSize(std::string_view text, std::size_t i) { return std::min(Utf8At(text, i).size, text.size() - i); }

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

// Gives the byte length of the first word in table order that stands at i, or 0 for none. A word
// that begins with another in its table must therefore come before it.
template <std::size_t N>
std::size_t AnyAt(std::string_view s, std::size_t i, const char* const (&words)[N]) {
    for (const char* word : words) {
        if (StartsAt(s, i, word)) return std::string_view(word).size();
    }
    return 0;
}

constexpr double kHalfMarathonKm = 21.0975;
constexpr double kMarathonKm = 42.195;

struct Pending {
    bool elapsed = false;
    std::optional<int> daysLater;
    int half = 0;
    GuideDay day;
};

class LineMarker {
public:
    explicit LineMarker(std::string_view s) : s_(s), cells_(Cells(s)) {}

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
            } else if (Word(kGuideHalfRace)) {
                HalfWord();
            } else if (const std::size_t full = AnyAt(s_, i_, kGuideFullRace)) {
                i_ += full;
                if (CategoryTail()) Push(Kind::Category, kMarathonKm);
            } else if (const std::size_t tail = AnyAt(s_, i_, kGuideCategoryTail)) {
                // a race named by a word the reader does not know: 一般の部
                i_ += tail;
                Push(Kind::Category, 0.0);
            } else if (const std::size_t start = AnyAt(s_, i_, kGuideStart)) {
                i_ += start;
                Push(Kind::Start);
            } else if (const std::size_t end = AnyAt(s_, i_, kGuideEnd)) {
                i_ += end;
                Push(Kind::End);
            } else if (Word(kCutDayAfterNextLong) || Word(kCutDayAfterNext)) {  // before 翌, its first character
                pending_.daysLater = 2;
            } else if (Word(kCutNextDayLong) || Word(kCutNextDay)) {
                pending_.daysLater = 1;
            } else if (DaysPlus()) {
            } else if (Word(kGuideMorning)) {
                pending_.half = -1;
            } else if (Word(kGuideAfternoon)) {
                pending_.half = 1;
            } else if (Weekday()) {
            } else if (Bracketed()) {
            } else if (Word(kCutNumbered)) {
                while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;  // 第3関門: a row's name, not a figure
            } else if (IsDigit(s_[i_])) {
                Figure();
            } else if (IsLetter(s_[i_])) {
                SkipName();  // cp12, no3
            } else {
                i_ += CharSize(s_, i_);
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
    void SkipName() {
        while (i_ < s_.size() && (IsLetter(s_[i_]) || IsDigit(s_[i_]) || s_[i_] == '.')) ++i_;
    }
    int Cell() const { return cells_[std::min(i_, s_.size())]; }
    void Push(Kind kind, double km = 0.0) { tokens_.push_back({kind, Cell(), km, {}, {}}); }
    void PushDay(GuideDay day) {
        // 4月11日(日): one day named twice
        if (!tokens_.empty() && tokens_.back().kind == Kind::Day && tokens_.back().day.weekday < 0 && day.date == 0) {
            tokens_.back().day.weekday = day.weekday;
        } else {
            tokens_.push_back({Kind::Day, Cell(), 0.0, {}, day});
        }
        pending_.day = tokens_.back().day;
    }
    void PushTime(TimeMark mark) {
        // 制限時間は2時40分: 時 without 間 is a time of day whatever stands before it
        mark.elapsed = mark.elapsed || (pending_.elapsed && mark.form != Form::Kanji);
        mark.daysLater = pending_.daysLater;
        mark.half = pending_.half;
        mark.day = pending_.day;
        pending_ = {};
        tokens_.push_back({Kind::Time, Cell(), 0.0, mark, {}});
    }
    // の部 or 部門 right here (after マラソン, which a full race's name may add)
    bool CategoryTail() {
        const std::size_t from = i_;
        Word(words::kGuideFullRace[2]);
        if (const std::size_t n = AnyAt(s_, i_, words::kGuideCategoryTail)) {
            i_ += n;
            return true;
        }
        i_ = from;
        return false;
    }
    // ハーフの部 is another race; ハーフ地点 the half-way point; ハーフ alone nothing
    void HalfWord() {
        if (CategoryTail()) {
            Push(Kind::Category, kHalfMarathonKm);
        } else if (AnyAt(s_, i_, words::kGuidePlaceTail)) {
            Push(Kind::Half);
        }
    }
    // +1, +2, +10 apart from the time that follows: "+10:00" is no day
    bool DaysPlus() {
        if (!StartsAt(s_, i_, "+")) return false;
        std::size_t end = i_ + 1;
        while (end < s_.size() && end < i_ + 3 && IsDigit(s_[end])) ++end;
        const bool apart = end == s_.size() || (!IsDigit(s_[end]) && s_[end] != ':');
        if (end == i_ + 1 || !apart) return false;
        const int days = end == i_ + 2 ? s_[i_ + 1] - '0' : (s_[i_ + 1] - '0') * 10 + (s_[i_ + 2] - '0');
        if (days < 1) return false;
        pending_.daysLater = days;
        i_ = end;
        return true;
    }
    // 2日目, 3日目: the day counted from the gun's as the first; false (nothing read) when
    // the number is no such day
    bool DayOrdinal(double x) {
        if (!StartsAt(s_, i_, words::kCutDayOrdinalTail) || !(x >= 1.0 && x <= 99.0)) return false;
        i_ += std::string_view(words::kCutDayOrdinalTail).size();
        pending_.daysLater = static_cast<int>(x) - 1;  // a whole number from 1 to 99
        return true;
    }
    // 土曜, 土曜日, (土)
    bool Weekday() {
        using namespace words;
        const bool bracket = s_[i_] == '(';
        const std::size_t at = i_ + (bracket ? 1 : 0);
        for (int d = 0; d < 7; ++d) {
            const std::string_view name = kGuideWeekdays[d];
            if (!StartsAt(s_, at, name)) continue;
            std::size_t after = at + name.size();
            if (bracket) {
                if (!StartsAt(s_, after, ")")) return false;
                ++after;
            } else {
                if (!StartsAt(s_, after, kGuideWeekdayTail)) return false;
                after += std::string_view(kGuideWeekdayTail).size();
                if (StartsAt(s_, after, kGuideDate)) after += std::string_view(kGuideDate).size();
            }
            i_ = after;
            PushDay({d, 0, 0});
            return true;
        }
        return false;
    }
    // [70K], 【100km】: another race of the event
    bool Bracketed() {
        static constexpr const char* kOpen[] = {"[", "【"};
        static constexpr const char* kClose[] = {"]", "】"};
        const std::size_t open = AnyAt(s_, i_, kOpen);
        if (open == 0) return false;
        std::size_t at = i_ + open;
        const std::size_t from = at;
        while (at < s_.size() && (IsDigit(s_[at]) || s_[at] == '.')) ++at;
        if (at == from) return false;
        const std::optional<double> km = TextToFloat(s_.substr(from, at - from));
        if (StartsAt(s_, at, "km")) at += 2;
        else if (StartsAt(s_, at, "k")) ++at;
        else return false;
        const std::size_t close = AnyAt(s_, at, kClose);
        if (close == 0 || !km || !std::isfinite(*km)) return false;
        i_ = at + close;
        Push(Kind::Category, *km);
        return true;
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
    // exactly `n` digits, not followed by another
    std::optional<int> Digits(std::size_t n) {
        int v = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (i_ + k >= s_.size() || !IsDigit(s_[i_ + k])) return std::nullopt;
            v = v * 10 + (s_[i_ + k] - '0');
        }
        if (i_ + n < s_.size() && IsDigit(s_[i_ + n])) return std::nullopt;
        i_ += n;
        return v;
    }
    // one or two digits, not followed by another
    std::optional<int> SmallNumber() {
        if (auto two = Digits(2)) return two;
        return Digits(1);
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
    // What follows a whole number x that makes it no figure of a cut-off: a count
    // (1,800人), a range of numbers (41-47), a year (2027年). True when it was skipped.
    bool NotAFigure() {
        using namespace words;
        const std::size_t from = i_;
        while (StartsAt(s_, i_, ",")) {  // thousands: 1,800
            const std::size_t comma = i_++;
            if (!Digits(3)) {
                i_ = comma;
                break;
            }
        }
        if (const std::size_t n = AnyAt(s_, i_, kGuideCounters)) {
            i_ += n;
            return true;
        }
        if (i_ != from) {  // 1,800 with no counter: a number, but never a distance
            return true;
        }
        if (const std::size_t n = AnyAt(s_, i_, kGuideRange); n > 0 && i_ + n < s_.size() && IsDigit(s_[i_ + n])) {
            i_ += n;
            while (i_ < s_.size() && (IsDigit(s_[i_]) || s_[i_] == '.')) ++i_;
            return true;
        }
        return false;
    }
    // 5/3, 2027/5/3, 5月3日, 14日: a day; false (nothing read) when it is none
    bool Date(double x) {
        using namespace words;
        if (!(x < 10'000)) return false;  // no month, date or year of a guide; and never cast
        const std::size_t from = i_;
        const auto day = [&](int month, int date) {
            if (month < 0 || month > 12 || date < 1 || date > 31) return false;
            PushDay({-1, month, date});
            return true;
        };
        if (Word("/")) {
            const std::optional<int> a = SmallNumber();
            if (a && x >= 1000 && Word("/")) {  // year/month/date
                if (const std::optional<int> b = SmallNumber(); b && day(*a, *b)) return true;
            } else if (a && x < 13 && day(static_cast<int>(x), *a)) {
                return true;
            }
        } else if (Word(kGuideMonth)) {
            if (const std::optional<int> d = SmallNumber(); d && Word(kGuideDate) && day(static_cast<int>(x), *d)) return true;
        } else if (!StartsAt(s_, i_, kGuideDays) && Word(kGuideDate)) {
            if (day(0, static_cast<int>(x))) return true;
        }
        i_ = from;
        return false;
    }
    // A number and what follows it: a day, a count, a time of day or a span, a pace, a
    // distance, a name's digits, or a bare number.
    void Figure() {
        const std::size_t from = i_;
        const double x = Number();
        const bool integer = s_.substr(from, i_ - from).find('.') == std::string_view::npos;
        if (integer && (DayOrdinal(x) || Date(x) || NotAFigure())) return;
        if (integer && StartsAt(s_, i_, ":")) return ColonTime(x);
        if (integer && StartsAt(s_, i_, "'")) {  // 6'40"/km
            ++i_;
            while (i_ < s_.size() && (IsDigit(s_[i_]) || s_[i_] == '"')) ++i_;
            SkipPace();
            return;
        }
        if (WordTime(x)) return;
        Distance(x);
    }
    // 11:20, 11:20:30, or a pace 6:40/km
    void ColonTime(double hours) {
        TimeMark mark;
        mark.h = hours;
        ++i_;
        const std::optional<int> m = Digits(2);
        if (!m) {
            mark.bad = true;
            PushTime(mark);
            return;
        }
        mark.m = *m;
        if (StartsAt(s_, i_, ":")) {
            ++i_;
            const std::optional<int> sec = Digits(2);
            if (sec) mark.s = *sec;
            else mark.bad = true;
        }
        if (!SkipPace()) PushTime(mark);
    }
    // 2時間20分, 27h, 11時, 11時20分, 8時半, スタートから40分; false when x has no such word
    bool WordTime(double x) {
        using namespace words;
        TimeMark mark;
        mark.h = x;
        if (Word(kGuideHours) || (Word("h") && !(i_ < s_.size() && IsLetter(s_[i_])))) {
            mark.form = Form::Hours;
            mark.elapsed = true;
            if (Word(kGuideHalfHour)) mark.m = 30;
            else if (Part(mark.m, kCutMinute)) Part(mark.s, kCutSecond);
        } else if (Word(kCutHour)) {
            mark.form = Form::Kanji;
            if (Word(kGuideHalfHour)) mark.m = 30;
            else if (Part(mark.m, kCutMinute)) Part(mark.s, kCutSecond);
            else if (i_ < s_.size() && IsDigit(s_[i_])) mark.bad = true;  // minutes without 分
            else mark.hourOnly = true;
        } else if (pending_.elapsed && Word(kCutMinute)) {
            mark.form = Form::Hours;
            mark.h = 0;
            mark.m = x;
        } else {
            return false;
        }
        PushTime(mark);
        return true;
    }
    // 18.2km, 10kmの部 (another race), 12cp (a name), or a bare number
    void Distance(double x) {
        using namespace words;
        const std::size_t before = i_;
        while (i_ < s_.size() && s_[i_] == ' ') ++i_;
        if ((Word("km") || Word("k") || Word(kCutKmKana)) && !(i_ < s_.size() && IsLetter(s_[i_]))) {
            if (const std::size_t n = AnyAt(s_, i_, kGuideCategoryTail)) {
                i_ += n;
                Push(Kind::Category, x);
            } else {
                Push(Kind::Km, x);
            }
            return;
        }
        i_ = before;
        if (i_ < s_.size() && IsLetter(s_[i_])) {  // 12cp, 12.5kp: a row's name or a post in a place's name
            SkipName();
            return;
        }
        Push(Kind::Number, x);
    }

    std::string_view s_;
    std::vector<int> cells_;
    // The shared read position. A helper that answers false or nothing leaves it where it was, and
    // callers rely on that to try the next reading.
    std::size_t i_ = 0;
    Pending pending_;
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<int> Cells(std::string_view s) {
    // One entry more than there are bytes, because a mark that ends the line asks for the cell at
    // s.size().
    std::vector<int> cells(s.size() + 1, 0);
    int cell = 0;
    if (s.find('\t') != std::string_view::npos) {
        for (std::size_t k = 0; k < s.size(); ++k) {
            cells[k] = cell;  // a tab ends the cell it follows
            if (s[k] == '\t') ++cell;
        }
    } else {
        bool content = false, parted = false;
        for (std::size_t k = 0; k < s.size(); ++k) {
            if (s[k] == ' ') {
                // A run of spaces only notes that a border is due; the next other character raises
                // the count, once however long the run. Leading spaces find content false and
                // start no new cell.
                parted = content;
            } else {
                if (parted) ++cell;
                parted = false;
                content = true;
            }
            cells[k] = cell;
        }
    }
    cells[s.size()] = cell;
    return cells;
}

std::vector<Token> GuideTokens(std::string_view plain) { return LineMarker(plain).Tokens(); }

}  // namespace kelmira::detail
