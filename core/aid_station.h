// An aid station (エイド): a place in the race where the runner stops, and for how long.
// A cut-off counts as one too. Under 実績型 the plan stops there: the row shows the
// arrival, which a cut-off is judged on, and the departure after the stop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/clock_time.h"

namespace kelmira {

struct AidStation {
    double km = 0.0;                // from the start line
    std::optional<TDateTime> stop;  // whole seconds; none: DefaultAidStop of the race
    friend bool operator==(const AidStation&, const AidStation&) = default;
};

// No stop is longer than this.
inline constexpr double kMaxAidStopS = 3 * 3600.0;

// The stop at an aid station, unless the runner gives one: none at a marathon or less,
// then 2.4 s a km of the race (4:00 at 100 km, 6:26 at 100 miles), at most 10 minutes.
// A chosen rule: the results the pacing model was fitted on give arrival times only.
TDateTime DefaultAidStop(double distanceKm);

// The stop an aid station makes in a race of this distance: its own, else the default.
TDateTime StopAt(const AidStation& station, double distanceKm);

// Whether an aid station stands in the race: past the start line (kCutoffMinKm), before
// the finish (not at it), its stop, if any, from 0 to kMaxAidStopS.
bool AidStationFits(const AidStation& station, double distance);

// "KM" or "KM=STOP", STOP as M:SS or H:MM:SS, as the command line and the race file
// write it: "50" -> 50 km, the default stop; "61.2=5:00" -> 61.2 km, 5 minutes. Nothing
// for anything else (a km that is not a positive number, a stop that is no time).
std::optional<AidStation> ReadAidStation(std::string_view text);

// The text ReadAidStation reads back to the same station: "61.2=0:05:00", "50".
std::string AidStationText(const AidStation& station);

}  // namespace kelmira
