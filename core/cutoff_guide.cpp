#include "core/cutoff_guide.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/cutoff_lines.h"
#include "core/guide_scan.h"
#include "core/words.h"

namespace kelmira {

namespace {

using namespace detail;

constexpr int kDay = 86'400;

template <std::size_t N>
bool Holds(std::string_view cell, const char* const (&words)[N]) {
    return std::ranges::any_of(words, [&](const char* w) { return cell.find(w) != std::string_view::npos; });
}

enum class Column { Other, Km, Clock, Elapsed, Skip };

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

// why a place group gives no place
const char* Unplaced(const Place& place) {
    return place.beyond ? words::kGuideBeyond : place.nearStart ? words::kGuideNearStart : words::kGuideNoPlace;
}

void Settle(GuideLine& line, const std::vector<std::pair<Place, Reading>>& pairs) {
    std::string check, unread;
    line.reason.clear();
    for (const auto& [place, reading] : pairs) {
        if (!place.place) {
            unread = Unplaced(place);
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

// A line with times: one time for the first place that lies in the race (a second
// distance is a section's length), or as many places as times, paired in their order.
void ReadPairs(GuideLine& line, const std::vector<const Group*>& places, const std::vector<const Group*>& times,
               const std::vector<Column>& columns, const GuideRace& race) {
    std::vector<std::pair<Place, Reading>> pairs;
    if (places.empty()) {
        line.status = GuideStatus::Unread;
        line.reason = words::kGuideNoPlace;
        return;
    }
    if (times.size() == 1) {
        Place chosen = ReadPlace(*places.front(), columns, race);
        for (const Group* g : places) {
            if (chosen.place) break;
            const Place p = ReadPlace(*g, columns, race);
            if (p.place) chosen = p;
        }
        pairs.emplace_back(chosen, ReadTimes(times.front()->tokens, columns, race));
    } else if (places.size() == times.size()) {
        for (std::size_t k = 0; k < places.size(); ++k) {
            pairs.emplace_back(ReadPlace(*places[k], columns, race), ReadTimes(times[k]->tokens, columns, race));
        }
    } else {
        line.status = GuideStatus::Unread;
        line.reason = words::kGuideMismatch;
        return;
    }
    Settle(line, pairs);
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
    std::optional<std::pair<std::size_t, Place>> waits;  // a line with a place and no time, waiting for its time
    for (const std::string_view given : TextLines(text)) {
        GuideLine line{std::string(given), GuideStatus::None, {}, {}};
        const std::string s = GuideNormalized(given);
        const std::size_t first = s.find_first_not_of(" \t");
        const std::optional<std::pair<std::size_t, Place>> waiting = std::exchange(waits, std::nullopt);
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
        if (std::ranges::none_of(s, IsDigit)) {
            out.push_back(std::move(line));
            continue;
        }
        // where today's one-line reader reads the line alone, it keeps its reading
        std::optional<Cutoff> alone;
        if (race.bare == BareTimes::Auto && columns.empty()) {
            const CutoffLines read = ReadCutoffLines(given);
            if (read.cutoffs.size() == 1) alone = read.cutoffs.front();
        }
        std::vector<Token> tokens = GuideTokens(s);
        if (tokens.empty()) {  // its digits only name something: 第8回, CP3, ⑤
            out.push_back(std::move(line));
            continue;
        }
        const std::vector<Group> groups = Groups(tokens, columns);
        std::vector<const Group*> places, times;
        for (const Group& g : groups) (g.time ? times : places).push_back(&g);

        if (times.empty()) {
            const Place place = places.empty() ? Place{} : ReadPlace(*places.front(), columns, race);
            if (place.place) waits = {out.size(), place};
            line.status = GuideStatus::Unread;
            line.reason = place.place ? words::kGuideNoTime : Unplaced(place);
        } else if (places.empty() && waiting && times.size() == 1 && !alone) {
            // the time of the place on the line before
            Settle(out[waiting->first], {{waiting->second, ReadTimes(times.front()->tokens, columns, race)}});
            line.reason = words::kGuideJoined;
        } else {
            ReadPairs(line, places, times, columns, race);
        }

        if (alone) {
            const Cutoff& c = *alone;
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
