// The timed track as a GPX 1.1 file: the marks as waypoints, the track with a time on
// every point (UTC, whole seconds), written with Qt's XML writer so that every name is
// escaped as XML wants it.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/watch_track.h"

namespace kelmira {

// <gpx><metadata>…</metadata><wpt …><time>…</time><name>第1関門 10km</name></wpt>…
// <trk><name>…</name><trkseg><trkpt lat lon><ele/><time/></trkpt>…; times are the gun's
// instant (Unix seconds) plus each point's fromGun.
QByteArray TimedGpx(const TimedTrack& track, const QString& name, qint64 gunUnix);

}  // namespace kelmira
