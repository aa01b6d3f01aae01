#include "core/cutoff_guide.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/cutoff_lines.h"
#include "core/text_to_float.h"
#include "core/words.h"

namespace kelmira {

namespace {

constexpr int kDay = 86'400;

// ---- the line as the scanner sees it ----

// The code point at text[i] and its length; a stray byte is a code point of its own.
char32_t CodeAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + length > text.size()) length = 1;
    if (length == 1) return lead;
    char32_t code = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return code;
}

// The full-width forms as ASCII, ASCII letters in lower case, the ideographic space a
// space, ㎞ as km, the typographic primes of a pace as ' and ". Tabs stay: they part cells.
std::string Normalized(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        std::size_t length = 1;
        const char32_t code = CodeAt(line, i, length);
        char ascii = 0;
        if (code < 0x80) ascii = static_cast<char>(code);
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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

bool StartsAt(std::string_view s, std::size_t i, std::string_view word) { return s.substr(i, word.size()) == word; }

template <std::size_t N>
std::size_t AnyAt(std::string_view s, std::size_t i, const char* const (&words)[N]) {
    for (const char* word : words) {
        if (StartsAt(s, i, word)) return std::string_view(word).size();
    }
    return 0;
}

template <std::size_t N>
bool Holds(std::string_view cell, const char* const (&words)[N]) {
    return std::ranges::any_of(words, [&](const char* w) { return cell.find(w) != std::string_view::npos; });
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

// ---- what the scanner finds ----

enum class Column { Other, Km, Clock, Elapsed, Skip };

enum class Form { Colon, Kanji, Hours };  // 11:20, 11時20分, 2時間20分 / 27h

struct TimeMark {
    Form form = Form::Colon;
    double h = 0, m = 0, s = 0;  // as written, before any day or 午後 is applied
    bool elapsed = false;        // スタートから, 制限時間, 時間, h
    bool nextDay = false;        // 翌, +1
    int half = 0;                // -1 午前, +1 午後
    bool hourOnly = false;
    bool bad = false;
    bool bare() const { return form == Form::Colon && !elapsed && !nextDay && half == 0 && h < 24; }
};

enum class Kind { Km, Half, Finish, Number, Time };

struct Token {
    Kind kind = Kind::Number;
    int cell = 0;
    double km = 0.0;
    TimeMark time;
};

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
                std::size_t length = 1;
                CodeAt(s_, i_, length);
                i_ += length;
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

// ---- header rows ----

// The columns a header row names, or nothing when the line is not one: no digits,
// at least two cells, at least one of them a distance or a time.
std::optional<std::vector<Column>> HeaderColumns(std::string_view s) {
    if (std::ranges::any_of(s, IsDigit)) return std::nullopt;
    std::vector<Column> columns;
    bool named = false;
    const bool tabs = s.find('\t') != std::string_view::npos;
    std::size_t from = 0;
    while (from <= s.size()) {
        std::size_t end = s.find(tabs ? '\t' : ' ', from);
        if (end == std::string_view::npos) end = s.size();
        const std::string_view cell = s.substr(from, end - from);
        from = end + 1;
        if (!tabs && cell.empty()) continue;
        using namespace words;
        Column c = Column::Other;
        if (Holds(cell, kGuideColSkip)) c = Column::Skip;
        else if (Holds(cell, kGuideColElapsed)) c = Column::Elapsed;
        else if (Holds(cell, kGuideColClock)) c = Column::Clock;
        else if (Holds(cell, kGuideColKm)) c = Column::Km;
        named = named || (c != Column::Other && c != Column::Skip);
        columns.push_back(c);
    }
    if (!named || columns.size() < 2) return std::nullopt;
    return columns;
}

// ---- from marks to a cut-off ----

struct Reading {
    std::optional<GuideCutoff> cutoff;  // without its place yet
    std::string check;                  // a guess to show
    std::string unread;                 // why there is no cut-off
};

std::optional<Cutoff> ClockCutoff(TimeMark t) {
    if (t.bad || t.m > 59 || t.s > 59 || t.h > 99) return std::nullopt;
    auto h = static_cast<int>(t.h);
    if (t.half > 0 && h < 12) h += 12;   // 午後1時5分 -> 13:05, 午後0時15分 -> 12:15
    if (t.half < 0 && h == 12) h = 0;    // 午前12時 -> 0:00
    bool nextDay = t.nextDay;
    if (h >= 24 && t.half == 0) {        // 27:00 is 翌3:00, once
        if (nextDay || h >= 48) return std::nullopt;
        h -= 24;
        nextDay = true;
    }
    if (h > 23) return std::nullopt;
    return Cutoff{CutoffPlace::Km, 0.0, EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(t.m),
                                                   static_cast<std::uint16_t>(t.s), 0),
                  nextDay};
}

// One time mark read for the race: its closing time, the day, and any guess.
Reading ReadMark(TimeMark t, Column column, const GuideRace& race) {
    using namespace words;
    const bool bare = t.bare() && column != Column::Clock;
    if (t.bare() && (column == Column::Elapsed || (column != Column::Clock && race.bare == BareTimes::Elapsed))) {
        t.elapsed = true;
    }
    Reading r;
    if (!t.elapsed) {
        const std::optional<Cutoff> c = ClockCutoff(t);
        if (!c) return {std::nullopt, {}, kGuideBadTime};
        r.cutoff = GuideCutoff{*c, CutoffDay(*c, race.gun), CutoffFrom::Clock};
        const bool beforeGun = !c->nextDay && SecondsOfDay(c->closes) <= SecondsOfDay(race.gun);
        const bool guessed = t.form == Form::Kanji ? t.half == 0 : bare && race.bare == BareTimes::Auto;
        if (beforeGun && guessed) r.check = kGuideBeforeGun;
        else if (t.hourOnly) r.check = kGuideHourOnly;
        return r;
    }
    if (t.bad || t.nextDay || t.m > 59 || t.s > 59 || t.h > 1000) return {std::nullopt, {}, kGuideBadTime};
    const auto span = static_cast<int>(t.h) * 3600 + static_cast<int>(t.m) * 60 + static_cast<int>(t.s);
    if (span <= 0) return {std::nullopt, {}, kGuideBadTime};
    const int at = SecondsOfDay(race.gun) + span;
    if (at >= 2 * kDay) return {std::nullopt, {}, kGuideTooLate};
    const int ofDay = at % kDay;
    const Cutoff c{CutoffPlace::Km, 0.0,
                   EncodeTime(static_cast<std::uint16_t>(ofDay / 3600), static_cast<std::uint16_t>(ofDay / 60 % 60),
                              static_cast<std::uint16_t>(ofDay % 60), 0),
                   at >= kDay};
    r.cutoff = GuideCutoff{c, at / kDay, CutoffFrom::Elapsed};
    if (t.hourOnly) r.check = kGuideHourOnly;
    return r;
}

// whole seconds from the gun; ClosesFromGun is whole seconds below two days, so the count is bounded
int FromGun(const Cutoff& c, TDateTime gun) {
    return static_cast<int>(std::lround(ClosesFromGun(c, gun).days() * kSecondsPerDay));
}

// The marks of one time group: one, or a time of day beside its span from the gun.
Reading ReadTimes(const std::vector<const Token*>& times, const std::vector<Column>& columns, const GuideRace& race) {
    const auto column = [&](const Token* t) {
        return t->cell < static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(t->cell)] : Column::Other;
    };
    std::vector<Reading> clocks, spans;
    for (const Token* t : times) {
        Reading r = ReadMark(t->time, column(t), race);
        if (!r.cutoff) return r;
        (r.cutoff->from == CutoffFrom::Clock ? clocks : spans).push_back(std::move(r));
    }
    if (!clocks.empty() && !spans.empty()) {
        Reading r = clocks.back();
        // a span that agrees confirms the day of the time of day: no guess is left
        const bool agree = FromGun(r.cutoff->cutoff, race.gun) == FromGun(spans.front().cutoff->cutoff, race.gun);
        r.check = !agree ? words::kGuideDisagree : clocks.size() + spans.size() > 2 ? words::kGuideTwoTimes : "";
        return r;
    }
    std::vector<Reading>& all = clocks.empty() ? spans : clocks;
    Reading r = all.back();
    if (all.size() > 1) r.check = words::kGuideTwoTimes;
    return r;
}

