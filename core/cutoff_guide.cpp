#include "core/cutoff_guide.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "core/plain_text.h"
#include "core/words.h"

namespace kelmira {

namespace {

using namespace detail;

// Races up to this long are run within 12 hours, and within 24 hours: a bare 2時40分
// before the gun of a marathon is the afternoon, and no cut-off in the first quarter of
// a 100 km closes the next day.
constexpr double kHalfDayRaceKm = 60.0;
constexpr double kDayRaceKm = 120.0;
// No cut-off asks for a pace faster than this from the gun, nor one slower than the other
// bound (seconds per km): a reading that does is the wrong one.
constexpr double kFastestPace = 150.0;
constexpr double kSlowestPace = 3600.0;

template <std::size_t N>
bool Holds(std::string_view cell, const char* const (&words)[N]) {
    return std::ranges::any_of(words, [&](const char* w) { return cell.find(w) != std::string_view::npos; });
}

bool IsPlace(const Token& t) { return t.kind == Kind::Km || t.kind == Kind::Half || t.kind == Kind::Finish; }

// ---- tables ----

enum class Column { Other, Km, Clock, Elapsed, Skip };

struct Header {
    std::vector<Column> columns;
    std::vector<std::string> names;
    bool tabs = false;
    bool elapsedWords = false;  // 時間 or a pace column: bare times there are likelier spans
};

// The cells of a line as given, for their names: parted as Cells parts the plain line.
std::vector<std::string> CellTexts(std::string_view given, bool tabs) {
    std::vector<std::string> cells;
    std::string cell;
    const auto end = [&] {
        cells.push_back(cell);
        cell.clear();
    };
    for (std::size_t i = 0; i < given.size(); ++i) {
        const bool ideographic = StartsAt(given, i, "\xE3\x80\x80");
        const bool blank = given[i] == ' ' || ideographic;
        if (tabs ? given[i] == '\t' : blank) {
            if (tabs || !cell.empty()) end();
        } else if (!(tabs && blank && cell.empty())) {
            cell += given[i];
        }
        if (ideographic) i += 2;
    }
    if (!cell.empty() || tabs) end();
    for (std::string& c : cells) {
        while (!c.empty() && c.back() == ' ') c.pop_back();
    }
    return cells;
}

// The header a line is, or nothing: no figure of a cut-off in it (a year or a 第1 may
// name a column), at least two cells, at least one of them naming a distance or a time.
std::optional<Header> HeaderOf(const std::string& s, std::string_view given) {
    if (std::ranges::any_of(GuideTokens(s), [](const Token& t) {
            return t.kind == Kind::Time || t.kind == Kind::Km || t.kind == Kind::Number || t.kind == Kind::Half ||
                   t.kind == Kind::Finish;
        })) {
        return std::nullopt;
    }
    Header h;
    h.tabs = s.find('\t') != std::string::npos;
    const std::vector<int> cells = Cells(s);
    bool namesAColumn = false;
    for (std::size_t k = 0; k < s.size();) {
        std::size_t end = k;
        while (end < s.size() && cells[end] == cells[k]) ++end;
        std::string cell = s.substr(k, end - k);
        std::erase(cell, '\t');
        const std::size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
        cell = a == std::string::npos ? std::string() : cell.substr(a, b - a + 1);
        using namespace words;
        Column c = Column::Other;
        if (Holds(cell, kGuideColSkip)) c = Column::Skip;
        else if (Holds(cell, kGuideColElapsed)) c = Column::Elapsed;
        else if (Holds(cell, kGuideColClock)) c = Column::Clock;
        else if (Holds(cell, kGuideColKm)) c = Column::Km;
        h.elapsedWords = h.elapsedWords || (c == Column::Skip && cell.find(kGuideColPace) != std::string::npos) ||
                         (c == Column::Other && cell.find(kGuideHours) != std::string::npos);
        namesAColumn = namesAColumn || (c != Column::Other && c != Column::Skip) || cell.find(kGuideHours) != std::string::npos;
        // a cell that is only a tab's border still counts, as the rows count it
        const int index = cells[k];
        while (static_cast<int>(h.columns.size()) < index) {
            h.columns.push_back(Column::Other);
            h.names.emplace_back();
        }
        h.columns.push_back(c);
        h.names.push_back(cell);
        k = end;
    }
    if (!namesAColumn || h.columns.size() < 2) return std::nullopt;
    // the names as the guide writes them, where the given line parts the same way
    if (std::vector<std::string> names = CellTexts(given, h.tabs); names.size() == h.names.size()) h.names = std::move(names);
    return h;
}

// ---- one line marked ----

struct MarkedLine {
    std::string plain;
    std::vector<Token> tokens;
    bool blank = false;
    bool note = false;
    int header = -1;     // the index of the header this line is, or -1
    int table = -1;      // the header whose rows it is one of, or -1
    int above = -1;      // the last header above it, parted as it is or not
    int scope = 0;       // the lines whose bare times read one way: 0 before any header, then one a table
    bool startLine = false;  // スタート:13日6時
};

bool HasDigit(const std::string& s) { return std::ranges::any_of(s, IsDigit); }

// ---- from marks to a closing time ----

struct Reading {
    std::optional<GuideCutoff> cutoff;  // without its place yet
    std::string check;                  // a guess to show
    std::string unread;                 // why there is no cut-off
    bool bare = false;                  // from a bare time, read as its table says
};

// The time of day a mark names, on the day it says (none said: 0, the gun's day or the
// next). Hours of 24 and more are that many days on: 27:00 is 翌3:00, 50:00 翌々2:00.
std::optional<Cutoff> ClockCutoff(TimeMark t) {
    constexpr double kLastHour = 24.0 * (kCutoffLastDay + 1) - 1.0;
    if (t.bad || t.m > 59 || t.s > 59 || t.h > kLastHour) return std::nullopt;
    auto h = static_cast<int>(t.h);  // a whole number up to kLastHour
    if (t.half > 0 && h < 12) h += 12;   // 午後1時5分 -> 13:05, 午後0時15分 -> 12:15
    if (t.half < 0 && h == 12) h = 0;    // 午前12時 -> 0:00
    int day = t.daysLater.value_or(0);
    if (h >= 24) {
        // past 24 only without another word for the day or the half: 翌27:00, 午後25時 are no time
        if (t.daysLater || t.half != 0) return std::nullopt;
        day = h / 24;
        h %= 24;
    }
    if (day < 0 || day > kCutoffLastDay) return std::nullopt;
    return Cutoff{CutoffPlace::Km, 0.0, EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(t.m),
                                                   static_cast<std::uint16_t>(t.s), 0),
                  day, {}};
}

// whole seconds from the gun; ClosesFromGun is whole seconds below eleven days, so the count is bounded
int FromGun(const Cutoff& c, TDateTime gun) {
    return static_cast<int>(std::lround(ClosesFromGun(c, gun).days() * kSecondsPerDay));
}

int DaysIn(int month) {
    constexpr int kDays[] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};  // 0: not known
    return kDays[std::clamp(month, 0, 12)];
}

