// Synthetic courses for the tests and benchmarks: points evenly spaced along the
// equator (where a degree of longitude is the same length everywhere), their elevation
// linear between the corners of a profile; courses of several segments; noise added to
// a course's elevation; and the same course as GPX text (one segment a <trkseg>).
#pragma once

#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/course.h"

namespace kelmira::testing_course {

// A corner of a profile: km along the course, elevation in metres.
struct Corner {
    double km;
    double metres;
};

inline double ProfileAt(const std::vector<Corner>& corners, double km) {
    if (km <= corners.front().km) return corners.front().metres;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        if (km <= corners[i].km) {
            const Corner& a = corners[i - 1];
            const Corner& b = corners[i];
            return a.metres + (b.metres - a.metres) * (km - a.km) / (b.km - a.km);
        }
    }
    return corners.back().metres;
}

// `count` points over lengthKm eastward along the equator from fromKm east of 0°, with elevations.
inline Course MakeCourse(const std::vector<Corner>& corners, double lengthKm, std::size_t count,
                         std::string name = "test course", double fromKm = 0.0) {
    Course course;
    course.name = std::move(name);
    course.points.reserve(count);
    const double degreesPerKm = 1000.0 / kEarthRadiusM * 180.0 / std::numbers::pi;
    for (std::size_t i = 0; i < count; ++i) {
        const double km = lengthKm * static_cast<double>(i) / static_cast<double>(count - 1);
        course.points.push_back({0.0, (fromKm + km) * degreesPerKm, ProfileAt(corners, km)});
    }
    return course;
}

// A flat segment at `metres` from fromKm to toKm along the equator, a point every 100 m.
inline Course Segment(double fromKm, double toKm, double metres) {
    const auto count = static_cast<std::size_t>((toKm - fromKm) * 10.0 + 1.5);
    return MakeCourse({{0, metres}}, toKm - fromKm, count, "test course", fromKm);
}

// Segments one after another in one course, as the file reader joins them.
inline Course Joined(const std::vector<Course>& segments) {
    Course course;
    course.name = segments.front().name;
    for (const Course& segment : segments) {
        if (!course.points.empty()) course.segmentStarts.push_back(course.points.size());
        course.points.insert(course.points.end(), segment.points.begin(), segment.points.end());
    }
    return course;
}

// The course with up to ±metres of noise on every elevation, the same noise every run.
inline Course WithNoise(Course course, double metres) {
    std::mt19937 random(20250302);  // its sequence is fixed by the standard
    for (CoursePoint& p : course.points) {
        const double unit = static_cast<double>(random()) / static_cast<double>(std::mt19937::max());
        if (p.elevation) *p.elevation += (2.0 * unit - 1.0) * metres;
    }
    return course;
}

// The 100 km of the plan examples: flat at 0 m to 20 km, a steady climb to 1,000 m at
// 40 km, down to 400 m at 50 km, then flat to the finish.
inline std::vector<Corner> HundredKmHills() { return {{0, 0}, {20, 0}, {40, 1000}, {50, 400}, {100, 400}}; }

// The course as a GPX 1.1 track, one point a line.
inline std::string CourseGpx(const Course& course) {
    std::string text;
    text.reserve(course.points.size() * 90 + 256);
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<gpx version=\"1.1\" creator=\"kelmira tests\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    text += "<trk><name>";
    text += course.name;
    text += "</name><trkseg>\n";
    char line[200];
    auto nextSegment = course.segmentStarts.begin();
    for (std::size_t i = 0; i < course.points.size(); ++i) {
        const CoursePoint& p = course.points[i];
        if (nextSegment != course.segmentStarts.end() && *nextSegment == i) {
            text += "</trkseg><trkseg>\n";
            ++nextSegment;
        }
        if (p.elevation) {
            std::snprintf(line, sizeof line, "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele></trkpt>\n", p.lat, p.lon,
                          *p.elevation);
        } else {
            std::snprintf(line, sizeof line, "<trkpt lat=\"%.7f\" lon=\"%.7f\"/>\n", p.lat, p.lon);
        }
        text += line;
    }
    text += "</trkseg></trk>\n</gpx>\n";
    return text;
}

}  // namespace kelmira::testing_course
