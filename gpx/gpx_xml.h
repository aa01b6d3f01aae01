// The XML under the course file reader: the bytes of a GPX file parsed by expat, keeping
// only what a course needs, the points of the tracks and routes, where each segment
// begins and the names. Standard C++ and expat only; the messages are the reader's
// (gpx_reader.cpp). Which XML it takes and which it refuses: docs/course.md.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/course.h"

namespace kelmira::gpx_xml {

// Why a file was not read to its end; the reader turns it into the message (gpx_texts.h).
enum class Fault {
    None,
    NotXml,         // not well-formed XML, or an encoding expat does not know
    CutShort,       // the bytes end inside the document
    NotGpx,         // the root element is not <gpx>
    Entities,       // a DOCTYPE defines entities
    TooManyPoints,  // more than Limits::maxPoints
    Latitude,       // out of ±90
    Longitude,      // out of ±180
    Elevation,      // out of ±Limits::maxElevation
    BadNumber,      // a lat, lon or ele that is no finite decimal
    Cancelled,      // the progress callback asked to stop
};

// Told how many bytes of how many are parsed, after each part; false stops the reading.
using Progress = std::function<bool(std::size_t done, std::size_t total)>;

struct Limits {
    std::size_t maxPoints = 1'000'000;
    double maxElevation = 100'000.0;
};

struct Parsed {
    bool sawGpx = false;
    std::vector<CoursePoint> track, route;
    // where each segment after the first begins (an index into track or route)
    std::vector<std::size_t> trackStarts, routeStarts;
    // the first of each kind of name that is not blank, as the file writes it (UTF-8,
    // references resolved); the reader trims and shortens it
    std::string trackName, routeName, fileTitle;

    Fault fault = Fault::None;
    long line = 0;      // where the fault is, from 1
    std::string value;  // the number that did not read or is out of range, as written
};

// The course in the bytes of a GPX file. `encoding` overrides the document's own ("UTF-8"
// for bytes already converted); nullptr leaves it to the document (expat's UTF-8, UTF-16,
// ISO-8859-1 and US-ASCII).
// <gpx><trk><trkseg><trkpt lat="35" lon="139"><ele>4</ele></trkpt>… -> track {35, 139, 4}
Parsed Parse(std::string_view bytes, const char* encoding, const Limits& limits, const Progress& progress = {});

// The encoding the XML declaration at the start of the bytes names, or "" when it names none.
std::string_view DeclaredEncoding(std::string_view bytes);

// Whether a code point counts as a blank where a name or a number is trimmed: the ASCII
// blanks and Unicode's spaces (U+0085, U+00A0, U+1680, U+2000–U+200A, U+2028, U+2029,
// U+202F, U+205F, U+3000).
bool IsBlank(char32_t c);

// A decimal as GPX writes it ("35.5", "-3", "1e2", "+4"), blanks around it allowed, read
// exactly (std::from_chars): false for anything else, 64 characters or more included.
bool Decimal(std::string_view text, double& value);

}  // namespace kelmira::gpx_xml
