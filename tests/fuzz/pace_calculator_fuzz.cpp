// Arbitrary inputs through both directions of the calculator: any distance
// (negative, zero, subnormal, huge, NaN, infinite), any lap length, any time
// values (negative, with dates, many days long, not a number). Beyond not
// crashing, every result must be one the window can show, and its numbers must
// follow from the inputs by plain arithmetic done here independently.
//
// Input: distance (8 bytes), LapKm (2), lap (8), goal (8), loss (8), in the
// machine's byte order (the seeds, from make_pace_seeds.py, are little-endian);
// shorter input is padded with zero bytes, longer input cut.
#include "core/pace_calculator.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kelmira;

constexpr std::size_t kInputSize = sizeof(std::uint16_t) + 4 * sizeof(double);

struct Context {
    const char* direction;
    const PaceInput& in;
};

[[noreturn]] void Fail(const Context& c, const char* what, std::string_view line = {}) {
    std::fprintf(stderr,
                 "pace_calculator_fuzz: %s: %s\n  distance %a LapKm %u lap %a goal %a loss %a\n"
                 "  line \"%.*s\"\n",
                 c.direction, what, c.in.distance, unsigned{c.in.LapKm}, c.in.lap.days(),
                 c.in.goal.days(), c.in.loss.days(), static_cast<int>(line.size()), line.data());
    std::abort();
}

