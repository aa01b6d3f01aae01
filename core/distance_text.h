// A distance and a speed as text, each written one way wherever it is shown: the pace
// band, the plan's table and summary, the cut-off lines and the messages that name the
// race's distance. A full stop whatever the locale.
#pragma once

#include <string>

namespace kelmira {

inline constexpr double kMileKm = 1.609344;

// x to exactly `decimals` decimals, its trailing zeros kept, "-" when it is not finite:
// (49.84, 1) -> "49.8", (1.06, 3) -> "1.060".
std::string FixedText(double x, int decimals);

// x rounded to at most `decimals` decimals, no trailing zeros, "-" when it is not
// finite: (2.5, 1) -> "2.5", (-2.0, 1) -> "-2", (1.609344, 4) -> "1.6093".
std::string DecimalText(double x, int decimals);

// A distance as the shortest plain decimal that reads back to the same number, never
// with an exponent (the cut-off reader takes none): 42.195 -> "42.195", 1e2 -> "100",
// 1e-5 -> "0.00001".
std::string DistanceText(double km);

// A distance in the plan's km column, rounded to at most four decimals, no trailing
// zeros: 5 -> "5", 21.0975 -> "21.0975", 1.609344 -> "1.6093".
std::string KmText(double km);

// The same distance in miles to at most two decimals: 1.609344 km -> "1", 21.0975 km -> "13.11".
std::string MileText(double km);

// A course's measured length in km, two decimals kept: 42.4812 -> "42.48", 100 -> "100.00";
// "-" when it is not a finite number.
std::string MeasuredKmText(double km);

// Whole metres, rounded to nearest (ties to even): 84.6 -> "85", 0.5 -> "0", -0.2 -> "0".
std::string MetresText(double metres);

// A speed in km/h to one decimal, the trailing zero kept: 12 -> "12.0"; "—" when it
// is not a finite number.
std::string SpeedText(double kmPerHour);

}  // namespace kelmira
