#include "ui/duration_field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "ui/controls.h"
#include "ui/message_box.h"

namespace kelmira {

DurationField::DurationField(DurationPair shape, std::int64_t most, QWidget* parent)
    : QAbstractSpinBox(parent), shape_(shape), most_(most) {
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lineEdit()->setText(text(0));
}

QString DurationField::text(std::int64_t seconds) const {
    if (shape_ == DurationPair::MinutesSeconds) {
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void DurationField::setValue(std::int64_t seconds) {
    value_ = std::clamp<std::int64_t>(seconds, 0, most_);
    lineEdit()->setText(text(value_));
}

QValidator::State DurationField::validate(QString& input, int&) const {
    // digits, colons and their full-width forms while typing; the whole is judged on commit
    for (const QChar c : input) {
        const bool digit = (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９');
        if (!digit && c != u':' && c != u'：' && c != u' ') return QValidator::Invalid;
    }
    return ReadDuration(input.toStdString(), shape_, most_) ? QValidator::Acceptable : QValidator::Intermediate;
}

std::int64_t DurationField::stepSize() const {
    // the part the cursor is in: the colons before it tell which
    const QString shown = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    const qsizetype before = shown.left(cursor).count(u':');
    const qsizetype parts = shown.count(u':') + 1;
    const qsizetype fromRight = parts - 1 - before;  // 0: seconds, 1: minutes, 2: hours
    return fromRight <= 0 ? 1 : fromRight == 1 ? 60 : 3600;
}

void DurationField::stepBy(int steps) {
    const int cursor = lineEdit()->cursorPosition();
    const std::int64_t stepped = std::clamp<std::int64_t>(value_ + steps * stepSize(), 0, most_);
    if (stepped == value_) return;
    setValue(stepped);
    // the cursor stays in the part it stepped, counted from the right as the hours may grow
    const QString shown = lineEdit()->text();
    lineEdit()->setCursorPosition(std::clamp(cursor, 0, static_cast<int>(shown.size())));
    emit valueEdited(value_);
}

QAbstractSpinBox::StepEnabled DurationField::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (value_ > 0) enabled |= StepDownEnabled;
    if (value_ < most_) enabled |= StepUpEnabled;
    return enabled;
}

void DurationField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        commit();
        // Enter also belongs to the window (its default button), as in a spin box
        event->ignore();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void DurationField::focusOutEvent(QFocusEvent* event) {
    // a message box taking the focus is not the runner leaving the box
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) commit();
    QAbstractSpinBox::focusOutEvent(event);
}

void DurationField::commit() {
    if (committing_) return;
    committing_ = true;
    const QString typed = lineEdit()->text();
    const std::optional<std::int64_t> read = ReadDuration(typed.toStdString(), shape_, most_);
    if (!read) {
        lineEdit()->setText(text(value_));
        ShowMessage(this, limitMessage_.isEmpty() ? typed : limitMessage_.arg(typed));
    } else if (*read != value_) {
        setValue(*read);
        emit valueEdited(value_);
    } else {
        setValue(*read);  // the value in its own shape: "5:0:00" typed over shows 5:00:00
    }
    committing_ = false;
}

}  // namespace kelmira
