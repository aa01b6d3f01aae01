#include "time_picker.h"

namespace kelmira {

TDateTime PickerValue(const QTimeEdit* picker) {
    const QTime t = picker->time();
    return EncodeTime(static_cast<std::uint16_t>(t.hour()), static_cast<std::uint16_t>(t.minute()),
                      static_cast<std::uint16_t>(t.second()), 0);
}

void SetPickerValue(QTimeEdit* picker, TDateTime v) {
    const ClockParts p = DecodeTime(v);
    picker->setTime(QTime(p.hours, p.minutes, p.seconds));
}

}  // namespace kelmira
