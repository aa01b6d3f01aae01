// The plan's files: the table as CSV and the band as PDF. Each is written to a
// temporary file beside the target and renamed over it only once complete, so a
// failed save leaves no half file and keeps the old one.
#pragma once

#include <QString>

#include "core/race_plan.h"

namespace kelmira {

// UTF-8 with a byte-order mark, so that spreadsheets take it as UTF-8.
// Empty on success, else why it failed.
QString SaveCsv(const QString& path, const RacePlan& plan);

// The pace band (plan_band.h). Empty on success, else why it failed.
QString SavePdf(const QString& path, const RacePlan& plan, bool timeOfDay);

}  // namespace kelmira
