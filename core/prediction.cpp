#include "core/prediction.h"

#include <cmath>

#include "core/clock_time.h"
#include "core/words.h"

namespace kelmira {

namespace {

// Past this a prediction is no time at all: about 31 years, far inside what the texts count exactly.
constexpr double kLongestSeconds = 1e9;
// A little past the marathon's length, so that 42.195 typed any way counts as the marathon.
constexpr double kVdotLastKm = kMarathonKm + 1e-9;
// The root is found to this width in minutes: 60 microseconds.
constexpr double kRootWidth = 1e-6;
constexpr int kMostHalvings = 200;  // never reached: the width takes about 30

// Oxygen cost in ml/kg/min of running at v metres per minute.
double OxygenCost(double v) { return -4.60 + 0.182258 * v + 0.000104 * v * v; }

// The fraction of VO2max that can be held for t minutes.
double SustainedFraction(double t) {
    return 0.8 + 0.1894393 * std::exp(-0.012778 * t) + 0.2989558 * std::exp(-0.1932605 * t);
}

// The VDOT of metres run in t minutes.
double VdotOf(double metres, double minutes) { return OxygenCost(metres / minutes) / SustainedFraction(minutes); }

std::optional<Predicted> Shown(double seconds, double km) {
    if (!(seconds > 0.0 && seconds < kLongestSeconds)) return std::nullopt;
    // round to nearest, ties to even (2599.5 -> 2600); the pace from the unrounded time
    return Predicted{RoundHalfEven(seconds), RoundHalfEven(seconds / km)};
}

}  // namespace

bool ExponentFits(double k) { return k >= kExponentMin - 1e-12 && k <= kExponentMax + 1e-12; }

std::optional<PredictionRefused> CheckRecentRace(const RecentRace& recent) {
    // each test is written so that NaN fails it
    if (!(recent.km >= kRecentKmMin)) return PredictionRefused{PredictionFault::TooShort, words::kRecentTooShort};
    if (!(recent.km <= kRecentKmMax)) return PredictionRefused{PredictionFault::TooLong, words::kRecentTooLong};
    const double pace = recent.seconds / recent.km;
    if (!(pace >= kRecentPaceMin)) return PredictionRefused{PredictionFault::TooFast, words::kRecentTooFast};
    if (!(pace <= kRecentPaceMax)) return PredictionRefused{PredictionFault::TooSlow, words::kRecentTooSlow};
    return std::nullopt;
}

double RiegelSeconds(const RecentRace& recent, double targetKm, double exponent) {
    return recent.seconds * std::pow(targetKm / recent.km, exponent);
}

double Vdot(const RecentRace& recent) { return VdotOf(recent.km * 1000.0, recent.seconds / 60.0); }

std::optional<double> VdotSeconds(double vdot, double targetKm) {
    const double metres = targetKm * 1000.0;
    if (!(metres > 0.0 && std::isfinite(metres) && std::isfinite(vdot))) return std::nullopt;
    // Bracket the time from the pace range: VDOT falls as t grows, so the root lies
    // between a time too fast for this VDOT and one too slow for it.
    double fast = metres / 2000.0;  // 30 s/km
    double slow = metres / 20.0;    // 50 min/km
    for (int widen = 0; widen < 8 && !(VdotOf(metres, fast) > vdot); ++widen) fast /= 4.0;
    for (int widen = 0; widen < 8 && !(VdotOf(metres, slow) < vdot); ++widen) slow *= 4.0;
    if (!(VdotOf(metres, fast) > vdot && VdotOf(metres, slow) < vdot)) return std::nullopt;
    // bisection: robust whatever the shape between the ends
    for (int halving = 0; halving < kMostHalvings && slow - fast > kRootWidth; ++halving) {
        const double middle = 0.5 * (fast + slow);
        (VdotOf(metres, middle) > vdot ? fast : slow) = middle;
    }
    return 30.0 * (fast + slow);  // the middle, in seconds
}

double VdotShown(double vdot) {
    // round to nearest at one decimal, ties to even (49.85 -> 49.8)
    return RoundHalfEven(vdot * 10.0) / 10.0;
}

std::variant<PredictionTable, PredictionRefused> Predict(const RecentRace& recent, std::span<const double> targets,
                                                         double exponent) {
    if (!ExponentFits(exponent)) return PredictionRefused{PredictionFault::BadExponent, words::kBadExponent};
    if (auto refused = CheckRecentRace(recent)) return *refused;
    PredictionTable table{recent, exponent, Vdot(recent), {}};
    table.rows.reserve(targets.size());
    for (const double km : targets) {
        PredictionRow row{km, std::nullopt, std::nullopt};
        if (km > 0.0) {
            row.riegel = Shown(RiegelSeconds(recent, km, exponent), km);
            if (km <= kVdotLastKm) {
                if (const auto seconds = VdotSeconds(table.vdot, km)) row.vdot = Shown(*seconds, km);
            }
        }
        table.rows.push_back(row);
    }
    return table;
}

}  // namespace kelmira
