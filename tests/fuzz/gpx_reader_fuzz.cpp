// Arbitrary bytes as a course file, then the course fitted to its own length and a
// plan made on it. Beyond not crashing: the reader and the reference reading of the same
// bytes through QXmlStreamReader (tests/common/qt_xml_gpx_reader.h) agree, on the very
// points and name or on the very message; a refusal names the file; a course read has
// at least two points within range, its segments in order; a fitted course has finite
// elevations, climb and cost only growing, its smoothing one of the two, its gaps adding
// up, and a plan on it ends exactly on the goal line.
#include "gpx/gpx_reader.h"

#include <QStringConverter>
#include <QStringDecoder>

#include "core/race_plan.h"
#include "gpx/gpx_scan.h"
#include "tests/common/qt_xml_gpx_reader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace kelmira;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "gpx_reader_fuzz: %s\n", what);
    std::abort();
}

std::string Said(const std::variant<Course, GpxRefused>& read) {
    if (const GpxRefused* refused = std::get_if<GpxRefused>(&read)) return refused->message.toStdString();
    return "(a course of " + std::to_string(std::get<Course>(read).points.size()) + " points)";
}

bool Same(const CoursePoint& a, const CoursePoint& b) {
    // bit for bit: both read the same text with std::from_chars
    return std::memcmp(&a.lat, &b.lat, sizeof a.lat) == 0 && std::memcmp(&a.lon, &b.lon, sizeof a.lon) == 0 &&
           a.elevation.has_value() == b.elevation.has_value() &&
           (!a.elevation || std::memcmp(&*a.elevation, &*b.elevation, sizeof(double)) == 0);
}

// The reader and the reference agree on these bytes: both refuse them, or both read the
// same course. Why a file is refused, and on which line, is held to the reference by the
// table of hard cases in the tests (tests/gpx): on arbitrary bytes, a file broken in two
// places may be refused at either, and the readers part on corners no course file has (a
// DOCTYPE's literals, a CR last of all, XML 1.0's fifth edition against its second for
// names beyond ASCII: docs/course.md). A file of another encoding than UTF-8 is converted
// by the decoder before it is read, which may stand a replacement character for a byte it
// cannot take where the reference refuses the file.
void Agree(const std::variant<Course, GpxRefused>& read, const std::variant<Course, GpxRefused>& reference,
           std::string_view bytes) {
    const Course* course = std::get_if<Course>(&read);
    const Course* expected = std::get_if<Course>(&reference);
    if (!course && !expected) return;
    const auto encoding =
        QStringConverter::encodingForData(QByteArrayView(bytes.data(), qsizetype(bytes.size())), u'<');
    const bool converted =
        (encoding && *encoding != QStringConverter::Utf8) || !gpx_scan::DeclaredEncoding(bytes).empty();
    if (converted && !expected) return;
    // a name ICU takes for UTF-8 ("UT.F-8") decodes bytes that are no UTF-8 without a word
    // there; the reader refuses them
    if (converted && !course) {
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString decoded = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        if (utf8.hasError()) return;
    }
    // The reader refuses what the reference may read: attribute defaults in a DOCTYPE,
    // names the reference's older tables take beyond ASCII; a NUL after "]" in text, which
    // the reference drops
    const bool declarations =
        bytes.find("<!DOCTYPE") != std::string_view::npos && bytes.find('[') != std::string_view::npos;
    if (declarations && !course && bytes.find("<!ATTLIST") != std::string_view::npos) return;
    const bool wide =
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (wide && !expected) return;
    if (!course && bytes.find(std::string_view("]\0", 2)) != std::string_view::npos) return;
    if (!course || !expected) {
        std::fprintf(stderr, "gpx_reader_fuzz: the reader says\n  %s\nwhere QXmlStreamReader says\n  %s\n",
                     Said(read).c_str(), Said(reference).c_str());
        Fail("the readers disagree");
    }
    if (course->name != expected->name) {
        std::fprintf(stderr, "gpx_reader_fuzz: named '%s', not '%s'\n", course->name.c_str(), expected->name.c_str());
        Fail("the readers name the course differently");
    }
    if (course->segmentStarts != expected->segmentStarts) Fail("the readers' segments differ");
    if (course->points.size() != expected->points.size()) Fail("the readers read different numbers of points");
    for (std::size_t i = 0; i < course->points.size(); ++i) {
        if (!Same(course->points[i], expected->points[i])) Fail("the readers read a point differently");
    }
}

void CheckProfile(const CourseProfile& profile) {
    if (profile.elevation.size() < 2 || profile.costTo.size() < 2) Fail("a fitted course without samples");
    if (profile.smoothM != kSmoothM && profile.smoothM != kNoisySmoothM) Fail("a smoothing of no rule");
    if (!(profile.gapKm >= 0.0) || (profile.gaps == 0) != (profile.gapKm == 0.0)) Fail("gaps that do not add up");
    for (std::size_t i = 0; i < profile.elevation.size(); ++i) {
        if (!std::isfinite(profile.elevation[i])) Fail("an elevation that is not finite");
        if (i > 0 && profile.climbTo[i] < profile.climbTo[i - 1]) Fail("climb going down");
        if (i > 0 && profile.descentTo[i] < profile.descentTo[i - 1]) Fail("descent going down");
    }
    for (std::size_t k = 1; k < profile.costTo.size(); ++k) {
        if (!(profile.costTo[k] >= profile.costTo[k - 1])) Fail("cost going down");
    }
}

