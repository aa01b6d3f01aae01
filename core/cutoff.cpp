/*
 * Places cut-offs in a race, counts their closing times from the gun, keeps a list with one entry
 * per place, and turns cut-offs into one-line text and back. The refusal and place comparison both
 * rest on turning half-way, finish or a distance into a single kilometre figure, and the span from
 * the gun rests on first settling the day. Reading runs a cursor from left to right over the line:
 * place, separator, day word, time, end of line. A step that does not match ends the reading with
 * no cut-off, so nothing half-read gets out.
 */
#include "core/cutoff.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/distance_text.h"
#include "core/plain_text.h"
#include "core/text_to_float.h"
#include "core/words.h"

namespace kelmira {

double CutoffKm(const Cutoff& cutoff, double distance) {
    return cutoff.place == CutoffPlace::Half     ? distance / 2.0
           : cutoff.place == CutoffPlace::Finish ? distance
                                                 : cutoff.km;
}

CutoffFault CutoffRefusal(const Cutoff& cutoff, std::optional<double> distance) {
    if (!distance) {
        // Written as a negated comparison so that a NaN distance is refused too.
        return cutoff.place == CutoffPlace::Km && !(cutoff.km >= kCutoffMinKm) ? CutoffFault::NearStart
                                                                                : CutoffFault::None;
    }
    // Zero, negative and NaN race lengths all end here, before half of them could be taken as a
    // place.
    if (!(*distance > 0.0)) return CutoffFault::Beyond;
    const double km = CutoffKm(cutoff, *distance);
    // In a race shorter than the minimum, a place can be both too near and past the finish; Beyond
    // then wins. In a 0.004 km race, 0.005 km is Beyond, while the half-way point at 0.002 km is
    // NearStart.
    if (!(km >= kCutoffMinKm)) return km > *distance ? CutoffFault::Beyond : CutoffFault::NearStart;  // NaN: near
    if (km > *distance) return CutoffFault::Beyond;
    return CutoffFault::None;
}

bool CutoffFits(const Cutoff& cutoff, double distance) { return CutoffRefusal(cutoff, distance) == CutoffFault::None; }

// Works in whole seconds and divides only at the end, as a TDateTime counts days. Gun 20:00 and
// 21:00 on day 1: 86400 + 75600 - 72000 = 90000 s, or 25 hours. The result stays above zero
// because CutoffDay moves a day 0 time at or before the gun to day 1.
TDateTime ClosesFromGun(const Cutoff& cutoff, TDateTime gun) {
    const std::int64_t closes = SecondsOfDay(cutoff.closes);
    const std::int64_t fired = SecondsOfDay(gun);
    const std::int64_t day = CutoffDay(cutoff, gun);
    return TDateTime(static_cast<double>(day * kDaySeconds + closes - fired) / kSecondsPerDay);
}

int CutoffDay(const Cutoff& cutoff, TDateTime gun) {
    // The field can hold any int, so a day outside the range is pulled to its nearer end before it
    // is used.
    const int day = std::clamp(cutoff.day, 0, kCutoffLastDay);
    // a closing time that is not after the gun, with no day said, is on the next day
    return day == 0 && SecondsOfDay(cutoff.closes) <= SecondsOfDay(gun) ? 1 : day;
}

std::string CutoffName(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // invisible; JSON writers drop it at a text's start
    std::string name;
    // A space owed but not yet written: it goes out only when a further character follows, so
    // blanks at the end leave nothing.
    bool blank = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (text.substr(i, kByteOrderMark.size()) == kByteOrderMark) {
            // Stops on the mark's last byte, as the loop's own step moves past it. The owed space
            // is left as it was, so a mark inside a word does not split it.
            i += kByteOrderMark.size() - 1;
            continue;
        }
        // The cast matters where char is signed: the bytes of Japanese text in UTF-8 would be
        // negative there and be dropped as blanks.
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7F') {
            blank = !name.empty();
            continue;
        }
        if (blank) name += ' ';
        blank = false;
        name += c;
    }
    return name;
}

std::string CutoffDayMark(int day) {
    if (day <= 0) return {};
    if (day == 1) return words::kNextDay;
    if (day == 2) return words::kCutDayAfterNext;
    // The gun's day is the first, hence day + 1. The space keeps the mark apart from the digits of
    // the hour, and ReadDayWord skips it.
    return std::to_string(day + 1) + words::kCutDayOrdinalTail + " ";
}

double PlacePosition(const Cutoff& cutoff, std::optional<double> distance) {
    if (distance) return CutoffKm(cutoff, *distance);
    return cutoff.place == CutoffPlace::Half ? -1.0 : cutoff.place == CutoffPlace::Finish ? -2.0 : cutoff.km;
}

