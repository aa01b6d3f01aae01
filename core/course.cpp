#include "core/course.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/distance_text.h"
#include "core/words.h"

namespace kelmira {

namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

CourseRefused Refuse(CourseRefusal why, std::string message) { return {why, std::move(message)}; }

// Where sample i lies, metres from the start line: every kSampleM, the last at the distance.
double SampleAt(std::size_t i, std::size_t count, double meters) {
    return i + 1 == count ? meters : static_cast<double>(i) * kSampleM;
}

// How many samples a distance in metres has: 0, 10, 20 … and the distance itself.
std::size_t SampleCount(double meters) {
    // bounded by kMaxCourseKm before it reaches an integer
    auto whole = static_cast<std::size_t>(std::floor(meters / kSampleM));
    if (static_cast<double>(whole) * kSampleM > meters) --whole;  // a quotient rounded up
    const bool endsBetween = meters > static_cast<double>(whole) * kSampleM;
    return whole + 1 + (endsBetween ? 1 : 0);
}

std::size_t StepCount(double meters) {
    auto whole = static_cast<std::size_t>(std::floor(meters / kGradeStepM));
    if (static_cast<double>(whole) * kGradeStepM > meters) --whole;
    return std::max<std::size_t>(1, whole + (meters > static_cast<double>(whole) * kGradeStepM ? 1 : 0));
}

// The raw elevation every kSampleM: linear in scaled distance between the points that
// have one, the first and last of them held flat beyond the ends.
std::vector<double> RawSamples(const std::vector<double>& at, const std::vector<double>& elevation,
                               double meters) {
    const std::size_t count = SampleCount(meters);
    std::vector<double> samples(count);
    std::size_t k = 0;  // the first point at or beyond the sample
    for (std::size_t i = 0; i < count; ++i) {
        const double x = SampleAt(i, count, meters);
        while (k < at.size() && at[k] < x) ++k;
        if (k == 0) samples[i] = elevation.front();
        else if (k == at.size()) samples[i] = elevation.back();
        else {
            const double span = at[k] - at[k - 1];
            const double part = span > 0.0 ? (x - at[k - 1]) / span : 1.0;
            samples[i] = elevation[k - 1] + (elevation[k] - elevation[k - 1]) * part;
        }
    }
    return samples;
}

// The index of the sample at or before x metres, leaving one sample after it.
std::size_t SampleBefore(const CourseProfile& profile, double x) {
    const std::size_t count = profile.elevation.size();
    const double whole = std::floor(x * (1.0 / kSampleM));  // either side of a sample: the same value
    const auto i = !(whole > 0.0) ? std::size_t{0} : static_cast<std::size_t>(std::min(whole, double(count)));
    return std::min(i, count - 2);
}

// The fraction of the way from sample i to i + 1 that x lies.
double PartOf(const CourseProfile& profile, std::size_t i, double x) {
    const std::size_t count = profile.elevation.size();
    const double meters = profile.distanceKm * 1000.0;
    const double from = SampleAt(i, count, meters);
    const double span = SampleAt(i + 1, count, meters) - from;
    return std::clamp((x - from) / span, 0.0, 1.0);
}

double Meters(const CourseProfile& profile, double km) {
    const double x = km * 1000.0;
    return x > 0.0 ? std::min(x, profile.distanceKm * 1000.0) : 0.0;  // NaN: the start line
}

}  // namespace