// The days from the gun's day to a day a guide names, where the two can be compared.
std::optional<int> DaysAfter(const GuideDay& day, const GuideDay& start) {
    if (day.date > 0 && start.date > 0) {
        int after = day.date - start.date;
        const bool months = day.month > 0 && start.month > 0;
        if (months && day.month != start.month) {
            const bool next = day.month == start.month % 12 + 1;
            if (!next) return day.month == (start.month + 10) % 12 + 1 ? -DaysIn(day.month) : 99;
            after += DaysIn(start.month);
        } else if (!months && after < -20) {
            after += DaysIn(start.month);  // into the next month
        }
        return after;
    }
    if (day.weekday >= 0 && start.weekday >= 0) {
        const int after = (day.weekday - start.weekday + 7) % 7;
        return after <= 5 ? after : after - 7;  // 金曜 before a Saturday gun is the day before
    }
    return std::nullopt;
}

struct Context {
    const GuideRace& race;
    std::optional<GuideDay> startDay;
    bool shortRace() const { return race.distance && *race.distance <= kHalfDayRaceKm; }
};

// A span from the gun: the time of day and the day it reaches. 39時間 after a 9:00 gun
// is 翌々00:00.
Reading ReadSpan(const TimeMark& t, const GuideRace& race) {
    using namespace words;
    constexpr double kLongestSpanHours = 24.0 * (kCutoffLastDay + 1);
    if (t.bad || t.daysLater || t.m > 59 || t.s > 59 || t.h > kLongestSpanHours) return {std::nullopt, {}, kGuideBadTime};
    // hours may have a fraction (7.5H, 8.5時間): round to the nearest second (7.5 -> 7:30:00);
    // below kLongestSpanHours and 60 the sum is far inside an int
    const int span = static_cast<int>(std::lround(t.h * 3600.0)) + static_cast<int>(t.m) * 60 + static_cast<int>(t.s);
    if (span <= 0) return {std::nullopt, {}, kGuideBadTime};
    const int at = SecondsOfDay(race.gun) + span;
    const int day = at / static_cast<int>(kDaySeconds);
    if (day > kCutoffLastDay) return {std::nullopt, {}, kGuideTooLate};
    const int ofDay = at % static_cast<int>(kDaySeconds);
    const Cutoff c{CutoffPlace::Km, 0.0,
                   EncodeTime(static_cast<std::uint16_t>(ofDay / 3600), static_cast<std::uint16_t>(ofDay / 60 % 60),
                              static_cast<std::uint16_t>(ofDay % 60), 0),
                   day, {}};
    Reading r;
    r.cutoff = GuideCutoff{c, day, CutoffFrom::Elapsed};
    if (t.hourOnly) r.check = kGuideHourOnly;
    return r;
}

// A time of day on a day the guide names, `days` after the gun's day; a time said to be
// a day later on top of it (土曜の翌6:30, 土曜の30:30) is the day after that Saturday.
Reading OnNamedDay(Cutoff c, int days, bool hourOnly, TDateTime gun) {
    using namespace words;
    if (days < 0) return {std::nullopt, {}, kGuideBeforeStartDay};
    const int after = days + c.day;
    if (after > kCutoffLastDay) return {std::nullopt, {}, kGuideTooLate};
    if (after == 0 && SecondsOfDay(c.closes) <= SecondsOfDay(gun)) return {std::nullopt, {}, kGuideBeforeGunSameDay};
    c.day = after;
    Reading r;
    r.cutoff = GuideCutoff{c, after, CutoffFrom::Clock};
    if (hourOnly) r.check = kGuideHourOnly;
    return r;
}

// One time mark read for the race: its closing time, the day, and any guess. A bare
// time reads as `bare` says.
Reading ReadMark(TimeMark t, Column column, BareTimes bare, const Context& context) {
    using namespace words;
    const GuideRace& race = context.race;
    Reading r;
    const bool isBare = t.bare() && column != Column::Clock && column != Column::Elapsed;
    r.bare = isBare;
    if (t.bare() && (column == Column::Elapsed || (isBare && bare == BareTimes::Elapsed))) t.elapsed = true;
    if (t.elapsed) return ReadSpan(t, race);
    const bool guessedHalf = t.form == Form::Kanji && t.half == 0 && !t.day.given() && !t.daysLater;
    std::optional<Cutoff> c = ClockCutoff(t);
    if (!c) return {std::nullopt, {}, kGuideBadTime};
    const bool daySaid = c->day > 0 || t.daysLater;
    const bool beforeGun = !daySaid && SecondsOfDay(c->closes) <= SecondsOfDay(race.gun);
    if (beforeGun && guessedHalf && context.shortRace() && t.h < 12) {
        // 2時40分 after an 8:30 gun of a marathon: the afternoon, not the small hours
        TimeMark afternoon = t;
        afternoon.half = 1;
        const std::optional<Cutoff> pm = ClockCutoff(afternoon);
        if (pm && SecondsOfDay(pm->closes) > SecondsOfDay(race.gun)) {
            r.cutoff = GuideCutoff{*pm, 0, CutoffFrom::Clock};
            r.check = kGuideAfternoonTaken;
            return r;
        }
    }
    if (t.day.given()) {
        const std::optional<int> days = context.startDay ? DaysAfter(t.day, *context.startDay) : std::nullopt;
        if (days) return OnNamedDay(*c, *days, t.hourOnly, race.gun);
        r.check = kGuideDayUnknown;  // the day word is shown, never dropped
    } else if (daySaid && c->day == 0 && SecondsOfDay(c->closes) <= SecondsOfDay(race.gun)) {
        return {std::nullopt, {}, kGuideBeforeGunSameDay};  // 1日目 8:00 after a 9:00 gun
    }
    r.cutoff = GuideCutoff{*c, CutoffDay(*c, race.gun), CutoffFrom::Clock};
    const bool guessed = t.form == Form::Kanji ? t.half == 0 : isBare && race.bare == BareTimes::Auto;
    if (!r.check.empty()) return r;
    if (beforeGun && guessed) r.check = kGuideBeforeGun;
    else if (t.hourOnly) r.check = kGuideHourOnly;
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

Column ColumnOf(const Token& t, const std::vector<Column>& columns) {
    return t.cell >= 0 && t.cell < static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(t.cell)]
                                                                     : Column::Other;
}

