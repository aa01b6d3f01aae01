#include "ui/time_picker.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace kelmira {

TimePicker::TimePicker(QTime time, QWidget* parent) : QTimeEdit(time, parent) {
    lineEdit()->installEventFilter(this);
}

bool TimePicker::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

bool TimePicker::eventFilter(QObject* watched, QEvent* event) {
    // after the click has placed the cursor, select the field it landed in
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        QTimer::singleShot(0, this, [this] { setSelectedSection(currentSection()); });
    }
    return QTimeEdit::eventFilter(watched, event);
}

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