namespace {

// Neighbouring points of a course are metres apart: the sine and arcsine of angles below
// 0.01 rad (63 km on the ground) by their series, whose first term left out is below
// 1e-17 of the value, so they equal libm's to the double's precision at a fraction of
// its cost (a hundred thousand points are read in one go).
constexpr double kSmallAngle = 0.01;

double Sin(double x) {
    if (!(std::fabs(x) < kSmallAngle)) return std::sin(x);
    const double x2 = x * x;  // x - x^3/3! + x^5/5! - x^7/7! + x^9/9!
    return x * (1.0 - x2 / 6.0 * (1.0 - x2 / 20.0 * (1.0 - x2 / 42.0 * (1.0 - x2 / 72.0))));
}

double Asin(double x) {
    if (!(std::fabs(x) < kSmallAngle)) return std::asin(x);
    const double x2 = x * x;  // x + x^3/6 + 3x^5/40 + 15x^7/336 + 105x^9/3456
    return x * (1.0 + x2 * (1.0 / 6.0 + x2 * (3.0 / 40.0 + x2 * (15.0 / 336.0 + x2 * (105.0 / 3456.0)))));
}

// The haversine of two points whose latitudes' cosines are known.
double Haversine(const CoursePoint& a, const CoursePoint& b, double cosA, double cosB) {
    const double s = Sin(Radians(b.lat - a.lat) / 2.0);
    const double t = Sin(Radians(b.lon - a.lon) / 2.0);
    const double h = s * s + cosA * cosB * t * t;
    return 2.0 * kEarthRadiusM * Asin(std::min(1.0, std::sqrt(h)));
}

// The distance from the first point to each along the course, a cosine per point, not
// two per pair; and the jumps between segments left out of it.
struct Along {
    std::vector<double> at;
    std::size_t gaps = 0;
    double gapM = 0.0;
};

// The hop from point i - 1 to point i, for i in [from, to), into hops[i].
void Hops(const std::vector<CoursePoint>& points, std::size_t from, std::size_t to, std::vector<double>& hops) {
    double cosBefore = std::cos(Radians(points[from - 1].lat));
    for (std::size_t i = from; i < to; ++i) {
        const double cosHere = std::cos(Radians(points[i].lat));
        hops[i] = Haversine(points[i - 1], points[i], cosBefore, cosHere);
        cosBefore = cosHere;
    }
}

Along Measure(const Course& course) {
    const std::vector<CoursePoint>& points = course.points;
    Along along;
    along.at.assign(points.size(), 0.0);
    std::vector<double>& at = along.at;
    const std::size_t n = points.size();
    if (n > 1) Hops(points, 1, n, at);
    // then the jumps into segments left out, and the distance summed from the start line
    auto nextStart = course.segmentStarts.begin();
    for (std::size_t i = 1; i < n; ++i) {
        double hop = at[i];
        while (nextStart != course.segmentStarts.end() && *nextStart < i) ++nextStart;
        if (nextStart != course.segmentStarts.end() && *nextStart == i && hop > kSegmentGapM) {
            ++along.gaps;
            along.gapM += hop;
            hop = 0.0;  // the segments joined where they meet
        }
        at[i] = at[i - 1] + hop;
    }
    return along;
}

// Climb and descent from the start line to each sample.
void ClimbAndDescent(CourseProfile& profile) {
    const std::vector<double>& e = profile.elevation;
    profile.climbTo.assign(e.size(), 0.0);
    profile.descentTo.assign(e.size(), 0.0);
    for (std::size_t i = 1; i < e.size(); ++i) {
        const double rise = e[i] - e[i - 1];
        profile.climbTo[i] = profile.climbTo[i - 1] + std::max(0.0, rise);
        profile.descentTo[i] = profile.descentTo[i - 1] + std::max(0.0, -rise);
    }
}

}  // namespace

std::vector<double> AlongCourseM(const Course& course) { return Measure(course).at; }

double GreatCircleM(const CoursePoint& a, const CoursePoint& b) {
    return Haversine(a, b, std::cos(Radians(a.lat)), std::cos(Radians(b.lat)));
}

double GradeCost(double g) {
    return 1.0 + 0.0326567 * g + 0.00205357 * g * g - 0.00000398957 * g * g * g - 0.000000529444 * g * g * g * g;
}

namespace detail {

std::vector<double> SmoothedSamples(const std::vector<double>& samples, double meters, double halfWidth) {
    const std::size_t count = samples.size();
    std::vector<double> sums(count + 1, 0.0);
    for (std::size_t i = 0; i < count; ++i) sums[i + 1] = sums[i] + samples[i];
    std::vector<double> smoothed(count);
    constexpr double kHair = 1e-6;  // a sample exactly 100 m away is inside
    std::size_t from = 0, to = 0;   // the window [from, to)
    for (std::size_t i = 0; i < count; ++i) {
        const double x = SampleAt(i, count, meters);
        while (SampleAt(from, count, meters) < x - halfWidth - kHair) ++from;
        while (to < count && SampleAt(to, count, meters) <= x + halfWidth + kHair) ++to;
        smoothed[i] = (sums[to] - sums[from]) / static_cast<double>(to - from);
    }
    return smoothed;
}

bool NoisyElevation(const std::vector<double>& smoothed, double meters) {
    // the whole steps: every kGradeStepM from the start line, each starting on a sample
    const std::size_t perStep = static_cast<std::size_t>(kGradeStepM / kSampleM);
    double rises = 0.0, swings = 0.0, before = 0.0;
    std::size_t steps = 0;
    for (std::size_t k = 0; static_cast<double>(k + 1) * kGradeStepM <= meters && (k + 1) * perStep < smoothed.size();
         ++k) {
        const double rise = smoothed[(k + 1) * perStep] - smoothed[k * perStep];
        rises += std::fabs(rise);
        if (k > 0) swings += std::fabs(rise - before);
        before = rise;
        ++steps;
    }
    if (steps < 2) return false;
    const double meanRise = rises / static_cast<double>(steps);
    const double meanSwing = swings / static_cast<double>(steps - 1);
    return meanRise >= kNoiseRiseM && meanSwing >= kNoiseSwing * meanRise;
}

}  // namespace detail