Place ReadPlace(const Group& group, const std::vector<Column>& columns, const GuideRace& race) {
    Place p;
    const Token* placeWord = nullptr;
    for (const Token* t : group.tokens) {
        if (t->kind == Kind::Half || t->kind == Kind::Finish) {
            if (!placeWord) placeWord = t;
            continue;
        }
        if (ColumnOf(*t, columns) == Column::Skip || !(t->km > 0.0)) continue;  // a start line at 0 km names no cut-off
        const Cutoff at{CutoffPlace::Km, t->km, {}, 0, {}};
        const CutoffFault fault = CutoffRefusal(at, race.distance);
        p.nearStart = p.nearStart || fault == CutoffFault::NearStart;
        p.beyond = p.beyond || fault == CutoffFault::Beyond;  // a distance beyond the race is not the place
        if (fault == CutoffFault::None && !p.place) p.place = at;
    }
    if (!p.place && placeWord) p.place = Cutoff{placeWord->kind == Kind::Half ? CutoffPlace::Half : CutoffPlace::Finish, 0.0, {}, 0, {}};
    return p;
}

// why a place group gives no place
const char* Unplaced(const Place& place) {
    return place.beyond ? words::kGuideBeyond : place.nearStart ? words::kGuideNearStart : words::kGuideNoPlace;
}

}  // namespace

// ---- the reader ----

namespace {

struct Modes {
    std::map<int, BareTimes> scope;  // scopes whose bare times are decided; others read line by line
};

struct Result {
    Guide guide;
    std::vector<std::vector<bool>> bare;  // per line, per cut-off: read from a bare time
    std::vector<int> scopeOf;              // per line
};

class Reader {
public:
    Reader(const std::vector<MarkedLine>& lines, const std::vector<Header>& headers, const std::vector<int>& shifts,
           const GuideRace& race, std::optional<GuideDay> startDay, std::string_view text, const Modes& modes)
        : lines_(lines), headers_(headers), shifts_(shifts), context_{race, startDay}, modes_(modes) {
        out_.guide.startDay = startDay;
        const std::vector<std::string_view> given = TextLines(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out_.guide.lines.push_back({std::string(given[i]), GuideStatus::None, {}, {}, std::nullopt});
        }
        out_.bare.resize(lines.size());
        out_.scopeOf.resize(lines.size());
    }

    Result Read() {
        for (std::size_t i = 0; i < lines_.size(); ++i) ReadLine(i);
        return std::move(out_);
    }

private:
    struct Waiting {
        std::size_t line;
        Place place;
        std::vector<std::string> names;
    };
    enum class Race { This, Other, Unknown };

    Race RaceOf(double km) const {
        if (!(km > 0.0) || !context_.race.distance) return Race::Unknown;
        const double d = *context_.race.distance;
        return std::fabs(km - d) <= std::max(0.1, d * 0.005) ? Race::This : Race::Other;
    }

    // the columns of a row of this table, shifted to where its cells are
    std::vector<Column> ColumnsOf(const MarkedLine& s) const {
        if (s.table < 0) return {};
        const Header& h = headers_[static_cast<std::size_t>(s.table)];
        const int shift = shifts_[static_cast<std::size_t>(s.table)];
        std::vector<Column> columns;
        for (int cell = 0; cell < static_cast<int>(h.columns.size()) + std::max(shift, 0); ++cell) {
            const int k = cell - shift;
            columns.push_back(k >= 0 && k < static_cast<int>(h.columns.size()) ? h.columns[static_cast<std::size_t>(k)]
                                                                                : Column::Other);
        }
        return columns;
    }
    // The name of the ordinal-th of `count` time columns: the header's word over its cell;
    // else the header's words for times in their order ("閉鎖時刻", "通過時刻"), or one such
    // word numbered ("閉鎖時刻 2"), where the header above parts its cells otherwise or
    // names fewer columns; "2列目" only where no header names a time.
    std::string ColumnName(const MarkedLine& s, int cell, int ordinal, int count) const {
        if (s.table >= 0) {
            const Header& h = headers_[static_cast<std::size_t>(s.table)];
            const int k = cell - shifts_[static_cast<std::size_t>(s.table)];
            if (k >= 0 && k < static_cast<int>(h.names.size()) && !h.names[static_cast<std::size_t>(k)].empty()) {
                return h.names[static_cast<std::size_t>(k)];
            }
        }
        std::vector<std::string> timeNames;
        if (s.above >= 0) {
            const Header& h = headers_[static_cast<std::size_t>(s.above)];
            for (std::size_t k = 0; k < h.columns.size(); ++k) {
                const bool time = h.columns[k] == Column::Clock || h.columns[k] == Column::Elapsed;
                if (time && !h.names[k].empty()) timeNames.push_back(h.names[k]);
            }
        }
        if (static_cast<int>(timeNames.size()) == count) return timeNames[static_cast<std::size_t>(ordinal)];
        if (!timeNames.empty()) return timeNames.front() + " " + std::to_string(ordinal + 1);
        return std::to_string(ordinal + 1) + words::kGuideColumnTail;
    }

