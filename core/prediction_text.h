// A time prediction as text: the times, paces and distances as the prediction window
// and the command line show them, and the table as tab-separated or terminal text.
#pragma once

#include <string>
#include <vector>

#include "core/prediction.h"

namespace kelmira {

// Whole seconds as H:MM:SS, hours past a day kept: 2700 -> "0:45:00", 93784 -> "26:03:04".
std::string PredictionTimeText(double seconds);

// Whole seconds per km as M:SS, minutes past an hour kept: 270 -> "4:30", 3720 -> "62:00".
std::string PredictionPaceText(double perKm);

// A time or a pace where a model may give none: "—" for none.
std::string PredictionTimeText(const std::optional<Predicted>& predicted);
std::string PredictionPaceText(const std::optional<Predicted>& predicted);

// A row's distance: "5 km", "ハーフ", "フル", "30 km", "12.5 km".
std::string TargetName(double km);

// VDOT with one decimal: 49.807 -> "49.8".
std::string VdotText(double vdot);

// Riegel's k with two decimals, or three where it has them: 1.06 -> "1.06", 1.035 -> "1.035".
std::string ExponentText(double k);

// Whether a row lies past the marathon, where the note under the table applies.
bool PastMarathon(const PredictionRow& row);

// The table's headings and the cells of one row under them.
std::vector<std::string> PredictionHeadings();
std::vector<std::string> PredictionCells(const PredictionRow& row);

// The table with a heading row, cells tab-separated, every line ending in "\n".
std::string PredictionTsv(const PredictionTable& table);

// For a terminal: the recent race, VDOT and k, the table lined up, and the note
// when a row lies past the marathon.
std::string PredictionText(const PredictionTable& table);

}  // namespace kelmira
