// The course file read through QtCore's QXmlStreamReader, token by token: the reference
// the course file reader's own scanner (gpx/gpx_scan.h) is held to, by the tests and by
// the differential fuzz target. Its messages and its courses are the product's; it is
// six to twenty times slower, which is why the product does not use it.
#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

#include "gpx/gpx_reader.h"

namespace kelmira::reference {

// As ReadGpx: the course in the bytes, or the refusal naming the file.
std::variant<Course, GpxRefused> ReadGpxByQtXml(const QByteArray& bytes, const QString& fileName);

}  // namespace kelmira::reference