    BareTimes BareOf(int scope) const {
        if (context_.race.bare != BareTimes::Auto) return context_.race.bare;
        const auto m = modes_.scope.find(scope);
        return m == modes_.scope.end() ? BareTimes::Auto : m->second;
    }

    // A time of day beside its span from the gun. A span that agrees confirms the day of
    // the time of day: no guess is left. A date the reader cannot place (no gun's day)
    // takes its day from the span where the two name one time of day: 5/5 21:00 (58H).
    Reading BothForms(Reading clock, const Reading& span) const {
        const Cutoff& fromSpan = span.cutoff->cutoff;
        Cutoff& ofDay = clock.cutoff->cutoff;
        const bool agree = FromGun(ofDay, context_.race.gun) == FromGun(fromSpan, context_.race.gun);
        clock.bare = false;
        if (!agree && clock.check == words::kGuideDayUnknown && ofDay.closes == fromSpan.closes) {
            ofDay.day = fromSpan.day;
            clock.cutoff->day = span.cutoff->day;
            clock.check.clear();
            return clock;
        }
        const bool guessedDay = clock.check == words::kGuideBeforeGun || clock.check == words::kGuideDayUnknown;
        clock.check = !agree ? words::kGuideDisagree : guessedDay ? "" : clock.check;
        return clock;
    }

    // The marks of one time group: one, a time of day beside its span from the gun, or
    // one of several columns.
    Reading ReadTimes(const MarkedLine& s, const std::vector<const Token*>& times, const std::vector<Column>& columns) {
        std::vector<Reading> clocks, spans;
        std::vector<const Token*> clockTokens, spanTokens;
        for (const Token* t : times) {
            Reading r = ReadMark(t->time, ColumnOf(*t, columns), BareOf(s.scope), context_);
            if (!r.cutoff) return r;
            const bool clock = r.cutoff->from == CutoffFrom::Clock;
            (clock ? clocks : spans).push_back(std::move(r));
            (clock ? clockTokens : spanTokens).push_back(t);
        }
        if (!clocks.empty() && !spans.empty() && clocks.size() == 1 && spans.size() == 1) {
            return BothForms(clocks.front(), spans.front());
        }
        std::vector<Reading>& all = clocks.size() >= spans.size() ? clocks : spans;
        const std::vector<const Token*>& tokens = clocks.size() >= spans.size() ? clockTokens : spanTokens;
        if (all.size() == 1) return all.front();
        const bool columnsApart = tokens.front()->cell != tokens.back()->cell;
        if (!columnsApart) {
            Reading r = all.back();
            r.check = words::kGuideTwoTimes;
            return r;
        }
        // columns that say one closing time (a leading tab, a time copied twice) are one reading
        const int first = FromGun(all.front().cutoff->cutoff, context_.race.gun);
        if (std::ranges::all_of(all, [&](const Reading& r) { return FromGun(r.cutoff->cutoff, context_.race.gun) == first; })) {
            Reading r = all.back();
            if (r.check == words::kGuideBeforeGun) r.check.clear();  // the columns agree on the day
            return r;
        }
        // several columns of times (start waves, categories, years): the runner's, else the rightmost
        const int n = static_cast<int>(all.size());
        const int taken = context_.race.timeColumn ? std::clamp(*context_.race.timeColumn, 0, n - 1) : n - 1;
        if (static_cast<int>(out_.guide.timeColumns.size()) < n) {
            out_.guide.timeColumns.clear();
            for (int k = 0; k < n; ++k) out_.guide.timeColumns.push_back(ColumnName(s, tokens[static_cast<std::size_t>(k)]->cell, k, n));
        }
        out_.guide.timeColumn = taken;
        Reading r = all[static_cast<std::size_t>(taken)];
        if (!context_.race.timeColumn) r.check = words::kGuideColumns;
        return r;
    }

    void PutReadings(std::size_t i, const std::vector<std::pair<Place, Reading>>& pairs, const std::string& name = {}) {
        GuideLine& line = out_.guide.lines[i];
        std::string check, unread;
        line.reason.clear();
        line.cutoffs.clear();
        out_.bare[i].clear();
        for (const auto& [place, reading] : pairs) {
            if (!place.place) {
                unread = Unplaced(place);
                continue;
            }
            if (!reading.cutoff) {
                unread = reading.unread;
                if (!line.place) line.place = place.place;
                continue;
            }
            GuideCutoff c = *reading.cutoff;
            c.cutoff.place = place.place->place;
            c.cutoff.km = place.place->km;
            c.cutoff.name = CutoffName(name);
            if (std::ranges::find(line.cutoffs, c) != line.cutoffs.end()) continue;  // said twice in one sentence
            line.cutoffs.push_back(c);
            out_.bare[i].push_back(reading.bare);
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
            line.place.reset();
        }
    }