std::variant<CourseProfile, CourseRefused> FitCourse(const Course& course, double distanceKm) {
    using namespace words;
    if (course.points.size() < 2) return Refuse(CourseRefusal::TooFewPoints, kCourseTooFewPoints);
    if (!(distanceKm > 0.0 && distanceKm <= kMaxCourseKm)) {
        return Refuse(CourseRefusal::TooLong, kCourseTooLongHead + KmText(kMaxCourseKm) + kCourseTooLongTail);
    }
    Along along = Measure(course);
    const double measured = along.at.back();
    const double meters = distanceKm * 1000.0;
    if (!(std::fabs(measured - meters) <= kCourseLengthTolerance * meters)) {
        return Refuse(CourseRefusal::LengthOff, kCourseLengthHead + MeasuredKmText(measured / 1000.0) +
                                                    kCourseLengthMiddle + KmText(distanceKm) + kCourseLengthTail);
    }

    const double scale = meters / measured;
    // the points with an elevation: where they are, scaled (in the distances' own room), and it
    std::vector<double>& at = along.at;
    std::vector<double> elevation;
    elevation.reserve(course.points.size());
    for (std::size_t i = 0; i < course.points.size(); ++i) {
        if (!course.points[i].elevation) continue;
        at[elevation.size()] = at[i] * scale;
        elevation.push_back(*course.points[i].elevation);
    }
    at.resize(elevation.size());
    if (at.empty()) return Refuse(CourseRefusal::NoElevation, kCourseNoElevation);

    CourseProfile profile;
    profile.name = course.name;
    profile.distanceKm = distanceKm;
    profile.measuredKm = measured / 1000.0;
    profile.scale = scale;
    profile.gaps = along.gaps;
    profile.gapKm = along.gapM / 1000.0;
    const std::vector<double> raw = RawSamples(at, elevation, meters);
    profile.elevation = detail::SmoothedSamples(raw, meters);
    if (detail::NoisyElevation(profile.elevation, meters)) {
        ClimbAndDescent(profile);
        profile.usualClimb = profile.Climb();
        profile.smoothM = kNoisySmoothM;
        profile.elevation = detail::SmoothedSamples(raw, meters, kNoisySmoothM);
    }
    ClimbAndDescent(profile);
    const std::vector<double>& e = profile.elevation;
    const auto [low, high] = std::minmax_element(e.begin(), e.end());
    profile.lowest = *low;
    profile.highest = *high;

    // every step starts on a sample (100 m is ten of them); the last ends at the distance
    const std::size_t steps = StepCount(meters);
    const std::size_t perStep = static_cast<std::size_t>(kGradeStepM / kSampleM);
    profile.costTo.assign(steps + 1, 0.0);
    for (std::size_t k = 0; k < steps; ++k) {
        const std::size_t first = k * perStep;
        const std::size_t last = std::min((k + 1) * perStep, e.size() - 1);
        const double length = SampleAt(last, e.size(), meters) - SampleAt(first, e.size(), meters);
        const double grade = length > 0.0 ? std::clamp(100.0 * (e[last] - e[first]) / length, -kMaxGrade, kMaxGrade)
                                          : 0.0;
        profile.costTo[k + 1] = profile.costTo[k] + GradeCost(grade) * length / 1000.0;
    }
    return profile;
}

CourseSpot SpotAt(const CourseProfile& profile, double km) {
    const double x = Meters(profile, km);
    const std::size_t i = SampleBefore(profile, x);
    const double part = PartOf(profile, i, x);
    const auto at = [i, part](const std::vector<double>& v) { return v[i] + (v[i + 1] - v[i]) * part; };
    return {at(profile.elevation), at(profile.climbTo), at(profile.descentTo)};
}

double ElevationAt(const CourseProfile& profile, double km) { return SpotAt(profile, km).elevation; }

double CostTo(const CourseProfile& profile, double km) {
    const double x = Meters(profile, km);
    const std::size_t steps = profile.costTo.size() - 1;
    const double whole = std::floor(x * (1.0 / kGradeStepM));  // either side of a step: the same value
    const std::size_t k = !(whole > 0.0) ? 0 : std::min(static_cast<std::size_t>(std::min(whole, double(steps))), steps - 1);
    const double from = static_cast<double>(k) * kGradeStepM;
    const double to = std::min(from + kGradeStepM, profile.distanceKm * 1000.0);
    const double part = to > from ? std::clamp((x - from) / (to - from), 0.0, 1.0) : 1.0;
    return profile.costTo[k] + (profile.costTo[k + 1] - profile.costTo[k]) * part;
}

}  // namespace kelmira
