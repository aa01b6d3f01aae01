// The one way a double becomes an integer in the core. Converting a double that is
// NaN, infinite or outside the integer's range is undefined behaviour, so every such
// conversion goes through here and gets a defined result instead.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace kelmira {

// x cut toward zero and held within int64_t; NaN gives 0.
// 2.9 -> 2, -2.9 -> -2, 1e300 -> INT64_MAX, -inf -> INT64_MIN, NaN -> 0.
constexpr std::int64_t SaturatedInt64(double x) {
    constexpr double kTwoTo63 = 9'223'372'036'854'775'808.0;  // exact: INT64_MAX + 1
    if (x != x) return 0;  // NaN
    if (x >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
    if (x <= -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(x);  // in range: cut toward zero
}

}  // namespace kelmira