bool SamePlace(const Cutoff& a, const Cutoff& b, std::optional<double> distance) {
    return std::fabs(PlacePosition(a, distance) - PlacePosition(b, distance)) < kSamePlaceKm;
}

// An empty result means either that the cut-off was appended or that an identical one was already
// there; a caller cannot tell the two apart from it.
std::optional<Cutoff> PutCutoff(std::vector<Cutoff>& list, const Cutoff& cutoff, std::optional<double> distance) {
    const auto same = std::ranges::find_if(list, [&](const Cutoff& c) { return SamePlace(c, cutoff, distance); });
    if (same == list.end()) {
        list.push_back(cutoff);
        return std::nullopt;
    }
    // Copied before the assignment below overwrites the entry.
    const Cutoff replaced = *same;
    *same = cutoff;
    // Equality covers the name as well, so a change of name alone still hands back the old entry.
    if (replaced == cutoff) return std::nullopt;
    return replaced;
}

std::string CutoffText(const Cutoff& cutoff) {
    std::string place = cutoff.place == CutoffPlace::Half     ? std::string(words::kPlanHalf)
                        : cutoff.place == CutoffPlace::Finish ? std::string(words::kPlanFinish)
                                                              : DistanceText(cutoff.km) + words::kPlanKm;
    return place + " " + CutoffDayMark(cutoff.day) + ClockText(cutoff.closes);
}

std::string NamedCutoffText(const Cutoff& cutoff) {
    return cutoff.name.empty() ? CutoffText(cutoff) : CutoffText(cutoff) + " " + cutoff.name;
}

