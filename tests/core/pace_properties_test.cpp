// Properties that must hold for every input, checked over many generated inputs.
// Each test draws from its own fixed seed, so a failure reproduces; the failing
// input is printed.
#include "tests/core/number_grammar.h"
#include "core/pace_calculator.h"
#include "core/text_to_float.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kelmira {
namespace {

constexpr int kDay = 86'400;

TDateTime Clock(int seconds) {
    return EncodeTime(static_cast<std::uint16_t>(seconds / 3600), static_cast<std::uint16_t>(seconds / 60 % 60),
                      static_cast<std::uint16_t>(seconds % 60), 0);
}

// The clocks of a result as they show, in seconds of the day: each 5 km point, then the finish.
std::vector<int> ShownClocks(const PaceResult& r) {
    std::vector<int> clocks;
    for (const Split& split : r.splits) clocks.push_back(SecondsOfDay(split.clock));
    clocks.push_back(SecondsOfDay(r.finish));
    return clocks;
}

class Draw {
public:
    explicit Draw(std::uint64_t seed) : rng_(seed) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    std::uint16_t LapKm() { return Int(0, 1) ? 1 : 5; }
    // a distance as the box holds it: kilometres with up to four decimals
    double Typed(double lo, double hi) { return std::round(Real(lo, hi) * 1e4) / 1e4; }

private:
    std::mt19937_64 rng_;
};

std::string Describe(const PaceInput& in) {
    char text[160];
    std::snprintf(text, sizeof text, "distance %.17g LapKm %u lap %d goal %d loss %d", in.distance,
                  unsigned{in.LapKm}, SecondsOfDay(in.lap), SecondsOfDay(in.goal), SecondsOfDay(in.loss));
    return text;
}

// Forward, then reverse with the goal found, must give the lap back when the
// goal's rounding (at most half a second) shrinks as it is spread back over the
// laps: so whenever the distance is longer than one lap, ties included, and
// trivially when the goal needed no rounding. Over one lap or less a rounded
// goal can move the lap: 3 s per km over 0.5 km is 1.5 s, shown as 2 s, which
// gives 4 s per km back.
TEST(PaceProperties, ReverseOfForwardGivesTheLapBack) {
    Draw draw(20'240'501);
    int checked = 0;
    for (int i = 0; i < 20'000; ++i) {
        PaceInput in;
        in.LapKm = draw.LapKm();
        int lap = 0;
        switch (draw.Int(0, 3)) {
            case 0:  // over one lap or less, aiming at a whole goal, which the filter below checks
                lap = draw.Int(1, kDay - 1);
                in.distance = static_cast<double>(in.LapKm) * draw.Int(1, lap) / lap;
                break;
            case 1:  // the shortest distance longer than one lap
                in.distance = std::nextafter(static_cast<double>(in.LapKm), 1e9);
                break;
            default:
                in.distance = in.LapKm + draw.Typed(0.0001, 250.0);
        }
        if (lap == 0) lap = draw.Int(0, static_cast<int>(std::min(86'399.0, 86'399.0 * in.LapKm / in.distance)));
        in.lap = Clock(lap);

        const double goalSeconds = lap * in.distance / in.LapKm;
        if (in.distance <= in.LapKm && goalSeconds != std::floor(goalSeconds)) continue;
        const PaceResult forward = GoalFromLap(in);
        ASSERT_EQ(forward.status, psOk) << Describe(in);
        in.goal = forward.time;
        const PaceResult reverse = LapFromGoal(in);
        ASSERT_EQ(reverse.status, psOk) << Describe(in);
        ASSERT_EQ(SecondsOfDay(reverse.time), lap) << Describe(in);
        ++checked;
    }
    EXPECT_GT(checked, 16'000);  // the filter must not leave the property nearly vacuous
}

// Both directions: the lines stand at 5, 10, 15 ... km, all strictly below the
// distance, none missing, never more than the bound, and the goal line last.
TEST(PaceProperties, LinesStandAtEveryMultipleOf5BelowTheDistance) {
    Draw draw(7'770'001);
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> distances = {0.0, 5e-324, 4.9999, 1e6, 1e300, inf};
    // multiples of 5 and their neighbours, in the races and around the bound
    std::vector<double> multiples = {9'990.0, 9'995.0, 10'000.0, 10'005.0, 10'010.0};
    for (int i = 0; i < 200; ++i) multiples.push_back(5.0 * draw.Int(1, 60));
    for (const double m : multiples) {
        distances.insert(distances.end(), {m, std::nextafter(m, 0.0), std::nextafter(m, inf)});
    }
    for (int i = 0; i < 200; ++i) distances.push_back(draw.Typed(0.0, 300.0));
    int results = 0;
    for (const double distance : distances) {
        // a zero lap and a midnight goal keep every distance inside a day
        const PaceInput in{distance, draw.LapKm(), Clock(0), Clock(0), Clock(draw.Int(0, kDay - 1))};
        for (const PaceResult& r : {GoalFromLap(in), LapFromGoal(in)}) {
            if (r.status != psOk) continue;  // zero, or an extreme distance that leaves the clock
            ++results;
            ASSERT_LE(r.splits.size(), kMaxSplitLines) << Describe(in);
            const std::size_t splits = r.splits.size();
            for (std::size_t k = 0; k < splits; ++k) {
                const int km = r.splits[k].km;
                ASSERT_EQ(km, static_cast<int>(5 * (k + 1))) << Describe(in) << ": " << KilometreLine(r.splits[k]);
                ASSERT_LT(km, distance) << Describe(in);
            }
            ASSERT_TRUE(splits == kMaxSplitLines || 5.0 * static_cast<double>(splits + 1) >= distance)
                << Describe(in) << ": stops after " << splits << " lines";
        }
    }
    EXPECT_GT(results, static_cast<int>(2 * distances.size()) - 5);
}

// With a non-negative step the clocks run forward from the start signal: read
// as running seconds (a clock before the loss has passed midnight: the whole run
// is shorter than a day), no split comes before the previous one or after the
// goal. The reverse run goes from the loss straight to the goal, both inside the
// day, so its clocks need no unwrapping, and run backwards when the loss is longer.
TEST(PaceProperties, SplitClocksNeverRunBackwards) {
    Draw draw(31'415'926);
    for (int i = 0; i < 3'000; ++i) {
        PaceInput in;
        in.LapKm = draw.LapKm();
        in.distance = draw.Typed(0.0, 250.0);
        const int loss = draw.Int(0, kDay - 1);
        in.loss = Clock(loss);
        in.lap = Clock(draw.Int(0, static_cast<int>(std::min(86'399.0, 86'399.0 * in.LapKm / in.distance))));
        in.goal = Clock(draw.Int(0, kDay - 1));

        const PaceResult forward = GoalFromLap(in);
        ASSERT_EQ(forward.status, psOk) << Describe(in);
        const auto running = [loss](int clock) { return clock >= loss ? clock : clock + kDay; };
        int previous = loss;
        for (const int clock : ShownClocks(forward)) {
            const int now = running(clock);
            ASSERT_GE(now, previous) << Describe(in) << ": " << clock;
            previous = now;
        }
        ASSERT_EQ(previous, loss + SecondsOfDay(forward.time)) << Describe(in) << ": goal line";

        const PaceResult reverse = LapFromGoal(in);
        if (reverse.status != psOk) continue;  // zero distance, or a lap of a day or more
        const int goal = SecondsOfDay(in.goal);
        const int sign = goal >= loss ? 1 : -1;
        previous = loss;
        for (const int now : ShownClocks(reverse)) {
            ASSERT_GE(sign * (now - previous), 0) << Describe(in) << ": " << now;
            ASSERT_LE(sign * (now - goal), 0) << Describe(in) << ": " << now;
            previous = now;
        }
    }
}

// Numbers and near-numbers: pieces of the grammar in random order, with a
// random foreign character now and then.
std::string NearNumber(Draw& draw) {
    static const std::string_view kPieces[] = {" ", "\t", "+", "-", ".", "e", "E", "0", "1", "5", "9",
                                               "42", "195", "308", "324", "000000", "99999999999999999999"};
    static const std::string_view kForeign[] = {",", "x", "\n", "\v", "a", "_", {"\0", 1}, "１", "inf", "0x"};
    // one draw per statement, so that the sequence is the same whatever the compiler
    const auto pick = [&draw](const auto& list) { return std::string(list[draw.Int(0, std::size(list) - 1)]); };
    const auto maybe = [&draw](const char* piece) { return std::string(draw.Int(0, 1) ? piece : ""); };
    const auto digits = [&draw] {
        const std::string all = std::to_string(draw.Int(0, 999'999));
        return all.substr(0, draw.Int(0, 6));
    };
    std::string text;
    if (draw.Int(0, 1)) {
        // [blanks][sign]digits[.digits][e[sign]digits][blanks], any part possibly empty
        text = std::string(draw.Int(0, 2), ' ');
        text += maybe(draw.Int(0, 1) ? "-" : "+");
        text += digits();
        text += maybe(".");
        text += digits();
        if (draw.Int(0, 1)) {
            text += draw.Int(0, 1) ? "e" : "E";
            text += maybe("-");
            text += std::to_string(draw.Int(0, 400));
        }
        text += std::string(draw.Int(0, 2), '\t');
    } else {
        for (int n = draw.Int(0, 8); n > 0; --n) text += pick(kPieces);
    }
    if (draw.Int(0, 5) == 0) {
        const std::size_t at = draw.Int(0, static_cast<int>(text.size()));
        text.insert(at, pick(kForeign));
    }
    return text;
}

// The converter accepts exactly what the grammar describes, reads every number
// in range to the correctly rounded double (the C library's strtod in the "C"
// locale; a value too small for a double rounds to zero there too), and refuses
// only those too large.
TEST(TextToFloatProperties, AcceptsExactlyTheGrammarWithCorrectRounding) {
    Draw draw(1'618'033);
    int accepted = 0, refused = 0;
    for (int i = 0; i < 6'000; ++i) {
        const std::string text = NearNumber(draw);
        const std::optional<double> got = TextToFloat(text);
        const bool grammatical = test::MatchesNumberGrammar(text);
        if (!grammatical) {
            ASSERT_FALSE(got.has_value()) << '"' << text << "\" is outside the grammar";
            ++refused;
            continue;
        }
        const double expected = std::strtod(text.c_str(), nullptr);
        if (std::isinf(expected)) {
            ASSERT_FALSE(got.has_value()) << '"' << text << "\" is beyond a double";
            continue;
        }
        ASSERT_TRUE(got.has_value()) << '"' << text << '"';
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(expected))
            << '"' << text << "\" gave " << *got << ", not " << expected;
        ++accepted;
    }
    // both sides of the grammar must be well represented
    EXPECT_GT(accepted, 1'500);
    EXPECT_GT(refused, 1'500);
}

}  // namespace
}  // namespace kelmira
