// Time prediction: both models against published and hand-computed figures, the round
// trip to the recent race's own distance, the range of a recent race, the pace
// property, and the texts of the table.
#include "core/prediction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "core/prediction_text.h"

namespace kelmira {
namespace {

double Hms(int h, int m, int s) { return h * 3600.0 + m * 60.0 + s; }

PredictionTable Table(RecentRace recent, std::span<const double> targets, double k = kDefaultExponent) {
    auto answer = Predict(recent, targets, k);
    if (const auto* refused = std::get_if<PredictionRefused>(&answer)) {
        ADD_FAILURE() << refused->message;
        return {};
    }
    return std::get<PredictionTable>(answer);
}

// ---- the formulas ----

TEST(Riegel, IsTheFormulaExactly) {
    const struct { RecentRace recent; double km, k, seconds; } cases[] = {
        {{10.0, 2400.0}, 20.0, 1.06, 2400.0 * std::pow(2.0, 1.06)},
        {{10.0, 2400.0}, 20.0, 1.00, 4800.0},                    // k = 1: the same pace
        {{5.0, 1200.0}, 42.195, 1.20, 1200.0 * std::pow(8.439, 1.2)},
        {{42.195, 10800.0}, 10.0, 1.06, 10800.0 * std::pow(10.0 / 42.195, 1.06)},  // a shorter target
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RiegelSeconds(c.recent, c.km, c.k), c.seconds) << c.km;
}

// Daniels and Gilbert's published figures, to the one decimal shown.
TEST(Vdot, MatchesPublishedFigures) {
    const struct { RecentRace recent; double shown; const char* text; } cases[] = {
        {{5.0, Hms(0, 20, 0)}, 49.8, "49.8"},
        {{kMarathonKm, Hms(3, 0, 0)}, 53.5, "53.5"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(VdotShown(Vdot(c.recent)), c.shown) << c.text;
        EXPECT_EQ(VdotText(Vdot(c.recent)), c.text);
    }
}

// The unrounded VDOT, and the unrounded VDOT times to the other standard distances, for
// races of Daniels and Gilbert's tables (shown there as VDOT 49.8, 45.3, 51.0 and 53.5),
// against the published formulas evaluated on their own: python3, in doubles, the time
// bisected to the last bit. They agree to a millionth. The figures shown, to a tenth and
// to the second, pass a constant off in its fifth digit (0.1894 for 0.1894393); it moves
// these by 5e-6 (a 3:00:00 marathon's VDOT) to 3e-5 (the 5 km's).
TEST(Vdot, UnroundedMatchesTheFormulas) {
    struct Target {
        double km, seconds;
    };
    const struct { RecentRace recent; double vdot; Target times[3]; } cases[] = {
        {{5.0, Hms(0, 20, 0)}, 49.806233428066335,
         {{10.0, 2487.854393730764}, {kHalfKm, 5509.675691334958}, {kMarathonKm, 11477.187540885447}}},
        {{10.0, Hms(0, 45, 0)}, 45.26300308121324,
         {{5.0, 1302.0938298129226}, {kHalfKm, 5984.09396819765}, {kMarathonKm, 12435.10425294397}}},
        {{kHalfKm, Hms(1, 30, 0)}, 50.97690626805135,
         {{5.0, 1176.378201820959}, {10.0, 2438.895824184572}, {kMarathonKm, 11254.780673811949}}},
        {{kMarathonKm, Hms(3, 0, 0)}, 53.52826876260377,
         {{5.0, 1128.1645874356345}, {10.0, 2339.127708096642}, {kHalfKm, 5176.321271027141}}},
    };
    constexpr double kRelative = 1e-6;
    for (const auto& c : cases) {
        const double vdot = Vdot(c.recent);
        EXPECT_NEAR(vdot, c.vdot, c.vdot * kRelative) << c.recent.km << " km";
        for (const Target& to : c.times) {
            const std::optional<double> seconds = VdotSeconds(vdot, to.km);
            ASSERT_TRUE(seconds.has_value()) << c.recent.km << " km to " << to.km;
            EXPECT_NEAR(*seconds, to.seconds, to.seconds * kRelative) << c.recent.km << " km to " << to.km;
        }
    }
}

// 10 km in 45:00, recomputed by hand from the formulas as docs/prediction.md states them.
TEST(Predict, TenKmInFortyFiveMinutes) {
    const auto table = Table({10.0, Hms(0, 45, 0)}, kStandardTargets);
    EXPECT_EQ(VdotText(table.vdot), "45.3");
    const struct { const char *name, *riegel, *riegelPace, *vdot, *vdotPace; } rows[] = {
        {"5 km", "0:21:35", "4:19", "0:21:42", "4:20"},   {"10 km", "0:45:00", "4:30", "0:45:00", "4:30"},
        {"ハーフ", "1:39:17", "4:42", "1:39:44", "4:44"}, {"フル", "3:27:01", "4:54", "3:27:15", "4:55"},
        {"50 km", "4:07:49", "4:57", "—", "—"},           {"100 km", "8:36:40", "5:10", "—", "—"},
    };
    ASSERT_EQ(table.rows.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        EXPECT_EQ(PredictionCells(table.rows[i]),
                  (std::vector<std::string>{r.name, r.riegel, r.riegelPace, r.vdot, r.vdotPace}));
    }
}

TEST(Vdot, GivesNoTimePastTheMarathon) {
    const double targets[] = {kMarathonKm, 42.2, 50.0};
    const auto table = Table({10.0, Hms(0, 45, 0)}, targets);
    EXPECT_TRUE(table.rows[0].vdot.has_value());
    for (std::size_t i = 1; i < table.rows.size(); ++i) {
        EXPECT_FALSE(table.rows[i].vdot.has_value()) << table.rows[i].km;
        EXPECT_TRUE(table.rows[i].riegel.has_value()) << table.rows[i].km;  // Riegel for every target
    }
}

// ---- the round trip ----

// Back at its own distance a race predicts its own time, to the second, by both models:
// over the range of distances and paces, and with every k.
TEST(Predict, OwnDistanceGivesOwnTime) {
    const RecentRace races[] = {
        {1.5, Hms(0, 3, 45)},  {1.5, Hms(0, 22, 30)}, {5.0, Hms(0, 20, 0)},  {10.0, Hms(0, 45, 0)},
        {10.0, Hms(1, 30, 0)}, {kHalfKm, Hms(1, 31, 7)}, {kMarathonKm, Hms(3, 0, 0)}, {kMarathonKm, Hms(2, 5, 0)},
        {kMarathonKm, Hms(6, 59, 59)},
    };
    for (const RecentRace& race : races) {
        for (const double k : {1.00, 1.06, 1.2}) {
            const double own[] = {race.km};
            const PredictionRow row = Table(race, own, k).rows.at(0);
            ASSERT_TRUE(row.riegel && row.vdot) << race.km << " " << race.seconds;
            EXPECT_EQ(row.riegel->seconds, race.seconds) << race.km << " k " << k;
            EXPECT_EQ(row.vdot->seconds, race.seconds) << race.km << " " << race.seconds;
        }
    }
}

TEST(Vdot, RootLiesWellUnderAMillisecondFromTheRace) {
    for (const RecentRace race : {RecentRace{5.0, 1200.0}, RecentRace{kMarathonKm, 10'800.0}, RecentRace{1.5, 1350.0}}) {
        const auto seconds = VdotSeconds(Vdot(race), race.km);
        ASSERT_TRUE(seconds.has_value());
        EXPECT_NEAR(*seconds, race.seconds, 1e-4) << race.km;
    }
}

// ---- the range ----

TEST(Predict, RefusesARecentRaceOutsideTheRange) {
    const struct { RecentRace recent; double k; PredictionFault why; const char* limit; } cases[] = {
        {{1.49, 600.0}, 1.06, PredictionFault::TooShort, "1.5 km"},
        {{100.01, 30'000.0}, 1.06, PredictionFault::TooLong, "100 km"},
        {{10.0, 1499.0}, 1.06, PredictionFault::TooFast, "2:30/km"},
        {{10.0, 9001.0}, 1.06, PredictionFault::TooSlow, "15:00/km"},
        {{10.0, 0.0}, 1.06, PredictionFault::TooFast, "2:30/km"},
        {{std::nan(""), 2700.0}, 1.06, PredictionFault::TooShort, "1.5 km"},
        {{10.0, std::nan("")}, 1.06, PredictionFault::TooFast, "2:30/km"},
        {{-10.0, -2700.0}, 1.06, PredictionFault::TooShort, "1.5 km"},
        {{10.0, 2700.0}, 0.99, PredictionFault::BadExponent, "1.00"},
        {{10.0, 2700.0}, 1.21, PredictionFault::BadExponent, "1.20"},
        {{10.0, 2700.0}, std::nan(""), PredictionFault::BadExponent, "1.20"},
    };
    for (const auto& c : cases) {
        const auto answer = Predict(c.recent, kStandardTargets, c.k);
        const auto* refused = std::get_if<PredictionRefused>(&answer);
        ASSERT_NE(refused, nullptr) << c.recent.km << " " << c.recent.seconds << " k " << c.k;
        EXPECT_EQ(refused->why, c.why) << c.limit;
        EXPECT_NE(std::string(refused->message).find(c.limit), std::string::npos) << refused->message;
    }
}

TEST(Predict, TakesTheLimitsThemselves) {
    const struct { RecentRace recent; double k; } cases[] = {
        {{1.5, 1.5 * 150.0}, 1.00}, {{1.5, 1.5 * 900.0}, 1.20}, {{100.0, 100.0 * 150.0}, 1.035},
        {{100.0, 100.0 * 900.0}, 1.06},
    };
    for (const auto& c : cases) {
        const auto answer = Predict(c.recent, kStandardTargets, c.k);
        EXPECT_TRUE(std::holds_alternative<PredictionTable>(answer)) << c.recent.km << " " << c.recent.seconds;
    }
}

// Whatever a target is, nothing breaks: a target of no length or none at all has no
// time, one so far that no time follows has none either.
TEST(Predict, OddTargetsGiveNoTime) {
    const double targets[] = {0.0, -5.0, std::nan(""), HUGE_VAL, 1e300};
    for (const PredictionRow& row : Table({10.0, Hms(0, 45, 0)}, targets).rows) {
        EXPECT_FALSE(row.riegel.has_value()) << row.km;
        EXPECT_FALSE(row.vdot.has_value()) << row.km;
    }
    const double tiny[] = {0.001};
    EXPECT_TRUE(Table({10.0, Hms(0, 45, 0)}, tiny).rows.at(0).riegel.has_value());
}

// ---- the property ----

// A longer target never predicts a faster pace, by either model, for any race in the
// range and any k.
TEST(Predict, LongerTargetNeverFaster) {
    std::vector<double> targets;
    for (double km = 1.0; km <= 120.0; km *= 1.07) targets.push_back(km);
    for (const double km : {1.5, 5.0, 21.0975, 42.195, 100.0}) {
        for (const double pace : {150.0, 240.0, 420.0, 900.0}) {
            for (const double k : {1.00, 1.06, 1.20}) {
                const auto table = Table({km, km * pace}, targets, k);
                for (std::size_t i = 1; i < table.rows.size(); ++i) {
                    const PredictionRow &shorter = table.rows[i - 1], &longer = table.rows[i];
                    const auto context = ::testing::Message() << km << " km at " << pace << " s/km, k " << k
                                                              << ", " << shorter.km << " -> " << longer.km;
                    EXPECT_GE(longer.riegel->perKm, shorter.riegel->perKm) << context;
                    EXPECT_GE(longer.riegel->seconds, shorter.riegel->seconds) << context;
                    if (!longer.vdot) continue;
                    ASSERT_TRUE(shorter.vdot.has_value()) << context;
                    EXPECT_GE(longer.vdot->perKm, shorter.vdot->perKm) << context;
                }
            }
        }
    }
}

// ---- the texts ----

TEST(PredictionTexts, TimesPacesAndNames) {
    EXPECT_EQ(PredictionTimeText(2700.0), "0:45:00");
    EXPECT_EQ(PredictionTimeText(93'784.0), "26:03:04");
    EXPECT_EQ(PredictionTimeText(-1.0), "—");
    EXPECT_EQ(PredictionTimeText(std::nan("")), "—");
    EXPECT_EQ(PredictionTimeText(std::optional<Predicted>{}), "—");
    EXPECT_EQ(PredictionPaceText(270.0), "4:30");
    EXPECT_EQ(PredictionPaceText(3720.0), "62:00");
    EXPECT_EQ(PredictionPaceText(HUGE_VAL), "—");
    EXPECT_EQ(TargetName(5.0), "5 km");
    EXPECT_EQ(TargetName(21.0975), "ハーフ");
    EXPECT_EQ(TargetName(42.195), "フル");
    EXPECT_EQ(TargetName(12.5), "12.5 km");
    EXPECT_EQ(ExponentText(1.06), "1.06");
    EXPECT_EQ(ExponentText(1.035), "1.035");
    EXPECT_EQ(ExponentText(1.2), "1.20");
}

TEST(PredictionTexts, TsvHasAHeadingRow) {
    const double targets[] = {5.0, 50.0};
    EXPECT_EQ(PredictionTsv(Table({10.0, Hms(0, 45, 0)}, targets)),
              "距離\tRiegel タイム\tRiegel ペース\tVDOT タイム\tVDOT ペース\n"
              "5 km\t0:21:35\t4:19\t0:21:42\t4:20\n"
              "50 km\t4:07:49\t4:57\t—\t—\n");
}

TEST(PredictionTexts, TerminalTextNotesOnlyPastTheMarathon) {
    const double upToFull[] = {5.0, kMarathonKm};
    const double past[] = {5.0, 100.0};
    const std::string note = "フルを超えると";
    const std::string shorter = PredictionText(Table({10.0, Hms(0, 45, 0)}, upToFull));
    EXPECT_EQ(shorter.rfind("直近のレース 10 km 0:45:00 (4:30/km)  VDOT 45.3  Riegel k 1.06\n", 0), 0u) << shorter;
    EXPECT_EQ(shorter.find(note), std::string::npos);
    EXPECT_NE(PredictionText(Table({10.0, Hms(0, 45, 0)}, past)).find(note), std::string::npos);
}

}  // namespace
}  // namespace kelmira
