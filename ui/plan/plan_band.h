// The pace band: the plan on strips about 3 cm wide, for the wrist, printed at
// true size on A4 with cut marks. One row a passing point, at most
// kBandRowsPerStrip rows a strip; a longer plan goes on to the next strip, side by
// side on the page. The same painting serves the PDF file and the print preview.
#pragma once

#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

#include "core/race_plan.h"

class QPagedPaintDevice;

namespace kelmira {

inline constexpr std::size_t kBandRowsPerStrip = 25;

// Sizes in millimetres, font sizes in points.
namespace band {
inline constexpr double kPageWidth = 210.0;  // A4 portrait
inline constexpr double kPageHeight = 297.0;
inline constexpr double kPlaceWidth = 12.0;  // the place column
inline constexpr double kBigWidth = 22.0;    // the big number
inline constexpr double kEvenWidth = 15.0;   // the even plan beside it, where the strategy is not even
inline constexpr double kHillMetres = 10.0;  // the least climb or descent the band marks
inline constexpr double kRowHeight = 8.5;
inline constexpr double kHillLine = 4.0;     // a hilly segment's row: its climb and descent under it
inline constexpr double kCutoffLine = 4.5;   // a cut-off row's line
inline constexpr double kHead = 12.0;
inline constexpr double kFoot = 1.5;
inline constexpr double kBigPoints = 14.0;
inline constexpr double kSmallPoints = 9.0;  // every other time, and the least any time is printed at
inline constexpr double kLabelPoints = 9.0;
inline constexpr double kHillPoints = 8.0;
}  // namespace band

struct BandLayout {
    double stripWidth = 0.0;   // mm, whole
    double stripLength = 0.0;  // mm, whole, the same for every strip
    bool evenColumn = false;
    int stripsPerPage = 1;
    std::vector<std::size_t> firstRows;  // where each strip begins; the last one runs to the end
    int strips() const { return static_cast<int>(firstRows.size()); }
    int pages() const { return (strips() + stripsPerPage - 1) / stripsPerPage; }
};

BandLayout LayOutBand(const RacePlan& plan);

// The place a row names on the band: "5km", "中間点", "ゴール", a cut-off between the
// split points by its distance ("12.5km"), each followed by the cut-off's name where it
// has one ("12.5km 県庁前交差点").
std::string BandPlace(const PlanRow& row, SplitEvery every);

// The marks of a row's segment that climbs or descends kHillMetres or more, in whole
// metres: {"↑85m", "↓40m"}; an empty text for the one that does not.
std::pair<QString, QString> HillMarks(const PlanRow& row);

// Paints every page of the band on the device, A4 portrait without margins; the big
// number of each row is the time of day or else the time from the gun.
void PaintBand(QPagedPaintDevice& device, const RacePlan& plan, bool timeOfDay);

}  // namespace kelmira
