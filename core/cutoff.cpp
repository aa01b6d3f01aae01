/*
 * Handles the places on a race course that close at a set clock time: reads them from typed text,
 * checks them against the race distance, and keeps a list with one entry per place. A place is the
 * half, the finish or a kilometre figure, and becomes kilometres only once a distance is known, so
 * the checks also work without one. Reading settles the form alone; whether the place fits the
 * race is a separate question for CutoffRefusal. Closing times are times of day and become a span
 * only when set against the gun.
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

// Without a distance, only a kilometre figure can be refused, for lying too near the start or
// being NaN; half and finish pass until a distance is known.
CutoffFault CutoffRefusal(const Cutoff& cutoff, std::optional<double> distance) {
    if (!distance) {
        return cutoff.place == CutoffPlace::Km && !(cutoff.km >= kCutoffMinKm) ? CutoffFault::NearStart
                                                                                : CutoffFault::None;
    }
    if (!(*distance > 0.0)) return CutoffFault::Beyond;
    const double km = CutoffKm(cutoff, *distance);
    // In a race shorter than kCutoffMinKm a figure can be both under the minimum and past the
    // finish; Beyond wins then.
    if (!(km >= kCutoffMinKm)) return km > *distance ? CutoffFault::Beyond : CutoffFault::NearStart;  // NaN: near
    if (km > *distance) return CutoffFault::Beyond;
    return CutoffFault::None;
}

bool CutoffFits(const Cutoff& cutoff, double distance) { return CutoffRefusal(cutoff, distance) == CutoffFault::None; }

TDateTime ClosesFromGun(const Cutoff& cutoff, TDateTime gun) {
    const std::int64_t closes = SecondsOfDay(cutoff.closes);
    const std::int64_t fired = SecondsOfDay(gun);
    // a closing time that is not after the gun is on the next day
    const bool nextDay = cutoff.nextDay || closes <= fired;
    // Gun 23:00:00, closing 01:00:00: 3,600 + 86,400 - 82,800 = 7,200 s, two hours. One day at
    // most is added, even when the mark is set and the closing time is also before the gun. Equal
    // times give a full day, never zero.
    return TDateTime(static_cast<double>(closes + (nextDay ? kDaySeconds : 0) - fired) / kSecondsPerDay);
}

// Must keep the same next-day condition as ClosesFromGun, or the day given and the span would
// disagree.
int CutoffDay(const Cutoff& cutoff, TDateTime gun) {
    return cutoff.nextDay || SecondsOfDay(cutoff.closes) <= SecondsOfDay(gun) ? 1 : 0;
}

double PlacePosition(const Cutoff& cutoff, std::optional<double> distance) {
    if (distance) return CutoffKm(cutoff, *distance);
    return cutoff.place == CutoffPlace::Half ? -1.0 : cutoff.place == CutoffPlace::Finish ? -2.0 : cutoff.km;
}

// With a distance of 42.195, the half and a figure of 21.0975 km are the same place; without one
// they differ.
bool SamePlace(const Cutoff& a, const Cutoff& b, std::optional<double> distance) {
    return std::fabs(PlacePosition(a, distance) - PlacePosition(b, distance)) < kSamePlaceKm;
}

// Returns the entry that was overwritten, and nothing when the cutoff was appended or equal to the
// one already there. A replacement keeps its position in the list.
std::optional<Cutoff> PutCutoff(std::vector<Cutoff>& list, const Cutoff& cutoff, std::optional<double> distance) {
    const auto same = std::ranges::find_if(list, [&](const Cutoff& c) { return SamePlace(c, cutoff, distance); });
    if (same == list.end()) {
        list.push_back(cutoff);
        return std::nullopt;
    }
    // Copied before the assignment, since same points into the list.
    const Cutoff replaced = *same;
    *same = cutoff;
    if (replaced == cutoff) return std::nullopt;
    return replaced;
}

std::string CutoffText(const Cutoff& cutoff) {
    std::string place = cutoff.place == CutoffPlace::Half     ? std::string(words::kPlanHalf)
                        : cutoff.place == CutoffPlace::Finish ? std::string(words::kPlanFinish)
                                                              : DistanceText(cutoff.km) + words::kPlanKm;
    return place + " " + (cutoff.nextDay ? words::kNextDay : "") + ClockText(cutoff.closes);
}

namespace {

// Reads forward through text it does not own, so the string behind the view must outlive it. A
// word that fails to match leaves the position where it was.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ >= text_.size(); }
    bool AtDigit() const { return !AtEnd() && text_[at_] >= '0' && text_[at_] <= '9'; }
    bool At(char c) const { return !AtEnd() && text_[at_] == c; }
    bool Eat(std::string_view word) {
        if (text_.substr(at_).substr(0, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    template <std::size_t N>
    bool EatAny(const char* const (&words)[N]) {
        return std::ranges::any_of(words, [&](const char* w) { return Eat(w); });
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
        while (n < most && AtDigit()) {
            value = value * 10 + (text_[at_] - '0');
            ++at_;
            ++n;
        }
        // Digits already passed stay consumed on failure, so callers give up on the whole line.
        if (n < least) return std::nullopt;
        return value;
    }
    // digits with at most one full stop between digits
    std::optional<double> Number() {
        const std::size_t from = at_;
        while (AtDigit()) ++at_;
        if (at_ == from) return std::nullopt;
        // A full stop with no digit after it is left unread: "5." yields 5 and stops at the stop.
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
// "km" stands before "k" because the first match wins; the other way round, "km" would leave an
// "m" behind.
constexpr const char* kKmUnits[] = {"km", "k", words::kCutKmKana};

}  // namespace

std::optional<Cutoff> ReadCutoffText(std::string_view typed) {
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
        if (!km || !(*km > 0.0) || !std::isfinite(*km)) return std::nullopt;
        cutoff.km = *km;
        const bool spaced = in.Separator();
        // a bare number needs something between it and the time: "5 9:53", never "59:53"
        needsSeparator = !in.EatAny(kKmUnits) && !spaced;
    }
    // The separator is read whether or not it is needed, so "5km9:53" and "5km 9:53" both reach
    // the time.
    if (!in.Separator() && needsSeparator) return std::nullopt;

    if (in.Eat(words::kCutNextDayLong) || in.Eat(words::kCutNextDay)) {
        cutoff.nextDay = true;
        in.Separator();
    } else if (in.Eat("+1")) {
        // +1 marks the next day only apart from the time: "+10:00" is no time of this form
        if (in.AtDigit() || in.At(':')) return std::nullopt;
        cutoff.nextDay = true;
        in.Separator();
    }
    // One or two digits for the hour, exactly two for minutes and seconds: "9:5" is refused, and
    // "123:00" fails at the colon.
    const std::optional<int> hours = in.Digits(1, 2);
    if (!hours || !in.Eat(":")) return std::nullopt;
    int h = *hours, s = 0;
    const std::optional<int> m = in.Digits(2, 2);
    if (!m) return std::nullopt;
    if (in.Eat(":")) {
        const std::optional<int> seconds = in.Digits(2, 2);
        if (!seconds) return std::nullopt;
        s = *seconds;
    }
    in.Separator();
    if (!in.AtEnd() || *m > 59 || s > 59) return std::nullopt;
    // hours past 24 are the next day ("27:00" is 翌3:00), once
    if (h >= 24) {
        // A next-day mark together with an hour of 24 or more would count the day twice, and 48:00
        // lies beyond the next day; both are refused.
        if (cutoff.nextDay || h >= 48) return std::nullopt;
        h -= 24;
        cutoff.nextDay = true;
    }
    // The checks above leave hours at 0 to 23 and minutes and seconds at 0 to 59, so EncodeTime
    // does not throw here.
    cutoff.closes = EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(*m),
                               static_cast<std::uint16_t>(s), 0);
    return cutoff;
}

// Lines that cannot be read are dropped without notice. The rest keep their order, and repeated
// places stay, as PutCutoff is not used here.
std::vector<Cutoff> ReadCutoffList(std::string_view text) {
    std::vector<Cutoff> cutoffs;
    for (const std::string_view line : TextLines(text)) {
        if (const std::optional<Cutoff> c = ReadCutoffText(line)) cutoffs.push_back(*c);
    }
    return cutoffs;
}

}  // namespace kelmira
