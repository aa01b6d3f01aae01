// The status a JSON answer of the command line names a refusal by, one place for every
// command: "converror", "overday", "baddistance"; "tooshort", "toolong", … for a
// prediction. The fields of each answer: docs/command-line.md.
#pragma once

#include <QString>

#include "core/pace_request.h"
#include "core/prediction.h"

namespace kelmira {

QString StatusName(Refusal why);
QString StatusName(PredictionFault why);

}  // namespace kelmira
