// A race course: the points of a course file fitted to the race distance, its
// smoothed elevation every 10 m, the grade of every 100 m step and the cost of
// that grade to a runner. Plain values; the course file reader only delivers the
// points. The race plan spreads its running time over the steps by their cost
// (race_plan.h). Formulas: docs/course.md.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kelmira {

// One point of a course file: degrees, and metres where the file gives an elevation.
struct CoursePoint {
    double lat = 0.0;
    double lon = 0.0;
    std::optional<double> elevation;
};

// A course as read from its file, points in file order: the points of every segment
// (a track segment, or a route), one segment after another.
struct Course {
    std::string name;  // the file's own name for it, or the file name
    std::vector<CoursePoint> points;
    // where each segment after the first begins: the index of its first point, ascending
    std::vector<std::size_t> segmentStarts;
};

// Mean radius of the earth (IUGG), metres.
inline constexpr double kEarthRadiusM = 6'371'008.8;
// Elevation samples lie this far apart, smoothed over this far either side;
// grades are taken over steps of kGradeStepM and held within ±kMaxGrade per cent.
inline constexpr double kSampleM = 10.0;
inline constexpr double kSmoothM = 100.0;
inline constexpr double kGradeStepM = 100.0;
inline constexpr double kMaxGrade = 30.0;
// A jump longer than this from the last point of one segment to the first of the next
// is a break in the recording, not run: the two segments are joined where they meet.
inline constexpr double kSegmentGapM = 1000.0;
// A noisy track (NoisyElevation) is smoothed over this far either side instead.
inline constexpr double kNoisySmoothM = 1100.0;
// A track is noisy when its kGradeStepM steps (of the elevation smoothed over kSmoothM)
// rise or fall kNoiseRiseM or more on average, and the rise changes from one step to the
// next by at least kNoiseSwing times that average: up and down take turns, where on a
// hill one step rises much as the one before.
inline constexpr double kNoiseRiseM = 1.0;
inline constexpr double kNoiseSwing = 0.85;
// A course more than this share longer or shorter than the race is another race's.
inline constexpr double kCourseLengthTolerance = 0.10;
// No course is fitted to a race longer than this (a million elevation samples).
inline constexpr double kMaxCourseKm = 10'000.0;

// The great-circle distance of two points in metres (haversine, sphere of kEarthRadiusM).
// One degree of longitude on the equator: 111,195.08 m.
double GreatCircleM(const CoursePoint& a, const CoursePoint& b);

// The cost of running a grade of g per cent against the flat, a fourth-order fit of
// a published grade-adjusted pace curve: 1 at 0 %, about 1.21 at +5 %, 0.89 at -5 %.
double GradeCost(double gradePercent);

// A course fitted to a race distance: what the plan and the chart need of it.
struct CourseProfile {
    std::string name;
    double distanceKm = 0.0;  // the race distance D the course is scaled to
    double measuredKm = 0.0;  // the file's own length Lc
    double scale = 1.0;       // D / Lc
    // smoothed elevation every kSampleM from the start line, the last sample at D
    std::vector<double> elevation;
    // climb and descent from the start line to each sample, metres
    std::vector<double> climbTo;
    std::vector<double> descentTo;
    // the cost-weighted length c(g_k) len_k summed from the start line to the end
    // of each step (km; the first entry 0 at the start line)
    std::vector<double> costTo;
    double lowest = 0.0;
    double highest = 0.0;
    // the jumps between segments left out of the length (kSegmentGapM): how many, how long
    std::size_t gaps = 0;
    double gapKm = 0.0;
    // how far either side each sample was smoothed: kSmoothM, or kNoisySmoothM for a
    // noisy track, whose climb over kSmoothM is kept in usualClimb
    double smoothM = kSmoothM;
    double usualClimb = 0.0;

    bool Noisy() const { return smoothM > kSmoothM; }
    double Climb() const { return climbTo.empty() ? 0.0 : climbTo.back(); }
    double Descent() const { return descentTo.empty() ? 0.0 : descentTo.back(); }
};

// Why a course cannot be fitted; the message says so in the user's words.
enum class CourseRefusal { TooFewPoints, NoElevation, LengthOff, TooLong };
struct CourseRefused {
    CourseRefusal why = CourseRefusal::TooFewPoints;
    std::string message;
};

// The course scaled to the race distance (km), its elevation smoothed, its steps
// costed. A 42.48 km course for a 42.195 km race is scaled by 0.99329; a 21.1 km
// course for it is refused (LengthOff), as is a course with no elevation at all.
// A noisy track is smoothed over kNoisySmoothM; a jump between segments longer than
// kSegmentGapM is not counted.
std::variant<CourseProfile, CourseRefused> FitCourse(const Course& course, double distanceKm);

// The distance from the first point to each point along the course, metres, as FitCourse
// measures it (a jump into a segment longer than kSegmentGapM left out); not scaled.
std::vector<double> AlongCourseM(const Course& course);

// A place on the course, metres: the smoothed elevation there and the climb and descent
// from the start line to it, each linear between the samples either side.
struct CourseSpot {
    double elevation = 0.0;
    double climb = 0.0;
    double descent = 0.0;
};
CourseSpot SpotAt(const CourseProfile& profile, double km);
double ElevationAt(const CourseProfile& profile, double km);
// The cost-weighted length from the start line to km (km), linear within a step:
// on a flat course, km itself.
double CostTo(const CourseProfile& profile, double km);

namespace detail {
// Samples every kSampleM from the start line to `meters` (the last at `meters`),
// each the mean of those within ±halfWidth of it.
std::vector<double> SmoothedSamples(const std::vector<double>& samples, double meters, double halfWidth = kSmoothM);

// Whether elevation samples (every kSampleM, smoothed over kSmoothM) are noise rather
// than hills: their whole kGradeStepM steps rise or fall kNoiseRiseM or more on average,
// and the rise changes from step to step by kNoiseSwing of that or more.
// Rises 0, +3, -3, +3, -3 m: noisy; rises +3, +3, +3, +3 m (a hill): not.
bool NoisyElevation(const std::vector<double>& smoothed, double meters);
}  // namespace detail

}  // namespace kelmira
