// Text to a real number, as the distance box is read: the same grammar and the
// same result whatever the process locale.
#pragma once

#include <optional>
#include <string_view>

namespace kelmira {

// Leading and trailing blanks (space, tab) are skipped; then an optional sign,
// digits with at most one full stop, an optional exponent (E or e, an optional
// sign, digits). At least one mantissa digit; nothing else may follow.
// " 42.195 " -> 42.195, "1e2" -> 100, "-.5" -> -0.5; "", "abc", "1,5", "1e400" -> nullopt.
// A value too small for a double becomes zero; one too large fails.
std::optional<double> TextToFloat(std::string_view text);

}  // namespace kelmira