void Require(bool ok, const Context& c, const char* what, std::string_view line = {}) {
    if (!ok) Fail(c, what, line);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Seconds of a "HH:MM:SS" clock text, or -1 when it is not one.
int ClockSeconds(std::string_view text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return -1;
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        const char hi = text[3 * i];
        const char lo = text[3 * i + 1];
        if (!IsDigit(hi) || !IsDigit(lo)) return -1;
        parts[i] = (hi - '0') * 10 + (lo - '0');
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return -1;
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

// The whole seconds of the clock time that a value shows, as its line does: for a
// value far beyond any race the product with the milliseconds of a day rounds
// differently from its fraction of a day, so this is not SecondsOfDay.
int ClockSecondsShown(TDateTime v) {
    const ClockParts p = DecodeTime(v);
    return p.hours * 3600 + p.minutes * 60 + p.seconds;
}

// Checks the 5 km points: at 5, 10, 15 ... km below the distance, none missing
// up to the bound; returns the seconds of day of their clocks.
std::vector<int> CheckSplits(const Context& c, const std::vector<Split>& splits) {
    Require(splits.size() <= kMaxSplitLines, c, "more 5 km points than the bound");
    std::vector<int> clocks;
    clocks.reserve(splits.size() + 1);
    for (std::size_t i = 0; i < splits.size(); ++i) {
        const Split& split = splits[i];
        const std::string line = KilometreLine(split);
        Require(split.km == 5 * static_cast<long>(i + 1), c, "kilometres are not the next multiple of 5", line);
        Require(static_cast<double>(split.km) < c.in.distance, c, "a point at or beyond the distance", line);
        clocks.push_back(ClockSecondsShown(split.clock));
    }
    Require(splits.size() == kMaxSplitLines || !(5.0 * static_cast<double>(splits.size() + 1) < c.in.distance), c,
            "a 5 km point is missing");
    return clocks;
}

// Checks a result's points and its finish; returns the seconds of day of each
// clock, the finish last.
std::vector<int> CheckClocks(const Context& c, const PaceResult& r) {
    std::vector<int> clocks = CheckSplits(c, r.splits);
    clocks.push_back(ClockSecondsShown(r.finish));
    Require(SplitLines(r).size() == clocks.size(), c, "a line for each point and the finish");
    return clocks;
}

// A result's time: below a day, whole seconds, no date. Returns its seconds.
int CheckTime(const Context& c, TDateTime time) {
    Require(time.days() >= 0.0 && time.days() < 1.0, c, "result time carries a date");
    const ClockParts p = DecodeTime(time);
    Require(p.milliseconds == 0 && EncodeTime(p.hours, p.minutes, p.seconds, 0) == time, c,
            "result time is not whole seconds");
    return p.hours * 3600 + p.minutes * 60 + p.seconds;
}

void CheckRefusal(const Context& c, const PaceResult& r) {
    Require(r.status == psOverDay || r.status == psBadDistance, c, "unknown status");
    Require(r.splits.empty() && SplitLines(r).empty() && !r.lossLap && r.time == TDateTime{}, c,
            "a refusal carries a result");
}

// A real count of seconds (held as a double, as the calculation holds it) has a
// clock time when it rounds to below 24 hours: 86'399.5 already carries into
// the 24th hour. NaN has none.
bool HasClockTime(double seconds) { return seconds >= 0.0 && seconds < 86'399.5; }

// Rounded to the whole second, a real count lies within half a second of it.
bool RoundedFrom(int rounded, double exact) { return std::fabs(rounded - exact) <= 0.5; }

long long MillisecondsOfDay(TDateTime v) {
    const ClockParts p = DecodeTime(TimeOfDay(v));
    return ((p.hours * 60LL + p.minutes) * 60 + p.seconds) * 1000 + p.milliseconds;
}

void CheckForward(const PaceInput& in) {
    const Context c{"GoalFromLap", in};
    const PaceResult r = GoalFromLap(in);
    const double total = SecondsOfDay(in.lap) * in.distance / in.LapKm;
    // how a negative distance is refused is open; any other refusal must be due
    if (in.distance >= 0.0) Require((r.status == psOk) == HasClockTime(total), c, "over a day judged wrongly");
    if (r.status != psOk) {
        CheckRefusal(c, r);
        return;
    }
    Require(HasClockTime(total), c, "a goal without a clock time was accepted");
    Require(!r.lossLap, c, "forward result has a loss lap");
    const int goal = CheckTime(c, r.time);
    Require(RoundedFrom(goal, total), c, "goal is not the lap times the laps");

    // the lines advance by exactly one 5 km step each, past midnight too (the
    // step keeps the lap's milliseconds, which a picker never has), and the goal
    // line shows goal plus loss
    const std::vector<int> clocks = CheckClocks(c, r);
    const long long loss = MillisecondsOfDay(in.loss);
    const long long step = (in.LapKm == 5 ? 1 : 5) * MillisecondsOfDay(in.lap);
    for (std::size_t i = 0; i + 1 < clocks.size(); ++i) {
        const long long expected = (loss + static_cast<long long>(i + 1) * step) / 1000 % 86'400;
        Require(clocks[i] == expected, c, "split is not loss plus the steps so far", KilometreLine(r.splits[i]));
    }
    Require(clocks.back() == (loss / 1000 + goal) % 86'400, c, "goal line is not goal plus loss",
            GoalLine(r.finish));
}

void CheckReverse(const PaceInput& in) {
    const Context c{"LapFromGoal", in};
    const PaceResult r = LapFromGoal(in);
    const int goal = SecondsOfDay(in.goal);
    const double total = goal / in.distance * in.LapKm;
    // the 5 km step is held in days; over a tiny distance it may be too long for a double
    const double stepDays = (TimeOfDay(in.goal) - TimeOfDay(in.loss)).days() / in.distance * 5.0;
    const bool ok = in.distance > 0.0 && HasClockTime(total) && std::isfinite(stepDays);
    Require((r.status == psBadDistance) == !(in.distance > 0.0), c, "distance judged wrongly");
    Require((r.status == psOk) == ok, c, "over a day judged wrongly");
    if (r.status != psOk) {
        CheckRefusal(c, r);
        return;
    }
    Require(RoundedFrom(CheckTime(c, r.time), total), c, "lap is not the goal over the laps");

    // the lines run from the loss to the goal, which both lie inside one day,
    // so they never wrap; each is the real clock time cut to the second
    const std::vector<int> clocks = CheckClocks(c, r);
    const double loss = TimeOfDay(in.loss).days() * kSecondsPerDay;
    const double step = stepDays * kSecondsPerDay;
    for (std::size_t i = 0; i + 1 < clocks.size(); ++i) {
        const double exact = loss + static_cast<double>(i + 1) * step;
        Require(clocks[i] > exact - 1.001 && clocks[i] < exact + 0.001, c,
                "split is not loss plus the steps so far", KilometreLine(r.splits[i]));
    }
    Require(clocks.back() == goal, c, "goal line is not the goal", GoalLine(r.finish));

    Require(r.lossLap && std::isfinite(r.lossLap->days()), c, "no finite loss lap");
    const double lossLap = stepDays / (in.LapKm == 5 ? 1.0 : 5.0);
    Require(std::fabs(r.lossLap->days() - lossLap) <= 1e-12 * (1.0 + std::fabs(lossLap)), c,
            "loss lap is not the loss-adjusted step");
}

void CheckClockText(const PaceInput& in, TDateTime v) {
    const std::string text = ClockText(v);
    if (ClockSeconds(text) < 0) Fail({"ClockText", in}, "not a clock time", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    unsigned char bytes[kInputSize] = {};
    std::memcpy(bytes, data, size < kInputSize ? size : kInputSize);
    const unsigned char* at = bytes;
    const auto take = [&at](auto& field) {
        std::memcpy(&field, at, sizeof field);
        at += sizeof field;
    };
    PaceInput in;
    double lap = 0.0, goal = 0.0, loss = 0.0;
    take(in.distance);
    take(in.LapKm);
    take(lap);
    take(goal);
    take(loss);
    in.lap = TDateTime(lap);
    in.goal = TDateTime(goal);
    in.loss = TDateTime(loss);

    CheckForward(in);
    CheckReverse(in);
    // the split points alone, with the goal value as a step of any size, sign or kind
    CheckSplits({"SplitPoints", in}, SplitPoints(in.distance, in.loss, in.goal));
    for (TDateTime v : {in.lap, in.goal, in.loss}) CheckClockText(in, v);
    return 0;
}
