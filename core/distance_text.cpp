#include "core/distance_text.h"

#include <charconv>
#include <cmath>

#include "core/clock_time.h"
#include "core/words.h"

namespace kelmira {

std::string FixedText(double x, int decimals) {
    if (!std::isfinite(x)) return "-";
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals);
    if (error != std::errc{}) return "-";
    return std::string(text, end);
}

std::string DecimalText(double x, int decimals) {
    std::string out = FixedText(x, decimals);
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    if (out == "-0") out = "0";
    return out;
}

std::string DistanceText(double km) {
    char text[400];  // the longest fixed text of a double is 327 bytes (4.9e-324)
    const auto [end, error] = std::to_chars(text, text + sizeof text, km, std::chars_format::fixed);
    if (error != std::errc{}) return "-";
    return std::string(text, end);
}

std::string KmText(double km) { return DecimalText(km, 4); }

std::string MileText(double km) { return DecimalText(km / kMileKm, 2); }

std::string MeasuredKmText(double km) { return FixedText(km, 2); }

std::string MetresText(double metres) {
    // round to nearest whole metre, ties to even (0.5 -> 0, 1.5 -> 2)
    return DecimalText(RoundHalfEven(metres), 0);
}

std::string SpeedText(double kmPerHour) {
    // a speed past any number (a race of 1e308 km) is no figure, as a span past any is not
    return std::isfinite(kmPerHour) ? FixedText(kmPerHour, 1) : words::kNoValue;
}

}  // namespace kelmira
