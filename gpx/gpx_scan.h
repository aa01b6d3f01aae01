// The scanner under the course file reader: one pass over the bytes of a GPX file (UTF-8)
// that checks them as XML and keeps only what a course needs, the points of the tracks and
// routes, where each segment begins and the names. Standard C++ only; the points go into
// room reserved at once, and a long segment is read in parts on threads, each taken only
// where the one pass would have read it the same. Which XML it takes and which it refuses:
// docs/course.md.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/course.h"

namespace kelmira::gpx_scan {

// Why a file was not read to its end; the reader turns it into the message (gpx_texts.h).
enum class Problem {
    None,
    NotXml,         // not well-formed XML, or an encoding it does not support
    Premature,      // the bytes end inside the document
    NotGpx,         // the root element is not <gpx>
    Entities,       // a DOCTYPE defines entities
    TooManyPoints,  // more than the most points asked for
    Latitude,       // out of ±90
    Longitude,      // out of ±180
    Elevation,      // out of ±kMaxElevation
    BadNumber,      // a lat, lon or ele that is no finite decimal
};

// How the bytes are to be taken.
struct Options {
    std::size_t maxPoints = 1'000'000;
    double maxElevation = 100'000.0;
    // the declaration names an encoding the reader has no decoder for
    bool unsupportedEncoding = false;
    // a segment with this many bytes after its first point is read in parts on threads
    std::size_t partedFrom = 4 * 1024 * 1024;
};

struct Scanned {
    bool sawGpx = false;
    std::vector<CoursePoint> track, route;
    // where each segment after the first begins (an index into track or route)
    std::vector<std::size_t> trackStarts, routeStarts;
    // the first of each kind of name that is not blank, as the file writes it (UTF-8,
    // references resolved); the reader trims and shortens it
    std::string trackName, routeName, fileTitle;

    // how many parts of a long segment were read on threads and taken (Options::partedFrom)
    std::size_t partsTaken = 0;

    Problem problem = Problem::None;
    long line = 0;      // where the problem is, from 1
    std::string value;  // the number that did not read or is out of range, as written
};

// The course in the bytes of a GPX file. A leading UTF-8 byte-order mark is skipped.
// <gpx><trk><trkseg><trkpt lat="35" lon="139"><ele>4</ele></trkpt>… -> track {35, 139, 4}
Scanned Scan(std::string_view bytes, const Options& options);

// The encoding the XML declaration at the start of the bytes names, or "" when it names none.
std::string_view DeclaredEncoding(std::string_view bytes);

// Whether a code point counts as a blank where a name or a number is trimmed: the ASCII
// blanks and Unicode's spaces (U+0085, U+00A0, U+1680, U+2000–U+200A, U+2028, U+2029,
// U+202F, U+205F, U+3000).
bool IsBlank(char32_t c);

}  // namespace kelmira::gpx_scan
