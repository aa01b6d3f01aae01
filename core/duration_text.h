// A span as a runner types or reads one, hours past 24 kept as ultra results write
// them ("28:30:00"): the plan window's duration boxes, the command line's times and
// the race file read spans through here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelmira {

// How two fields read: a duration under an hour as M:SS (a pace, "5:30"), or as H:MM.
enum class DurationPair { MinutesSeconds, HoursMinutes };

// The whole seconds of "H:MM:SS" (the hours one to three digits) or of two fields as
// `pair` says, up to `mostSeconds`; full-width digits and colons read as ASCII.
// "28:30:00" -> 102'600; "５：３０" as MinutesSeconds -> 330; "1:60:00", "240:00:00" with
// a most of 239:59:59, "", "-1:00:00" -> none.
std::optional<std::int64_t> ReadDuration(std::string_view text, DurationPair pair, std::int64_t mostSeconds);

// Whole seconds as H:MM:SS, the hours in as many digits as they take, at least two:
// 102'600 -> "28:30:00", 3725 -> "01:02:05". Negative counts show as "00:00:00".
std::string DurationText(std::int64_t seconds);

}  // namespace kelmira
