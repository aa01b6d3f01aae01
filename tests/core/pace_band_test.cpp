/*
 * Checks the texts that head a pace band: the distance without an exponent, the average speed to
 * one decimal, and the heading lines that join them with lap, goal and loss. The last test repeats
 * distance and speed under a locale with a decimal comma.
 */
#include "core/pace_band.h"

#include "tests/core/comma_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace kelmira {
namespace {

TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(s), 0);
}

TEST(PaceBand, DistanceReadsBackAsTyped) {
    const struct { double km; const char* text; } cases[] = {
        {42.195, "42.195"}, {21.0975, "21.0975"}, {10.0, "10"}, {1e2, "100"}, {0.0, "0"}, {0.1, "0.1"},
        {1e-5, "0.00001"}, {1e7, "10000000"},  // never an exponent, which the cut-off reader does not take
    };
    for (const auto& c : cases) EXPECT_EQ(DistanceText(c.km), c.text);
}

TEST(PaceBand, AverageSpeedToOneDecimal) {
    // 100 km in 23:58:20 is 360,000 / 86,300 = 4.17, shown as 4.2. A zero, negative or infinite
    // distance or a zero goal gives no value at all, whereas 1e308 km in one second overflows only
    // in the division and gives the dash.
    const struct { double km; TDateTime goal; std::optional<std::string> kmh; } cases[] = {
        {42.195, At(3, 30, 58), "12.0"},
        {10.0, At(0, 50, 0), "12.0"},
        {21.0975, At(1, 0, 0), "21.1"},
        {100.0, At(23, 58, 20), "4.2"},
        {0.0, At(1, 0, 0), std::nullopt},
        {42.195, At(0, 0, 0), std::nullopt},
        {-5.0, At(1, 0, 0), std::nullopt},
        {std::numeric_limits<double>::infinity(), At(1, 0, 0), std::nullopt},
        {1e308, At(0, 0, 1), "—"},  // a speed past any number: no figure, and no minus sign
    };
    for (const auto& c : cases) EXPECT_EQ(AverageSpeedText(c.km, c.goal), c.kmh) << c.km;
}

TEST(PaceBand, HeadingNamesRacePaceAndLoss) {
    PaceBandFacts facts{42.195, 1, At(0, 5, 0), At(3, 30, 58), At(0, 1, 30), std::nullopt};
    EXPECT_EQ(PaceBandHeading(facts),
              (std::vector<std::string>{"42.195Km LAP 00:05:00/1Km ゴール 03:30:58 ロス 00:01:30", "平均 12.0Km/h"}));
    facts.LapKm = 5;
    facts.lap = At(0, 24, 53);
    // 1,478.85 s is 24 min 38.85 s and shows as 00:24:38: the fraction is cut off, not rounded up.
    facts.lossLap = TDateTime(1478.85 / kSecondsPerDay);
    EXPECT_EQ(PaceBandHeading(facts).front(),
              "42.195Km LAP 00:24:53/5Km ゴール 03:30:58 ロス 00:01:30 ロス込LAP 00:24:38");
    facts.distance = 0.0;
    EXPECT_EQ(PaceBandHeading(facts).size(), 1u);  // no speed over no distance
}

TEST(PaceBand, FullStopUnderACommaLocale) {
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!test::SetCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    // EXPECT, not ASSERT, so that a failure still reaches the line that restores the process-wide
    // locale.
    EXPECT_EQ(DistanceText(42.195), "42.195");
    EXPECT_EQ(AverageSpeedText(42.195, At(3, 30, 58)), "12.0");
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace kelmira