namespace {

// A reading position in a line that it only views, so the text must outlive the cursor. The
// position never passes the end, which keeps the substr calls in range.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ >= text_.size(); }
    bool AtDigit() const { return !AtEnd() && text_[at_] >= '0' && text_[at_] <= '9'; }
    bool At(char c) const { return !AtEnd() && text_[at_] == c; }
    // Leaves the position alone when the word is not there, so alternatives can be tried one after
    // another.
    bool Eat(std::string_view word) {
        if (text_.substr(at_).substr(0, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    template <std::size_t N>
    bool EatAny(const char* const (&words)[N]) {
        // Stops at the first word that fits, so a list must put a longer word before any shorter
        // one that begins it.
        return std::ranges::any_of(words, [&](const char* w) { return Eat(w); });
    }
    // blanks only; true if any
    bool Blanks() {
        const std::size_t from = at_;
        while (!AtEnd() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
        return at_ > from;
    }
    // blanks, and a comma among them; true if any
    bool Separator() {
        const std::size_t from = at_;
        while (!AtEnd() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == ',')) ++at_;
        return at_ > from;
    }
    // from `least` to `most` digits as a number
    std::optional<int> Digits(std::size_t least, std::size_t most) {
        std::size_t n = 0;
        int value = 0;
        // Digits beyond `most` stay unread for the next step to trip over: in "10:005" the last 5
        // is left and the end check refuses the line.
        while (n < most && AtDigit()) {
            value = value * 10 + (text_[at_] - '0');
            ++at_;
            ++n;
        }
        // The digits read so far are not given back here; a caller that wants to try something
        // else must restore the position itself, as DigitsBefore does.
        if (n < least) return std::nullopt;
        return value;
    }
    // one or two digits and the word right after them, or nothing read
    std::optional<int> DigitsBefore(std::string_view word) {
        const std::size_t from = at_;
        const std::optional<int> n = Digits(1, 2);
        if (n && Eat(word)) return n;
        // Goes back because the digits may be the hour: in "10:00" the 10 is read, no day word
        // follows, and the time must still start at the 1.
        at_ = from;
        return std::nullopt;
    }
    // digits with at most one full stop between digits
    std::optional<double> Number() {
        const std::size_t from = at_;
        while (AtDigit()) ++at_;
        if (at_ == from) return std::nullopt;
        // The full stop is taken only with a digit after it, so "5." reads as 5 and leaves the
        // stop unread.
        if (!AtEnd() && text_[at_] == '.' && at_ + 1 < text_.size() && text_[at_ + 1] >= '0' && text_[at_ + 1] <= '9') {
            ++at_;
            while (AtDigit()) ++at_;
        }
        return TextToFloat(text_.substr(from, at_ - from));
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

constexpr const char* kHalfNames[] = {words::kCutHalf, words::kCutHalfShort};
constexpr const char* kFinishNames[] = {words::kCutFinish, words::kCutFinishAlt, "finish", "goal"};
// "km" stands before "k", or the "m" would be left over and spoil the time after it.
constexpr const char* kKmUnits[] = {"km", "k", words::kCutKmKana};

// The day said before a time: 0 when none is, none when what is said is no day.
// 翌々 before 翌, so that the longer word is read whole; +N and N日目 apart from the time
// ("+10:00" glued is no day of this form; "2日目10:00" is, 日目 being a word).
std::optional<int> ReadDayWord(Cursor& in) {
    std::optional<int> day;
    if (in.Eat(words::kCutDayAfterNextLong) || in.Eat(words::kCutDayAfterNext)) {
        day = 2;
    } else if (in.Eat(words::kCutNextDayLong) || in.Eat(words::kCutNextDay)) {
        day = 1;
    } else if (in.Eat("+")) {
        const std::optional<int> n = in.Digits(1, 2);
        // The separator is required because the digits could belong to the time. A number too
        // large, such as +99, passes here and is refused by the day limit in ReadCutoffText.
        if (!n || *n < 1 || !in.Separator()) return std::nullopt;
        return n;
    } else if (const std::optional<int> n = in.DigitsBefore(words::kCutDayOrdinalTail)) {
        if (*n < 2) return std::nullopt;  // 1日目 is the gun's day: only the guide reader, which knows the gun, reads it
        day = *n - 1;
    } else {
        // The failed attempts above have consumed nothing, so the time is still whole.
        return 0;
    }
    in.Separator();
    return day;
}

}  // namespace

std::optional<Cutoff> ReadCutoffText(std::string_view typed) {
    // Kept in a local string for as long as the cursor views it.
    const std::string line = PlainLine(typed);
    Cursor in(line);
    Cutoff cutoff;
    in.Separator();
    bool needsSeparator = false;
    if (in.EatAny(kHalfNames)) {
        cutoff.place = CutoffPlace::Half;
    } else if (in.EatAny(kFinishNames)) {
        cutoff.place = CutoffPlace::Finish;
    } else {
        const std::optional<double> km = in.Number();
        // Any finite distance above zero is read, even one nearer than kCutoffMinKm; whether it
        // may stand in a race is for CutoffRefusal.
        if (!km || !(*km > 0.0) || !std::isfinite(*km)) return std::nullopt;
        cutoff.km = *km;
        const bool blanks = in.Blanks();
        // a bare number needs something between it and the time: "5 9:53", never "59:53"
        needsSeparator = !in.EatAny(kKmUnits) && !blanks;
    }
    // Separator comes first in the test so that it is consumed even when none is needed. "5,9:53"
    // passes by its comma, "5km9:53" by its unit.
    if (!in.Separator() && needsSeparator) return std::nullopt;

    const std::optional<int> said = ReadDayWord(in);
    if (!said) return std::nullopt;
    const std::optional<int> hours = in.Digits(1, 3);
    if (!hours || !in.Eat(":")) return std::nullopt;
    int s = 0;
    const std::optional<int> m = in.Digits(2, 2);
    if (!m) return std::nullopt;
    if (in.Eat(":")) {
        const std::optional<int> seconds = in.Digits(2, 2);
        if (!seconds) return std::nullopt;
        s = *seconds;
    }
    in.Separator();
    // Anything left on the line refuses it, so a name after the time is not read.
    if (!in.AtEnd() || *m > 59 || s > 59) return std::nullopt;
    // hours past 24 count whole days on ("24:30" is 翌0:30), with no day word beside them
    const int day = *said + *hours / 24;
    // "30:00" gives day 1 at 6:00, and "263:59" day 10 at 23:59, the latest by hours alone;
    // "264:00" would be day 11 and is refused.
    if ((*said > 0 && *hours >= 24) || day > kCutoffLastDay) return std::nullopt;
    cutoff.day = day;
    // The remainder keeps the hour within 0 to 23, and the checks above have held minutes and
    // seconds to 59.
    cutoff.closes = EncodeTime(static_cast<std::uint16_t>(*hours % 24), static_cast<std::uint16_t>(*m),
                               static_cast<std::uint16_t>(s), 0);
    return cutoff;
}

std::vector<Cutoff> ReadCutoffList(std::string_view text) {
    std::vector<Cutoff> cutoffs;
    for (const std::string_view line : TextLines(text)) {
        // Two lines for the same place both stay in the list; only PutCutoff keeps one per place.
        if (const std::optional<Cutoff> c = ReadCutoffText(line)) cutoffs.push_back(*c);
    }
    return cutoffs;
}

}  // namespace kelmira
