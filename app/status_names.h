// The status a JSON answer of the command line names a refusal by, one place for every
// command: "converror", "overday", "baddistance"; "tooshort", "toolong", … for a
// prediction. The fields of each answer: docs/command-line.md.
#pragma once

#include <QString>

#include "core/pace_request.h"
#include "core/prediction.h"

namespace kelmira {

// The JSON "status" of a refused calculation or prediction; a guide line's is the core's
// StatusName (core/cutoff_guide.h).
QString RefusalStatus(Refusal why);
QString RefusalStatus(PredictionFault why);

}  // namespace kelmira
