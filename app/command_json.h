// The command line's answer to goal and lap as JSON. The fields and their meaning are
// in docs/command-line.md.
#pragma once

#include <QJsonObject>
#include <variant>

#include "core/pace_request.h"

namespace kelmira {

// A calculation: the status and message, the time that the calculation found as its
// picker shows it, the split list as the window shows it, and the loss lap after "≪".
// A refused one has a null time and loss lap and no lines.
QJsonObject PaceJson(const std::variant<Calculation, Refused>& answer);

}  // namespace kelmira
