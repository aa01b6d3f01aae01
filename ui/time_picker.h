// The time pickers hold a time of day in whole seconds; the calculation speaks TDateTime.
#pragma once

#include <QTimeEdit>

#include "core/clock_time.h"

namespace kelmira {

// A time-of-day picker that behaves like the desktop's own: a single stop in
// the tab order (Tab leaves it; the arrow keys move between its fields), and a
// click on hours, minutes or seconds selects that field, so typing replaces it.
class TimePicker : public QTimeEdit {
public:
    TimePicker(QTime time, QWidget* parent);

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The picker's time of day, zero date.
TDateTime PickerValue(const QTimeEdit* picker);

// Shows v's time of day, rounded to the millisecond and then cut to the whole
// second, as the time text of the same value would read (a negative value by its magnitude).
void SetPickerValue(QTimeEdit* picker, TDateTime v);

}  // namespace kelmira
