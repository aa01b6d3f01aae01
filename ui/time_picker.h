// The time pickers hold a time of day in whole seconds; the calculation speaks TDateTime.
#pragma once

#include <QTimeEdit>

#include "clock_time.h"

namespace kelmira {

// A time-of-day picker that behaves as a single stop in the tab order: Tab
// leaves it, and the arrow keys move between its hours, minutes and seconds.
class TimePicker : public QTimeEdit {
public:
    using QTimeEdit::QTimeEdit;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// The picker's time of day, zero date.
TDateTime PickerValue(const QTimeEdit* picker);

// Shows v's time of day, rounded to the millisecond and then cut to the whole
// second, as the time text of the same value would read (a negative value by its magnitude).
void SetPickerValue(QTimeEdit* picker, TDateTime v);

}  // namespace kelmira
