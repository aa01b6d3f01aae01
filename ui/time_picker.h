// The time pickers hold a time of day in whole seconds; the calculation speaks TDateTime.
#pragma once

#include <QTimeEdit>
#include <optional>

#include "core/clock_time.h"

namespace kelmira {

// A time-of-day picker that behaves like the desktop's own: a single stop in
// the tab order (Tab leaves it; the arrow keys move between its fields), and a
// click on hours, minutes or seconds selects that field, so typing replaces it.
//
// Typed digits fill the field they start in, two at most; a full field or a
// colon moves on to the next field, so "0:04:50" and "000450" both read
// 0:04:50, and the focus stays in the box ("13:00:00" too: the colon after the
// hours that filled their field is typing, and so is the Shift a keyboard sends on
// its own before that colon). Typing starts in the first field
// selected (all of them selected: the hours). A field typed past what it holds
// (hours over 23, minutes or seconds over 59) is refused with the window's
// message, and the box goes back to what it held before the typing began.
//
// The picker shows H:mm:ss or HH:mm:ss; where such a text is too wide for the box
// (ten hours or more in a small font stand-in), its digits narrow until it fits.
class TimePicker : public QTimeEdit {
public:
    TimePicker(QTime time, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What is being typed: the time before it began and the field it began in, the
    // field the next digit goes to and the digits it holds so far, and the time it
    // left the box showing.
    struct Typing {
        QTime before;
        int start = 0;
        int field = 0;
        int value = 0;
        int digits = 0;
        bool filled = false;  // the field was reached by filling the one before
        QTime shown;
    };
    Typing& typing();
    void typeDigit(int digit);
    void typeColon();
    // Types the digits and colons an input method commits; false for any other text.
    bool typeCommitted(const QInputMethodEvent* event);
    void setField(int field, int value);
    void selectField(int field);
    void refuse(Typing t);
    // The field under the cursor, or the first of a selection.
    int fieldAtCursor() const;
    // Narrows the digits just enough for the whole text to show; their own width where it fits.
    void fitText();

    std::optional<Typing> typed;
    int narrowedTo = 100;  // the stretch of the line edit's font, per cent
};

// The picker's time of day, zero date.
TDateTime PickerValue(const QTimeEdit* picker);

// Shows v's time of day, rounded to the millisecond and then cut to the whole
// second, as the time text of the same value would read (a negative value by its magnitude).
void SetPickerValue(QTimeEdit* picker, TDateTime v);

}  // namespace kelmira
