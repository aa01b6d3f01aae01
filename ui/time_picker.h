// The time pickers hold a time of day in whole seconds; the calculation speaks TDateTime.
#pragma once

#include "clock_time.h"

class QTimeEdit;

namespace kelmira {

// The picker's time of day, zero date.
TDateTime PickerValue(const QTimeEdit* picker);

// Shows v's time of day, rounded to the millisecond and then cut to the whole
// second, as the time text of the same value would read (a negative value by its magnitude).
void SetPickerValue(QTimeEdit* picker, TDateTime v);

}  // namespace kelmira
