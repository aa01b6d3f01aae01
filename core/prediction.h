// Time prediction from a recent race: what the race predicts at other distances by
// two published models, as values (seconds). The text is made in core/prediction_text.h.
//
// Riegel: T2 = T1 * (D2 / D1)^k, the fatigue exponent k from 1.00 to 1.20.
// VDOT (Daniels and Gilbert): the oxygen cost of the race's speed over the fraction of
// VO2max sustainable for its duration; another distance's time is the one that gives
// the same VDOT.
#pragma once

#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace kelmira {

inline constexpr double kDefaultExponent = 1.06;
inline constexpr double kExponentMin = 1.00;
inline constexpr double kExponentMax = 1.20;
inline constexpr double kExponentStep = 0.01;  // the window's step; any k in range is taken

// What a recent race may be: its distance and its pace.
inline constexpr double kRecentKmMin = 1.5;
inline constexpr double kRecentKmMax = 100.0;
inline constexpr double kRecentPaceMin = 150.0;  // seconds per km: 2:30/km
inline constexpr double kRecentPaceMax = 900.0;  // 15:00/km

// VDOT was fitted to races of about 3.5 minutes to 4 hours: no VDOT time past the marathon.
inline constexpr double kMarathonKm = 42.195;
inline constexpr double kHalfKm = 21.0975;

// The targets of a table: 5 km, 10 km, the half, the marathon, 50 km, 100 km.
inline constexpr double kStandardTargets[] = {5.0, 10.0, kHalfKm, kMarathonKm, 50.0, 100.0};

struct RecentRace {
    double km = 0.0;
    double seconds = 0.0;
};

// Why a prediction was refused; each names the limit it crossed.
enum class PredictionFault { TooShort, TooLong, TooFast, TooSlow, BadExponent };

struct PredictionRefused {
    PredictionFault why = PredictionFault::TooShort;
    const char* message = "";  // from core/words.h
};

// One model's time at a target: whole seconds, and the pace per km in whole seconds,
// each rounded to nearest from the unrounded prediction.
struct Predicted {
    double seconds = 0.0;
    double perKm = 0.0;
    friend bool operator==(const Predicted&, const Predicted&) = default;
};

struct PredictionRow {
    double km = 0.0;
    std::optional<Predicted> riegel;
    std::optional<Predicted> vdot;  // none past the marathon, or where no time follows
};

struct PredictionTable {
    RecentRace recent;
    double exponent = kDefaultExponent;
    double vdot = 0.0;  // unrounded; VdotShown gives the one decimal shown
    std::vector<PredictionRow> rows;
};

// Whether k is a Riegel exponent taken here: 1.00 <= k <= 1.20.
bool ExponentFits(double k);

// The refusal of a recent race outside the range, or none: 1 km -> TooShort.
std::optional<PredictionRefused> CheckRecentRace(const RecentRace& recent);

// Riegel's time in seconds: 10 km in 2700 s to 21.0975 km with k 1.06 -> 2700 * 2.1098^1.06.
double RiegelSeconds(const RecentRace& recent, double targetKm, double exponent);

// The VDOT of a race: 5 km in 1200 s -> 49.807...
double Vdot(const RecentRace& recent);

// The time in seconds at which targetKm gives this VDOT; none where no time brackets it.
// 49.807 at 5 km -> 1200 s (to well under a millisecond).
std::optional<double> VdotSeconds(double vdot, double targetKm);

// VDOT to one decimal, as it is shown: 49.807 -> 49.8.
double VdotShown(double vdot);

// The table for the targets, in their order: the recent race checked, then both
// models at each target. 10 km in 45:00, k 1.06, {5} -> one row, Riegel 0:21:35.
std::variant<PredictionTable, PredictionRefused> Predict(const RecentRace& recent, std::span<const double> targets,
                                                         double exponent);

}  // namespace kelmira