// ---- a line ----

struct Group {
    bool time = false;
    std::vector<const Token*> tokens;
};

struct Place {
    std::optional<Cutoff> place;  // the place part only
    bool beyond = false;
    bool nearStart = false;
};

Place ReadPlace(const Group& group, const std::vector<Column>& columns, const GuideRace& race) {
    const bool known = race.distance > 0.0 && std::isfinite(race.distance);
    Place p;
    const Token* named = nullptr;
    for (const Token* t : group.tokens) {
        const Column c = t->cell < static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(t->cell)]
                                                                     : Column::Other;
        if (t->kind == Kind::Half || t->kind == Kind::Finish) {
            if (!named) named = t;
            continue;
        }
        if (c == Column::Skip || !(t->km > 0.0)) continue;  // a start line at 0 km names no cut-off
        if (!(t->km >= kCutoffMinKm)) {
            p.nearStart = true;
            continue;
        }
        if (known && t->km > race.distance) {
            p.beyond = true;  // a distance beyond the race is not the place
            continue;
        }
        if (!p.place) p.place = Cutoff{CutoffPlace::Km, t->km, {}, false};
    }
    if (!p.place && named) p.place = Cutoff{named->kind == Kind::Half ? CutoffPlace::Half : CutoffPlace::Finish, 0.0, {}, false};
    return p;
}

