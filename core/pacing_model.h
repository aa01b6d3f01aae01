// How runners really spread a finish time over a course, fitted on real finishers'
// splits: the pace grows over the race (the fade), more for a longer race, and on a
// trail effort climbs are hiked and descents are not free. The model gives the share
// of the finish time spent up to each point; the finish is the whole time exactly.
// Formula, fitted numbers and the measurement: docs/pacing.md.
#pragma once

#include <cstddef>
#include <vector>

#include "core/course.h"

namespace kelmira {

// The model's numbers. The pace at the share x of the distance is the course's cost
// there times 1 + F x^k, with F = fadeAt3h + fadePerDoubling log2(T / 3 h) for a finish
// time T (held within kMinFade..kMaxFade). On a course that climbs trailClimbPerKm
// metres per km or more, a grade g (per cent) costs 1 + hike g going up and
// 1 - descentGain |g| + steepDescent g² going down (never below kMinTrailCost); on
// any other course it costs GradeCost(g), the road curve of the plan.
struct PacingParams {
    double fadeAt3h = 0.0;
    double fadePerDoubling = 0.0;
    double fadeShape = 1.0;  // k
    double trailClimbPerKm = 0.0;
    double hike = 0.0;
    double descentGain = 0.0;
    double steepDescent = 0.0;
};

// The numbers fitted on the results of docs/pacing.md.
inline constexpr PacingParams kFittedPacing{0.0462, 0.2644, 0.707, 20.0, 0.27221, -0.12872, -0.003416};

inline constexpr double kMinFade = -0.3;
inline constexpr double kMaxFade = 3.0;
inline constexpr double kMinTrailCost = 0.3;
// The model's steps; the last one ends at the distance.
inline constexpr double kPacingStepKm = 0.1;
// The fade's x^(k+1) is worked out this far apart and read linearly between.
inline constexpr double kPacingNodeKm = 1.0;
// No curve is made for more steps than this (a 10,000 km race).
inline constexpr std::size_t kMaxPacingSteps = 100'000;

// A race's effort laid out step by step, ready for any finish time: the cost-weighted
// length to the end of each step, and the same weighed by the fade's shape x^k.
struct PacingCurve {
    double distanceKm = 0.0;
    PacingParams params;
    bool trail = false;           // the trail cost was used
    std::vector<double> costTo;   // km, the first entry 0 at the start line
    std::vector<double> fadeTo;   // km, Σ c len x^k
};

// The curve of a race of distanceKm on a course fitted to that distance (FitCourse), or
// on the flat where course is null or fitted to another distance. A distance that is not
// positive, or longer than kMaxPacingSteps steps, gives a curve with no steps, on which
// every share is the distance's even share.
PacingCurve MakePacingCurve(double distanceKm, const CourseProfile* course,
                            const PacingParams& params = kFittedPacing);

// The fade F for a finish time of `seconds`: 0.1 -> the last step 1.1 times the first's pace.
double FadeFor(const PacingParams& params, double seconds);

// The share of a finish time of `seconds` spent from the start line to km, from 0 at the
// start line to 1 at the distance (and past it), rising. Even on the flat with no fade:
// km / distance. A NaN km is the start line; on a race of no length every place is past
// the finish (1).
double ShareAt(const PacingCurve& curve, double seconds, double km);

// ShareAt with the fade F of the finish time worked out once (FadeFor), for a caller that
// asks for many places of one finish time.
double ShareWithFade(const PacingCurve& curve, double fade, double km);

// The shares at each of kms, in their order: the clean interface for a caller that
// spreads its own time between points (ShareAt for each).
std::vector<double> SharesAt(const PacingCurve& curve, double seconds, const std::vector<double>& kms);

// The grade cost of a trail effort at g per cent (see PacingParams).
double TrailCost(const PacingParams& params, double gradePercent);

// Whether a course climbs enough per km to be run as a trail effort.
bool IsTrailEffort(const PacingParams& params, const CourseProfile& course);

}  // namespace kelmira
