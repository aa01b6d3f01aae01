// The reader of course files (GPX 1.0 and 1.1): the points of the tracks, joined in
// file order, or of the routes when the file has no track, and where each segment (or
// route) begins; nothing else of the file.
// What follows from the points (distances, elevation, grades) is the core's
// (core/course.h). Needs QtCore only, so the window and the command line share it.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstddef>
#include <optional>
#include <variant>

#include "core/course.h"
#include "gpx/gpx_xml.h"

namespace kelmira {

// Larger files and more points are refused before they cost time or memory.
inline constexpr qint64 kMaxGpxBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kMaxGpxPoints = 1'000'000;
// An elevation beyond this many metres either way is no elevation on earth.
inline constexpr double kMaxGpxElevation = 100'000.0;

// A course file refused: one message naming the file and what is wrong with it.
struct GpxRefused {
    QString message;
};

// The course in a file's bytes; fileName names it in a refusal and is its name when
// the file gives none. A DOCTYPE that defines entities is refused before any is expanded.
// <gpx><trk><name>A</name><trkseg><trkpt lat="35" lon="139"/>… -> Course{"A", points}.
// `progress` is told how far the parsing is; when it returns false the reading stops,
// refused with an empty message.
std::variant<Course, GpxRefused> ReadGpx(const QByteArray& bytes, const QString& fileName,
                                         const gpx_xml::Progress& progress = {});

// The course in the file at path: refused unread when it is over kMaxGpxBytes.
std::variant<Course, GpxRefused> ReadGpxFile(const QString& path);

// The bytes of the file at path, or the message naming it when it is no regular file (a
// FIFO, a device, a folder: refused unopened), cannot be opened or is over kMaxGpxBytes
// (refused unread). The race file reader shares it, with the same cap.
std::variant<QByteArray, QString> FileBytes(const QString& path);

// The refusal of a path that is no regular file (a FIFO, a device, a folder), naming it;
// nothing for a regular file, or a path that is not there (its open says why).
std::optional<QString> NotARegularFile(const QString& path);

// At most kMaxGpxBytes from an open device, or the message naming fileName when it holds
// more (a file refused unread). Every reader of a file the user names reads through it.
std::variant<QByteArray, QString> CappedRead(QIODevice& device, const QString& fileName);

// A refusal of the core's (FitCourse) for the course of this file, naming it.
QString CourseFileMessage(const QString& fileName, const std::string& message);

}  // namespace kelmira