// The scanned line parted into place groups and time groups, in their order. A bare
// number counts as a distance in a header's distance column only.
std::vector<Group> Groups(std::vector<Token>& tokens, const std::vector<Column>& columns) {
    std::vector<Group> groups;
    for (Token& t : tokens) {
        if (t.kind == Kind::Number) {
            const bool kmColumn = t.cell < static_cast<int>(columns.size()) &&
                                  columns[static_cast<std::size_t>(t.cell)] == Column::Km;
            if (!kmColumn) continue;
            t.kind = Kind::Km;
        }
        const bool time = t.kind == Kind::Time;
        if (groups.empty() || groups.back().time != time) groups.push_back({time, {}});
        groups.back().tokens.push_back(&t);
    }
    return groups;
}

void Settle(GuideLine& line, const std::vector<std::pair<Place, Reading>>& pairs) {
    std::string check, unread;
    line.reason.clear();
    for (const auto& [place, reading] : pairs) {
        if (!place.place) {
            unread = place.beyond ? words::kGuideBeyond : place.nearStart ? words::kGuideNearStart : words::kGuideNoPlace;
            continue;
        }
        if (!reading.cutoff) {
            unread = reading.unread;
            continue;
        }
        GuideCutoff c = *reading.cutoff;
        c.cutoff.place = place.place->place;
        c.cutoff.km = place.place->km;
        line.cutoffs.push_back(c);
        if (check.empty()) check = reading.check;
    }
    if (line.cutoffs.empty()) {
        line.status = GuideStatus::Unread;
        line.reason = unread;
    } else if (!check.empty() || !unread.empty()) {
        line.status = GuideStatus::Check;
        line.reason = check.empty() ? unread : check;
    } else {
        line.status = GuideStatus::Read;
    }
}

// Today's one-line reading, where it reads the line: the same cut-off, marked as the
// new reader marks a time of day before the gun.
void ReadAsBefore(GuideLine& line, const Cutoff& c, const GuideRace& race) {
    const bool known = race.distance > 0.0 && std::isfinite(race.distance);
    if (c.place == CutoffPlace::Km && !(c.km >= kCutoffMinKm)) {
        line = {line.text, GuideStatus::Unread, words::kGuideNearStart, {}};
        return;
    }
    if (c.place == CutoffPlace::Km && known && c.km > race.distance) {
        line = {line.text, GuideStatus::Unread, words::kGuideBeyond, {}};
        return;
    }
    const bool beforeGun = !c.nextDay && SecondsOfDay(c.closes) <= SecondsOfDay(race.gun);
    line.cutoffs = {GuideCutoff{c, CutoffDay(c, race.gun), CutoffFrom::Clock}};
    line.status = beforeGun ? GuideStatus::Check : GuideStatus::Read;
    line.reason = beforeGun ? words::kGuideBeforeGun : "";
}

std::vector<std::string_view> Lines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

int CutoffDay(const Cutoff& cutoff, TDateTime gun) {
    return (SecondsOfDay(gun) + FromGun(cutoff, gun)) / kDay;
}