    void ReadLine(std::size_t i) {
        const MarkedLine& s = lines_[i];
        GuideLine& line = out_.guide.lines[i];
        out_.scopeOf[i] = s.scope;
        const std::optional<Waiting> waiting = std::exchange(waits_, std::nullopt);
        if (s.blank || s.header >= 0) return;  // a blank line or a header ends a block
        if (s.note) {
            waits_ = waiting;
            return;
        }
        if (s.startLine) {
            line.reason = words::kGuideStartDayLine;
            return;
        }
        const std::vector<Column> columns = ColumnsOf(s);
        std::vector<Token> tokens = s.tokens;
        const std::optional<Race> race = RaceOfLine(tokens);
        if (!race) return;  // a heading of another race's section
        if (*race == Race::Other && std::ranges::any_of(tokens, IsCutoffMark)) {
            line.reason = words::kGuideOtherRace;
            return;
        }
        MarkOneLineDistance(tokens, columns, line.text);
        const Groups groups(tokens, columns);
        if (groups.times.empty()) return ReadPlaceOnly(i, groups, tokens, columns, waiting);
        if (groups.places.empty()) return ReadTimeOnly(i, groups, tokens, columns, waiting, *race);
        std::vector<std::pair<Place, Reading>> pairs;
        if (groups.times.size() == 1) {
            // one time for the first place that lies in the race (a second distance is a section's length)
            Place chosen = ReadPlace(*groups.places.front(), columns, context_.race);
            for (const Group* g : groups.places) {
                if (chosen.place) break;
                const Place p = ReadPlace(*g, columns, context_.race);
                if (p.place) chosen = p;
            }
            pairs.emplace_back(chosen, ReadTimes(s, groups.times.front()->tokens, columns));
        } else if (groups.places.size() == groups.times.size()) {
            for (std::size_t k = 0; k < groups.places.size(); ++k) {
                pairs.emplace_back(ReadPlace(*groups.places[k], columns, context_.race),
                                   ReadTimes(s, groups.times[k]->tokens, columns));
            }
        } else {
            line.status = GuideStatus::Unread;
            line.reason = words::kGuideMismatch;
            return;
        }
        PutReadings(i, pairs, pairs.size() == 1 ? RowName(s, line.text) : std::string());
        MarkUnknownRace(i, *race);
    }

    static bool IsCutoffMark(const Token& t) { return IsPlace(t) || t.kind == Kind::Time; }

    // The race a line's cut-offs belong to: another race of the event on this line, else
    // the section's. None for a line that only names a race: it opens that race's section.
    std::optional<Race> RaceOfLine(std::vector<Token>& tokens) {
        const auto category = std::ranges::find_if(tokens, [](const Token& t) { return t.kind == Kind::Category; });
        if (category == tokens.end()) return section_;
        const Race race = RaceOf(category->km);
        if (std::ranges::none_of(tokens, IsCutoffMark)) {
            section_ = race;
            return std::nullopt;
        }
        // [70K]10時間: a race's limit is its finish
        if (std::ranges::none_of(tokens, IsPlace)) tokens.insert(category, Token{Kind::Finish, category->cell, 0.0, {}, {}});
        return race;
    }

    // the one-line form "5 9:53", outside a table: a bare number before a time is the distance
    static void MarkOneLineDistance(std::vector<Token>& tokens, const std::vector<Column>& columns, const std::string& text) {
        if (std::ranges::any_of(tokens, IsPlace) || !columns.empty()) return;
        const std::optional<Cutoff> alone = ReadCutoffText(text);
        if (!alone || alone->place != CutoffPlace::Km) return;
        const auto number = std::ranges::find_if(tokens, [](const Token& t) { return t.kind == Kind::Number; });
        if (number != tokens.end()) number->kind = Kind::Km;
    }

    // The place and time marks of a line in runs: a run of place marks, then of times, ...
    struct Groups {
        Groups(const std::vector<Token>& tokens, const std::vector<Column>& columns) {
            for (const Token& t : tokens) {
                if (t.kind == Kind::Number && ColumnOf(t, columns) != Column::Km) continue;
                if (t.kind != Kind::Number && t.kind != Kind::Time && !IsPlace(t)) continue;
                const bool time = t.kind == Kind::Time;
                if (all.empty() || all.back().time != time) all.push_back({time, {}});
                all.back().tokens.push_back(&t);
            }
            for (const Group& g : all) (g.time ? times : places).push_back(&g);
        }
        Groups(const Groups&) = delete;  // places and times point into all
        std::vector<Group> all;
        std::vector<const Group*> places, times;
    };

    static bool AnyNumber(const std::vector<Token>& tokens) {
        return std::ranges::any_of(tokens, [](const Token& t) { return t.kind == Kind::Number; });
    }

    // A line with places and no time: a place waiting for its time below, a block's name
    // line, a name with digits in it, or a place whose time is missing.
    void ReadPlaceOnly(std::size_t i, const Groups& groups, const std::vector<Token>& tokens,
                       const std::vector<Column>& columns, const std::optional<Waiting>& waiting) {
        const MarkedLine& s = lines_[i];
        GuideLine& line = out_.guide.lines[i];
        const Place place = groups.places.empty() ? Place{} : ReadPlace(*groups.places.front(), columns, context_.race);
        const bool digits = HasDigit(s.plain);
        if (place.place && (digits || Short(s.plain))) {
            waits_ = Waiting{i, place, {}};
            if (!digits) return;  // ゴール: with its time on the next line
            line.place = place.place;
        } else if (waiting && groups.places.empty() && !AnyNumber(tokens)) {
            // a name between a place and its time: 8.2km関門 / さくら橋東詰 / 10:50
            waits_ = waiting;
            waits_->names.push_back(Trimmed(line.text));
            line.reason = words::kGuidePlaceName;
            return;
        }
        // no digits, or digits that only name something: 第8回, CP3, ⑤
        if (!digits || (groups.places.empty() && !AnyNumber(tokens))) return;
        line.status = GuideStatus::Unread;
        line.reason = place.place ? words::kGuideNoTime : Unplaced(place);
    }

    // A line with times and no place: the time of a place above, the finish in words, or
    // a time of no place.
    void ReadTimeOnly(std::size_t i, const Groups& groups, const std::vector<Token>& tokens,
                      const std::vector<Column>& columns, const std::optional<Waiting>& waiting, Race race) {
        const MarkedLine& s = lines_[i];
        GuideLine& line = out_.guide.lines[i];
        const std::vector<const Token*>& first = groups.times.front()->tokens;
        if (waiting && groups.times.size() == 1) {
            std::string name;
            for (const std::string& n : waiting->names) name += (name.empty() ? "" : " ") + n;
            PutReadings(waiting->line, {{waiting->place, ReadTimes(s, first, columns)}}, name);
            line.reason = words::kGuideJoined;
            return;
        }
        // the finish in words: 18時に終了します, 5時間30分(午後2:30まで)
        const bool ends = std::ranges::any_of(tokens, [](const Token& t) { return t.kind == Kind::End; });
        const bool span = groups.times.size() == 1 && first.front()->time.form == Form::Hours;
        if ((ends || span) && groups.times.size() == 1) {
            Place finish;
            finish.place = Cutoff{CutoffPlace::Finish, 0.0, {}, 0, {}};
            PutReadings(i, {{finish, ReadTimes(s, first, columns)}});
            if (!ends && line.status == GuideStatus::Read) {
                line.status = GuideStatus::Check;
                line.reason = words::kGuideLimitAsFinish;
            }
            MarkUnknownRace(i, race);
            return;
        }
        line.status = GuideStatus::Unread;
        line.reason = words::kGuideNoPlace;
    }

