/*
 * Turns a timed track into GPX text held in memory, in a single pass over the writer: head and
 * metadata, then the marks, then the points. Waypoints and track points share one helper for
 * position and time, so a mark carries exactly the time of the point it refers to.
 */
#include "watch/timed_gpx.h"

#include <QDateTime>
#include <QTimeZone>
#include <QXmlStreamWriter>

namespace kelmira {

namespace {

QString Utc(qint64 unixSeconds) {
    // ISO 8601 in UTC, as GPX wants it: 2027-03-07T00:10:00Z
    return QDateTime::fromSecsSinceEpoch(unixSeconds, QTimeZone::utc()).toString("yyyy-MM-dd'T'HH:mm:ss'Z'");
}

// seven decimals: a centimetre, as fine as a course file gives them
QString Degrees(double degrees) { return QString::number(degrees, 'f', 7); }

// The caller must have just opened the element, since attributes can only follow its start tag.
// GPX fixes the order of children: ele, left out when the point has none, then time, then a
// waypoint's name. With gunUnix 1000 and fromGun 90, the time written is that of second 1090.
void Place(QXmlStreamWriter& xml, const TimedPoint& p, qint64 gunUnix) {
    xml.writeAttribute("lat", Degrees(p.lat));
    xml.writeAttribute("lon", Degrees(p.lon));
    if (p.elevation) xml.writeTextElement("ele", QString::number(*p.elevation, 'f', 1));
    xml.writeTextElement("time", Utc(gunUnix + p.fromGun));
}

}  // namespace

QByteArray TimedGpx(const TimedTrack& track, const QString& name, qint64 gunUnix) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement("gpx");
    xml.writeDefaultNamespace("http://www.topografix.com/GPX/1/1");
    xml.writeAttribute("version", "1.1");
    xml.writeAttribute("creator", "Kelmira");
    xml.writeStartElement("metadata");
    xml.writeTextElement("name", name);
    if (!track.points.empty()) xml.writeTextElement("time", Utc(gunUnix + track.points.front().fromGun));
    xml.writeEndElement();
    for (const TrackMark& mark : track.marks) {
        xml.writeStartElement("wpt");
        // mark.point indexes track.points unchecked, so it must be below its size.
        Place(xml, track.points[mark.point], gunUnix);
        xml.writeTextElement("name", QString::fromStdString(mark.name));
        xml.writeEndElement();
    }
    xml.writeStartElement("trk");
    xml.writeTextElement("name", name);
    xml.writeStartElement("trkseg");
    for (const TimedPoint& p : track.points) {
        xml.writeStartElement("trkpt");
        Place(xml, p, gunUnix);
        xml.writeEndElement();
    }
    xml.writeEndDocument();  // closes every element still open
    return bytes;
}

}  // namespace kelmira
