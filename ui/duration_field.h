// A box for a span that may run past a day, written as ultra results write it: hours past
// 24 ("28:30:00"), or minutes and seconds for a pace ("10:37"). The time pickers
// (ui/time_picker.h) hold a time of day and stop at 23:59:59; this one holds whole seconds
// up to its most, 239:59:59 for a goal.
#pragma once

#include <QAbstractSpinBox>
#include <cstdint>

#include "core/duration_text.h"

namespace kelmira {

class DurationField : public QAbstractSpinBox {
    Q_OBJECT

public:
    // H:MM:SS (HoursMinutes) or M:SS (MinutesSeconds), from 0 to most seconds.
    DurationField(DurationPair shape, std::int64_t most, QWidget* parent);

    std::int64_t value() const { return value_; }
    // Shows seconds, held within 0 and the most; no signal.
    void setValue(std::int64_t seconds);
    std::int64_t most() const { return most_; }
    // What a refused text is told: "目標タイムは 239:59:59 までです。"
    void setLimitMessage(const QString& message) { limitMessage_ = message; }

    QValidator::State validate(QString& input, int& pos) const override;
    // The arrows and PageUp/PageDown step the part under the cursor: hours, minutes or seconds.
    void stepBy(int steps) override;

signals:
    // The runner set a new value: typed and ended with Enter or by leaving the box, or stepped.
    void valueEdited(std::int64_t seconds);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Takes the typed text: a new value is kept and said; a text that is no span within
    // the most is refused with a message and the box shows its value again.
    void commit();
    QString text(std::int64_t seconds) const;
    // The seconds one step of the part under the cursor is.
    std::int64_t stepSize() const;

    DurationPair shape_;
    std::int64_t most_;
    std::int64_t value_ = 0;
    QString limitMessage_;
    bool committing_ = false;
};

}  // namespace kelmira
