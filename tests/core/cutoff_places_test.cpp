// Many cut-offs put in place at once: the same list and the same replacements as putting
// each in turn, on lists crowded with places a hair apart, the half-way point and the
// finish, with a distance known and not.
#include "core/cutoff_places.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace kelmira {
namespace {

// A cut-off at one of a few places, some a fraction of kSamePlaceKm apart, at one of a
// few times, so that places and closing times repeat often.
Cutoff AnyCutoff(std::mt19937& random) {
    static const double kms[] = {5.0, 5.0 + 0.4e-6, 5.0 + 0.9e-6, 5.0 + 1.4e-6, 21.0975, 42.195, 42.195 - 0.5e-6,
                                 0.01, 1e300, std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
    const auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    Cutoff cutoff;
    const std::size_t kind = pick(6);
    cutoff.place = kind == 0 ? CutoffPlace::Half : kind == 1 ? CutoffPlace::Finish : CutoffPlace::Km;
    if (cutoff.place == CutoffPlace::Km) cutoff.km = kms[pick(std::size(kms))];
    cutoff.closes = EncodeTime(static_cast<std::uint16_t>(8 + pick(3)), 0, 0, 0);
    cutoff.day = pick(4) == 0 ? 1 : 0;
    return cutoff;
}

TEST(PutCutoffs, PutsThemAsPuttingEachInTurn) {
    std::mt19937 random(20270102);
    const std::optional<double> distances[] = {42.195, std::nullopt, 10.0};
    for (int round = 0; round < 2'000; ++round) {
        const std::optional<double> distance = distances[round % 3];
        std::vector<Cutoff> list;
        std::vector<Cutoff> added;
        for (int i = round % 7; i > 0; --i) list.push_back(AnyCutoff(random));  // not one a place
        for (int i = round % 23; i > 0; --i) added.push_back(AnyCutoff(random));

        std::vector<Cutoff> inTurn = list;
        std::vector<CutoffReplaced> replacedInTurn;
        for (const Cutoff& c : added) {
            if (const std::optional<Cutoff> old = PutCutoff(inTurn, c, distance)) replacedInTurn.push_back({*old, c});
        }
        const std::vector<CutoffReplaced> replaced = PutCutoffs(list, added, distance);
        ASSERT_EQ(list.size(), inTurn.size()) << "round " << round;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // NaN km: compare what is a number
            EXPECT_EQ(CutoffText(list[i]), CutoffText(inTurn[i])) << "round " << round << ", cut-off " << i;
        }
        ASSERT_EQ(replaced.size(), replacedInTurn.size()) << "round " << round;
    }
}

}  // namespace
}  // namespace kelmira