std::vector<GuideLine> ReadCutoffGuide(std::string_view text, const GuideRace& race) {
    std::vector<GuideLine> out;
    std::vector<Column> header;        // the columns of the last header row
    bool headerTabs = false;           // its cells parted by tabs
    const std::vector<Column> none;
    std::optional<std::size_t> waits;  // a line with a place and no time, waiting for its time
    for (const std::string_view given : Lines(text)) {
        GuideLine line{std::string(given), GuideStatus::None, {}, {}};
        const std::string s = Normalized(given);
        const std::size_t first = s.find_first_not_of(" \t");
        const std::optional<std::size_t> waiting = std::exchange(waits, std::nullopt);
        if (first == std::string::npos || StartsAt(s, first, words::kGuideNote)) {
            out.push_back(std::move(line));
            continue;
        }
        if (auto named = HeaderColumns(s)) {
            header = std::move(*named);
            headerTabs = s.find('\t') != std::string::npos;
            out.push_back(std::move(line));
            continue;
        }
        // a header names the cells of the rows parted as it is: a sentence below a table is no row
        const bool tabs = s.find('\t') != std::string::npos;
        const std::vector<Column>& columns = tabs == headerTabs ? header : none;
        // where today's one-line reader reads the line alone, it keeps its reading
        const bool readAlone =
            race.bare == BareTimes::Auto && columns.empty() && ReadCutoffLines(given).cutoffs.size() == 1;
        if (std::ranges::none_of(s, IsDigit)) {
            out.push_back(std::move(line));
            continue;
        }
        std::vector<Token> tokens = Scanner(s).Tokens();
        if (tokens.empty()) {  // its digits only name something: 第8回, CP3, ⑤
            out.push_back(std::move(line));
            continue;
        }
        const std::vector<Group> groups = Groups(tokens, columns);
        std::vector<const Group*> places, times;
        for (const Group& g : groups) (g.time ? times : places).push_back(&g);

        std::vector<std::pair<Place, Reading>> pairs;
        if (times.empty()) {
            if (!places.empty() && ReadPlace(*places.front(), columns, race).place) waits = out.size();
            line.status = GuideStatus::Unread;
            const Place place = places.empty() ? Place{} : ReadPlace(*places.front(), columns, race);
            line.reason = place.place ? words::kGuideNoTime
                          : place.beyond ? words::kGuideBeyond
                          : place.nearStart ? words::kGuideNearStart
                                            : words::kGuideNoPlace;
        } else if (places.empty() && waiting && times.size() == 1 && !readAlone) {
            // the time of the place on the line before
            GuideLine& before = out[*waiting];
            std::vector<Token> placeTokens = Scanner(Normalized(before.text)).Tokens();
            const std::vector<Group> beforeGroups = Groups(placeTokens, columns);
            Settle(before, {{ReadPlace(beforeGroups.front(), columns, race), ReadTimes(times.front()->tokens, columns, race)}});
            line.reason = words::kGuideJoined;
        } else if (places.empty()) {
            line.status = GuideStatus::Unread;
            line.reason = words::kGuideNoPlace;
        } else if (times.size() == 1) {
            // the first place that lies in the race; a second distance is a section's length
            Place chosen = ReadPlace(*places.front(), columns, race);
            for (const Group* g : places) {
                if (chosen.place) break;
                const Place p = ReadPlace(*g, columns, race);
                if (p.place) chosen = p;
            }
            pairs.emplace_back(chosen, ReadTimes(times.front()->tokens, columns, race));
            Settle(line, pairs);
        } else if (places.size() == times.size()) {
            for (std::size_t k = 0; k < places.size(); ++k) {
                pairs.emplace_back(ReadPlace(*places[k], columns, race), ReadTimes(times[k]->tokens, columns, race));
            }
            Settle(line, pairs);
        } else {
            line.status = GuideStatus::Unread;
            line.reason = words::kGuideMismatch;
        }

        if (readAlone) {
            const Cutoff c = ReadCutoffLines(given).cutoffs.front();
            const bool same = line.cutoffs.size() == 1 && line.cutoffs.front().cutoff == c &&
                              line.cutoffs.front().from == CutoffFrom::Clock;
            if (!same) ReadAsBefore(line, c, race);
            waits.reset();
        }
        out.push_back(std::move(line));
    }
    return out;
}

GuideCounts CountGuide(const std::vector<GuideLine>& lines) {
    GuideCounts n;
    for (const GuideLine& line : lines) {
        switch (line.status) {
        case GuideStatus::Read: ++n.read; break;
        case GuideStatus::Check: ++n.check; break;
        case GuideStatus::Unread: ++n.unread; break;
        case GuideStatus::None: ++n.none; break;
        }
    }
    return n;
}

std::vector<Cutoff> GuideCutoffs(const std::vector<GuideLine>& lines) {
    std::vector<Cutoff> cutoffs;
    for (const GuideLine& line : lines) {
        if (line.status != GuideStatus::Read && line.status != GuideStatus::Check) continue;
        for (const GuideCutoff& c : line.cutoffs) {
            if (std::ranges::find(cutoffs, c.cutoff) == cutoffs.end()) cutoffs.push_back(c.cutoff);
        }
    }
    return cutoffs;
}

const char* StatusName(GuideStatus status) {
    switch (status) {
    case GuideStatus::Read: return "read";
    case GuideStatus::Check: return "check";
    case GuideStatus::Unread: return "unread";
    case GuideStatus::None: return "none";
    }
    return "";
}

const char* FromName(CutoffFrom from) { return from == CutoffFrom::Elapsed ? "elapsed" : "clock"; }

}  // namespace kelmira