void PlanOn(const CourseProfile& profile, const Course& course) {
    // the race at the length the profile was fitted to, as text the calculator reads back
    char distance[64];
    std::snprintf(distance, sizeof distance, "%.17g", profile.distanceKm);
    const TDateTime lap = EncodeTime(0, 6, 0, 0);
    const auto done = Calculate(Direction::GoalFromLap, {distance, 1, lap, {}, EncodeTime(0, 1, 0, 0)});
    const Calculation* calc = std::get_if<Calculation>(&done);
    if (!calc || calc->distance != profile.distanceKm) return;
    PlanSettings settings;
    settings.strategy = course.points.size() % 2 == 0 ? 5.0 : -5.0;
    const RacePlan plan = MakeRacePlan(*calc, settings, &profile);
    if (!plan.course) Fail("the plan left out a course fitted to its distance");
    if (plan.rows.empty() || !(plan.rows.back().fromGun == calc->result.finish)) Fail("the finish moved");
    for (const PlanRow& row : plan.rows) {
        if (!row.elevation || !std::isfinite(*row.elevation)) Fail("a row without a finite elevation");
    }
}

// Read in parts on threads (from every point on, however short the file), the scanner
// finds what it finds in one pass: the same points, names and problem on the same line.
void PartsAgree(std::string_view bytes) {
    gpx_scan::Options whole;
    whole.partedFrom = std::size_t(-1);
    gpx_scan::Options parted;
    parted.partedFrom = 1;
    const gpx_scan::Scanned a = gpx_scan::Scan(bytes, whole);
    const gpx_scan::Scanned b = gpx_scan::Scan(bytes, parted);
    if (a.problem != b.problem || a.line != b.line || a.value != b.value) Fail("read in parts, another problem");
    if (a.trackName != b.trackName || a.routeName != b.routeName || a.fileTitle != b.fileTitle) {
        Fail("read in parts, other names");
    }
    if (a.trackStarts != b.trackStarts || a.routeStarts != b.routeStarts) Fail("read in parts, other segments");
    if (a.track.size() != b.track.size() || a.route.size() != b.route.size()) Fail("read in parts, other points");
    for (std::size_t i = 0; i < a.track.size(); ++i) {
        if (!Same(a.track[i], b.track[i])) Fail("read in parts, a point read otherwise");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PartsAgree({reinterpret_cast<const char*>(data), size});
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto read = ReadGpx(bytes, QStringLiteral("fuzz.gpx"));
    Agree(read, reference::ReadGpxByQtXml(bytes, QStringLiteral("fuzz.gpx")),
          {reinterpret_cast<const char*>(data), size});
    if (const GpxRefused* refused = std::get_if<GpxRefused>(&read)) {
        if (!refused->message.startsWith(QStringLiteral("「fuzz.gpx」: "))) Fail("a refusal not naming the file");
        return 0;
    }
    const Course& course = std::get<Course>(read);
    if (course.points.size() < 2) Fail("a course of fewer than two points");
    for (std::size_t k = 0; k < course.segmentStarts.size(); ++k) {
        const std::size_t start = course.segmentStarts[k];
        if (start == 0 || start >= course.points.size()) Fail("a segment that starts outside the points");
        if (k > 0 && start <= course.segmentStarts[k - 1]) Fail("segments out of order");
    }
    // the length as the course measures it: a jump of over kSegmentGapM into a segment not run
    double length = 0.0;
    for (std::size_t i = 0; i < course.points.size(); ++i) {
        const CoursePoint& p = course.points[i];
        if (!(std::fabs(p.lat) <= 90.0 && std::fabs(p.lon) <= 180.0)) Fail("a point out of range");
        if (p.elevation && !std::isfinite(*p.elevation)) Fail("an elevation that is not finite");
        if (i == 0) continue;
        const double hop = GreatCircleM(course.points[i - 1], p);
        const bool starts = std::binary_search(course.segmentStarts.begin(), course.segmentStarts.end(), i);
        if (!(starts && hop > kSegmentGapM)) length += hop;
    }
    // fitted to its own length, where that is a race the plan can take
    const double km = length / 1000.0;
    if (!(km > 0.001 && km <= 2'000.0)) return 0;
    const auto fitted = FitCourse(course, km);
    if (const CourseProfile* profile = std::get_if<CourseProfile>(&fitted)) {
        CheckProfile(*profile);
        PlanOn(*profile, course);
    } else if (std::get<CourseRefused>(fitted).message.empty()) {
        Fail("a refusal without a message");
    }
    return 0;
}