    // The place's name a table's row gives beside its one cut-off: its cells in Japanese
    // without a digit, joined ("3⇥第4関門⇥港大橋東詰⇥18.2km⇥11:20" -> 港大橋東詰). Only a
    // row parted by tabs: words between spaces are as likely a sentence's (10:30 まで).
    static std::string RowName(const MarkedLine& s, std::string_view given) {
        if (s.plain.find('\t') == std::string::npos) return {};
        const std::vector<int> cells = Cells(s.plain);
        // the name as the guide writes it (しおさい橋（中間点）), where the given line parts alike
        const std::vector<std::string> written = CellTexts(given, true);
        std::string name;
        for (std::size_t k = 0; k < s.plain.size();) {
            std::size_t end = k;
            while (end < s.plain.size() && cells[end] == cells[k]) ++end;
            const std::string cell = Trimmed(s.plain.substr(k, end - k));
            const auto index = static_cast<std::size_t>(cells[k]);
            k = end;
            const bool placeWord = std::ranges::any_of(GuideTokens(cell), [](const Token& t) {
                return t.kind == Kind::Half || t.kind == Kind::Finish;
            }) && cell.size() <= 18;  // ゴール, 中間点 alone: a kind of place, not its name
            const bool japanese = std::ranges::any_of(cell, [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
            if (!japanese || HasDigit(cell) || placeWord) continue;
            const bool alike = written.size() == static_cast<std::size_t>(cells.back()) + 1;
            name += (name.empty() ? "" : " ") + (alike ? Trimmed(written[index]) : cell);
        }
        return name;
    }

    // a line of a race the reader cannot tell: shown, never taken unseen
    void MarkUnknownRace(std::size_t i, Race race) {
        GuideLine& line = out_.guide.lines[i];
        if (race == Race::Unknown && line.status == GuideStatus::Read) {
            line.status = GuideStatus::Check;
            line.reason = words::kGuideWhichRace;
        }
    }

    // a line of a few characters: a place named on a line of its own, not a sentence about it
    static bool Short(const std::string& plain) {
        const std::size_t chars = static_cast<std::size_t>(std::ranges::count_if(plain, [](char c) {
            return c != ' ' && c != '\t' && c != ':' && (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
        return chars <= 8;
    }

    static std::string Trimmed(const std::string& s) {
        const std::size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    }

    const std::vector<MarkedLine>& lines_;
    const std::vector<Header>& headers_;
    const std::vector<int>& shifts_;
    Context context_;
    const Modes& modes_;
    Result out_;
    std::optional<Waiting> waits_;
    Race section_ = Race::This;
};

// ---- a table's columns and faults ----

// Where each header's columns stand in its rows: the shift that puts its distance
// column on rising numbers and its time columns on times (rows copied with a row
// label have one cell more than their header).
int ShiftOf(const Header& h, const std::vector<const MarkedLine*>& rows) {
    int best = 0, bestScore = -1;
    for (int shift = -1; shift <= 3; ++shift) {
        int score = 0;
        for (std::size_t k = 0; k < h.columns.size(); ++k) {
            const Column c = h.columns[k];
            const int cell = static_cast<int>(k) + shift;
            if (c == Column::Km) {
                double last = 0.0;
                for (const MarkedLine* r : rows) {
                    for (const Token& t : r->tokens) {
                        if (t.cell != cell || (t.kind != Kind::Km && t.kind != Kind::Number)) continue;
                        score += t.km > last ? 2 : -1;  // a distance column rises row by row
                        last = t.km;
                        break;
                    }
                }
            } else if (c == Column::Clock || c == Column::Elapsed) {
                for (const MarkedLine* r : rows) {
                    score += std::ranges::any_of(r->tokens, [&](const Token& t) { return t.cell == cell && t.kind == Kind::Time; });
                }
            }
        }
        if (score > bestScore) {
            bestScore = score;
            best = shift;
        }
    }
    return best;
}

// Where the cut-offs of one table disagree with the race: closing times that fall as the
// distance rises, a next-day time in the first quarter of a race run within a day, a
// pace from the gun no runner is given.
struct PlacedCutoff {
    std::size_t line;
    std::size_t index;
    double km;
    int fromGun;
};

std::vector<PlacedCutoff> TableCutoffs(const Result& r, const GuideRace& race, int scope) {
    std::vector<PlacedCutoff> cuts;
    for (std::size_t i = 0; i < r.guide.lines.size(); ++i) {
        const GuideLine& line = r.guide.lines[i];
        if (r.scopeOf[i] != scope) continue;
        if (line.status != GuideStatus::Read && line.status != GuideStatus::Check) continue;
        for (std::size_t k = 0; k < line.cutoffs.size(); ++k) {
            const Cutoff& c = line.cutoffs[k].cutoff;
            if (c.place != CutoffPlace::Km && !race.distance) continue;
            cuts.push_back({i, k, race.distance ? CutoffKm(c, *race.distance) : c.km, FromGun(c, race.gun)});
        }
    }
    std::ranges::stable_sort(cuts, {}, &PlacedCutoff::km);
    return cuts;
}

// The cuts off the longest run of closing times that never fall as the distance rises:
// the fewest cut-offs that, read otherwise, would put the table in order.
std::vector<bool> OutOfOrder(const std::vector<PlacedCutoff>& cuts) {
    std::vector<std::size_t> ends;                       // ends[k]: the last cut of the best run of length k + 1
    std::vector<std::size_t> before(cuts.size(), SIZE_MAX);  // the cut before each in its run
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        const auto at = std::ranges::upper_bound(ends, cuts[k].fromGun, {}, [&](std::size_t e) { return cuts[e].fromGun; });
        if (at != ends.begin()) before[k] = *(at - 1);
        if (at == ends.end()) ends.push_back(k);
        else *at = k;
    }
    std::vector<bool> out(cuts.size(), true);
    for (std::size_t k = ends.empty() ? SIZE_MAX : ends.back(); k != SIZE_MAX; k = before[k]) out[k] = false;
    return out;
}

// A closing time no runner of this race meets: in a race run within 12 hours, 12 hours or
// more after the gun; in one run within a day, the next day in its first quarter.
bool TooLate(const PlacedCutoff& c, const GuideRace& race) {
    if (!race.distance) return false;
    if (*race.distance <= kHalfDayRaceKm && c.fromGun >= kDaySeconds / 2) return true;
    return *race.distance <= kDayRaceKm && c.km < *race.distance / 4 && SecondsOfDay(race.gun) + c.fromGun >= kDaySeconds;
}

int Faults(const Result& r, const GuideRace& race, int scope) {
    const std::vector<PlacedCutoff> cuts = TableCutoffs(r, race, scope);
    int faults = static_cast<int>(std::ranges::count(OutOfOrder(cuts), true));
    for (const PlacedCutoff& c : cuts) {
        const double pace = c.fromGun / c.km;
        if (TooLate(c, race) || (c.km >= 1.0 && pace < kFastestPace) || (c.km >= 3.0 && pace > kSlowestPace)) ++faults;
    }
    return faults;
}

// The bare times read in each scope, and whether its table's header leans to spans.
struct ScopeBareTimes {
    int bare = 0;
    bool elapsedWords = false;
};

std::map<int, ScopeBareTimes> BareTimesByScope(const Result& r, const std::vector<MarkedLine>& lines, const std::vector<Header>& headers) {
    std::map<int, ScopeBareTimes> byScope;
    for (std::size_t i = 0; i < r.bare.size(); ++i) {
        byScope[r.scopeOf[i]].bare += static_cast<int>(std::ranges::count(r.bare[i], true));
        if (lines[i].table >= 0) byScope[r.scopeOf[i]].elapsedWords = headers[static_cast<std::size_t>(lines[i].table)].elapsedWords;
    }
    return byScope;
}

void MarkLine(GuideLine& line, const char* reason) {
    if (line.status != GuideStatus::Read) return;
    line.status = GuideStatus::Check;
    line.reason = reason;
}

// Two readings of one place with different times: both shown, neither taken unseen.
void MarkConflicts(Guide& guide, const GuideRace& race) {
    struct At {
        double place;
        int fromGun;
        std::size_t line;
    };
    std::vector<At> all;
    for (std::size_t i = 0; i < guide.lines.size(); ++i) {
        const GuideLine& line = guide.lines[i];
        if (line.status != GuideStatus::Read && line.status != GuideStatus::Check) continue;
        for (const GuideCutoff& c : line.cutoffs) {
            all.push_back({PlacePosition(c.cutoff, race.distance), FromGun(c.cutoff, race.gun), i});
        }
    }
    // by place, so that the readings of one place stand together: n log n for a guide of any length
    std::ranges::sort(all, {}, &At::place);
    for (std::size_t from = 0; from < all.size();) {
        std::size_t to = from + 1;
        bool differ = false;
        while (to < all.size() && all[to].place - all[to - 1].place < kSamePlaceKm) {
            differ = differ || all[to].fromGun != all[from].fromGun;
            ++to;
        }
        for (std::size_t k = from; differ && k < to; ++k) {
            guide.lines[all[k].line].status = GuideStatus::Check;
            guide.lines[all[k].line].reason = words::kGuideConflict;
        }
        from = to;
    }
}

// ---- the whole guide ----

// Every line scanned once: its marks, the tables and where their columns stand, the
// start's day and whether any time names its day.
struct ScannedGuide {
    std::vector<MarkedLine> lines;
    std::vector<Header> headers;
    std::vector<int> shifts;  // per header
    std::optional<GuideDay> startDay;
    bool dayWords = false;
};

// A note, or a title in 【】 (【しおかぜ100km 関門】): nothing to read.
bool IsNote(const std::string& plain, std::size_t first) {
    const std::size_t last = plain.find_last_not_of(" \t");
    const std::string_view close = words::kGuideTitleClose;
    return StartsAt(plain, first, words::kGuideNote) ||
           (StartsAt(plain, first, words::kGuideTitleOpen) && last + 1 >= close.size() &&
            plain.compare(last + 1 - close.size(), close.size(), close) == 0);
}

ScannedGuide ScanGuide(std::string_view text, const GuideRace& race) {
    ScannedGuide g;
    g.startDay = race.startDay;
    int table = -1;
    for (const std::string_view given : TextLines(text)) {
        MarkedLine s;
        s.plain = PlainLine(given);
        const std::size_t first = s.plain.find_first_not_of(" \t");
        s.blank = first == std::string::npos;
        s.note = !s.blank && IsNote(s.plain, first);
        if (!s.blank && !s.note) {
            if (std::optional<Header> h = HeaderOf(s.plain, given)) {
                s.header = table = static_cast<int>(g.headers.size());
                g.headers.push_back(std::move(*h));
            } else {
                s.tokens = GuideTokens(s.plain);
                // a header names the cells of the rows parted as it is: a sentence below a table is no row
                const bool tabs = s.plain.find('\t') != std::string::npos;
                if (table >= 0 && g.headers[static_cast<std::size_t>(table)].tabs == tabs) s.table = table;
                s.above = table;
            }
        }
        s.scope = s.table + 1;
        const auto has = [&](Kind k) { return std::ranges::any_of(s.tokens, [&](const Token& t) { return t.kind == k; }); };
        const auto day = std::ranges::find_if(s.tokens, [](const Token& t) { return t.kind == Kind::Day; });
        if (has(Kind::Start) && day != s.tokens.end() && std::ranges::none_of(s.tokens, IsPlace)) {
            s.startLine = true;
            if (!g.startDay) g.startDay = day->day;  // スタート:13日6時, 土曜5:00スタート
        } else {
            g.dayWords = g.dayWords || std::ranges::any_of(s.tokens, [](const Token& t) {
                             return t.kind == Kind::Time && t.time.day.given();
                         });
        }
        g.lines.push_back(std::move(s));
    }
    for (std::size_t h = 0; h < g.headers.size(); ++h) {
        std::vector<const MarkedLine*> rows;
        for (const MarkedLine& s : g.lines) {
            if (s.table == static_cast<int>(h)) rows.push_back(&s);
        }
        g.shifts.push_back(ShiftOf(g.headers[h], rows));
    }
    return g;
}

// The way each table's bare times read (into modes), tried both ways where it holds
// two or more (or one under a header that leans to spans): the reading with fewer
// faults. The scopes whose reading is a guess the runner should see, with why.
template <typename Read>
std::map<int, std::string> DecideBareTimes(const Result& first, const ScannedGuide& scanned, const GuideRace& race,
                                           const Read& read, Modes& modes) {
    std::map<int, std::string> unsure;
    const std::map<int, ScopeBareTimes> bareTimes = BareTimesByScope(first, scanned.lines, scanned.headers);
    Modes clock, elapsed;
    for (const auto& [scope, f] : bareTimes) {
        if (f.bare >= 2 || (f.bare >= 1 && f.elapsedWords)) {
            clock.scope[scope] = BareTimes::Clock;
            elapsed.scope[scope] = BareTimes::Elapsed;
        }
    }
    if (clock.scope.empty()) return unsure;
    const Result asClock = read(clock), asElapsed = read(elapsed);
    for (const auto& [scope, mode] : clock.scope) {
        const int c = Faults(asClock, race, scope), e = Faults(asElapsed, race, scope);
        const bool leansElapsed = bareTimes.at(scope).elapsedWords;
        if (c == e) {
            modes.scope[scope] = leansElapsed ? BareTimes::Elapsed : BareTimes::Clock;
            if (c == 0 && !leansElapsed) unsure[scope] = words::kGuideEitherReading;
        } else {
            modes.scope[scope] = c < e ? BareTimes::Clock : BareTimes::Elapsed;
            if (leansElapsed && c < e) unsure[scope] = words::kGuideHeaderOverruled;
        }
    }
    return unsure;
}

// A cut-off of a table that closes later than one further on is read wrong, or printed
// wrong; one no runner of this race meets, unless the runner said how times are meant.
void MarkOutOfOrder(Result& r, const GuideRace& race, int headers) {
    for (int scope = 0; scope <= headers; ++scope) {
        const std::vector<PlacedCutoff> cuts = TableCutoffs(r, race, scope);
        const std::vector<bool> out = OutOfOrder(cuts);
        for (std::size_t k = 0; k < cuts.size(); ++k) {
            if (out[k]) MarkLine(r.guide.lines[cuts[k].line], words::kGuideOrder);
            if (race.bare == BareTimes::Auto && TooLate(cuts[k], race)) MarkLine(r.guide.lines[cuts[k].line], words::kGuideUnlikely);
        }
    }
}

}  // namespace

Guide ReadCutoffGuide(std::string_view text, const GuideRace& race) {
    const ScannedGuide scanned = ScanGuide(text, race);
    const auto read = [&](const Modes& modes) {
        return Reader(scanned.lines, scanned.headers, scanned.shifts, race, scanned.startDay, text, modes).Read();
    };
    Modes modes;
    Result first = read(modes);
    // all bare times of one table read the same way: the reading that fits the race
    const std::map<int, std::string> unsure = race.bare == BareTimes::Auto ? DecideBareTimes(first, scanned, race, read, modes)
                                                                            : std::map<int, std::string>();
    Result r = modes.scope.empty() ? std::move(first) : read(modes);
    for (std::size_t i = 0; i < r.guide.lines.size(); ++i) {
        const auto u = unsure.find(r.scopeOf[i]);
        if (u != unsure.end() && std::ranges::count(r.bare[i], true) > 0) MarkLine(r.guide.lines[i], u->second.c_str());
    }
    MarkOutOfOrder(r, race, static_cast<int>(scanned.headers.size()));
    MarkConflicts(r.guide, race);
    r.guide.dayWords = scanned.dayWords;
    return std::move(r.guide);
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

std::vector<Cutoff> GuideCutoffs(const std::vector<GuideLine>& lines, std::optional<double> distance) {
    std::vector<Cutoff> cutoffs;
    // where each place stands in the list, by its position to the metre's thousandth; a
    // place a hair across a bucket's edge is found in the bucket beside it
    std::map<long long, std::vector<std::size_t>> at;
    const auto bucket = [](double place) { return std::llround(std::clamp(place, -1e12, 1e12) / kSamePlaceKm / 1e3); };
    for (const GuideLine& line : lines) {
        if (line.status != GuideStatus::Read && line.status != GuideStatus::Check) continue;
        for (const GuideCutoff& c : line.cutoffs) {
            const double place = PlacePosition(c.cutoff, distance);
            const long long b = bucket(place);
            std::optional<std::size_t> same;
            for (long long k = b - 1; k <= b + 1 && !same; ++k) {
                for (const std::size_t i : at[k]) {
                    if (SamePlace(cutoffs[i], c.cutoff, distance)) same = i;
                }
            }
            if (same) {
                cutoffs[*same] = c.cutoff;  // one cut-off a place: the later reading replaces the earlier
            } else {
                at[b].push_back(cutoffs.size());
                cutoffs.push_back(c.cutoff);
            }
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

std::optional<GuideDay> ReadGuideDay(std::string_view text) {
    const std::vector<Token> tokens = GuideTokens(PlainLine(text));
    if (tokens.size() != 1 || tokens.front().kind != Kind::Day) return std::nullopt;
    return tokens.front().day;
}

}  // namespace kelmira
