// Cut-off lines: the reader of the lines a race guide lists ("5km 9:53", "中間点 11:40")
// and the writer of one cut-off as such a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/race_plan.h"

namespace kelmira {

// Cut-off lines as a race guide lists them: "5 9:53", "5km\t9:53:00",
// "中間点 11:40", "ゴール 15:10", "50 翌3:00", "80km +1 5:30". Blank lines are skipped;
// every other line that cannot be read is kept, as typed, in badLines. Full-width
// digits, letters, colon, full stop, plus and space read as their ASCII forms
// ("５ｋｍ　９：５３"). A whole pasted guide is read by ReadCutoffGuide (cutoff_guide.h),
// which reads these lines the same way (docs/cutoff-guide.md).
struct CutoffLines {
    std::vector<Cutoff> cutoffs;
    std::vector<std::string> badLines;
};
CutoffLines ReadCutoffLines(std::string_view text);

// The lines of a pasted text, views into it: a byte-order mark dropped, cut at each LF,
// a CR ending a line dropped. "\xEF\xBB\xBFa\r\nb" -> {"a", "b"}.
std::vector<std::string_view> TextLines(std::string_view text);

// A cut-off as a line that ReadCutoffLines reads back to the same cut-off: "5km 09:53:00",
// "中間点 11:40:00", "50km 翌03:00:00"; the km as the shortest decimal that reads back exactly.
std::string CutoffText(const Cutoff& cutoff);

}  // namespace kelmira
