/*
 * Works out how long a runner stops at an aid station, checks a station against a race, and turns
 * stations to and from text. Reading knows no race distance, so it leaves a missing stop empty and
 * checks only for a positive km and the longest stop. StopAt fills in the default later, and
 * AidStationFits tests the place.
 */
#include "core/aid_station.h"

#include <algorithm>
#include <cmath>

#include "core/checked_number.h"
#include "core/cutoff.h"
#include "core/distance_text.h"
#include "core/text_to_float.h"

namespace kelmira {

namespace {

constexpr double kMarathonKm = 42.195;
constexpr double kStopPerKmS = 2.4;
constexpr double kMostDefaultStopS = 600.0;

TDateTime Seconds(double s) { return TDateTime(s / kSecondsPerDay); }

// "M:SS" or "H:MM:SS" in seconds: one or two digits before each colon but the first
// field's, exactly two after; minutes and seconds below 60.
std::optional<double> StopSeconds(std::string_view text) {
    double total = 0.0;
    std::size_t fields = 0;
    while (true) {
        const std::size_t colon = text.find(':');
        const std::string_view field = text.substr(0, colon);
        // A trailing colon, as in "5:", leaves an empty last field and fails here.
        if (field.empty() || field.size() > 2) return std::nullopt;
        if (fields > 0 && field.size() != 2) return std::nullopt;
        double value = 0.0;
        for (const char c : field) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10.0 + (c - '0');
        }
        if (fields > 0 && value >= 60.0) return std::nullopt;
        // Each new field moves the earlier ones up by sixty: "1:02:03" runs 1, 62, 3723.
        total = total * 60.0 + value;
        ++fields;
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    if (fields < 2 || fields > 3) return std::nullopt;
    return total;
}

}  // namespace

TDateTime DefaultAidStop(double distanceKm) {
    // Negated so that a NaN distance also gives no stop. The cap below is reached at 250 km.
    if (!(distanceKm > kMarathonKm)) return TDateTime();
    // whole seconds: round to nearest (386.2 -> 386)
    const double stop = std::min(kStopPerKmS * distanceKm, kMostDefaultStopS);
    return Seconds(static_cast<double>(SaturatedInt64(std::round(stop))));
}

TDateTime StopAt(const AidStation& station, double distanceKm) {
    // A stop of 0:00 is still the station's own and keeps the default out.
    return station.stop ? *station.stop : DefaultAidStop(distanceKm);
}

bool AidStationFits(const AidStation& station, double distance) {
    // A station within kSamePlaceKm of the finish is refused, and so is a NaN km or distance.
    if (!(station.km >= kCutoffMinKm && station.km < distance - kSamePlaceKm)) return false;
    if (!station.stop) return true;
    const double s = station.stop->days() * kSecondsPerDay;
    return s >= 0.0 && s <= kMaxAidStopS;
}

std::optional<AidStation> ReadAidStation(std::string_view text) {
    const std::size_t equals = text.find('=');
    const std::optional<double> km = TextToFloat(text.substr(0, equals));
    if (!km || !std::isfinite(*km) || !(*km > 0.0)) return std::nullopt;
    AidStation station{*km, std::nullopt};
    if (equals != std::string_view::npos) {
        const std::optional<double> stop = StopSeconds(text.substr(equals + 1));
        if (!stop || *stop > kMaxAidStopS) return std::nullopt;
        station.stop = Seconds(*stop);
    }
    return station;
}

std::string AidStationText(const AidStation& station) {
    std::string text = DistanceText(station.km);
    if (station.stop) {
        // appended in two, not "=" + text: GCC 12 warns falsely (-Wrestrict) on the sum
        text += '=';
        // Five minutes comes out as 00:05:00, three two-digit fields that StopSeconds accepts.
        text += ClockText(*station.stop);
    }
    return text;
}

}  // namespace kelmira
