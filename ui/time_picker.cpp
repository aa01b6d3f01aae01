#include "ui/time_picker.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "core/plain_text.h"
#include "ui/controls.h"
#include "ui/message_box.h"
#include "ui/texts.h"

namespace kelmira {

namespace {

// QLineEdit keeps 2 pixels clear on either side of its text and room for the cursor
// after it (2 pixels); a text wider than what is left scrolls, and its first digits go.
constexpr int kLineEditMargins = 2 * 2 + 2;
// The narrowest the digits go, in per cent of their own width.
constexpr int kNarrowest = 60;

QFont Stretched(QFont font, int stretch) {
    font.setStretch(stretch);
    return font;
}

bool IsModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock: return true;
    default: return false;
    }
}

}  // namespace

TimePicker::TimePicker(QTime time, QWidget* parent) : QTimeEdit(time, parent) {
    lineEdit()->installEventFilter(this);
    // the box's text changes with its time, and as it is typed
    connect(this, &QTimeEdit::timeChanged, this, &TimePicker::fitText);
    connect(lineEdit(), &QLineEdit::textChanged, this, &TimePicker::fitText);
}

bool TimePicker::event(QEvent* event) {
    if (event->type() == QEvent::InputMethod && typeCommitted(static_cast<QInputMethodEvent*>(event))) {
        event->accept();
        return true;
    }
    // Tab and Shift+Tab leave the box; QDateTimeEdit would take them to its next field
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            typed.reset();
            const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            if (QWidget::focusNextPrevChild(forward)) return true;
        }
    }
    return QTimeEdit::event(event);
}

bool TimePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) typed.reset();
    // after the click has placed the cursor, select the field it landed in
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        QTimer::singleShot(0, this, [this] { setSelectedSection(currentSection()); });
    }
    return QTimeEdit::eventFilter(watched, event);
}

void TimePicker::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (plain && !isReadOnly() && text.size() == 1) {
        const QChar c = text.front();
        if (c >= u'0' && c <= u'9') {
            typeDigit(c.unicode() - u'0');
            return;
        }
        if (c == u':') {
            typeColon();
            return;
        }
    }
    // any other key ends the field being typed; but a keyboard sends Shift on its own
    // before the colon it shifts, and that is still typing
    if (!IsModifierKey(event->key())) typed.reset();
    QTimeEdit::keyPressEvent(event);
}

bool TimePicker::typeCommitted(const QInputMethodEvent* event) {
    // a Japanese input method commits full-width digits and colons ("１３：００"): typed
    // as the keys would type them, one by one
    const QString typedText = QString::fromStdString(HalfWidth(event->commitString().toStdString()));
    const bool time = !typedText.isEmpty() && std::ranges::all_of(typedText, [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u':';
    });
    if (!time || isReadOnly() || !event->preeditString().isEmpty()) return false;
    for (const QChar c : typedText) {
        if (c == u':') {
            typeColon();
        } else {
            typeDigit(c.unicode() - u'0');
        }
        if (!typed) break;  // refused: the box is back as it was
    }
    return true;
}

void TimePicker::focusInEvent(QFocusEvent* event) {
    typed.reset();
    QTimeEdit::focusInEvent(event);
}

void TimePicker::focusOutEvent(QFocusEvent* event) {
    typed.reset();
    QTimeEdit::focusOutEvent(event);
}

TimePicker::Typing& TimePicker::typing() {
    // typing goes on over what it left; a new value from elsewhere starts it anew
    if (!typed || time() != typed->shown) {
        const int field = fieldAtCursor();
        typed = Typing{time(), field, field, 0, 0, false, time()};
    }
    return *typed;
}

void TimePicker::typeDigit(int digit) {
    Typing& t = typing();
    t.value = t.value * 10 + digit;
    ++t.digits;
    t.filled = false;
    if (t.value > (sectionAt(t.field) == HourSection ? 23 : 59)) {
        refuse(t);
        return;
    }
    setField(t.field, t.value);
    if (t.digits == 2) {
        // a full field moves on; typing on in the last one starts it again
        t.filled = t.field + 1 < sectionCount();
        if (t.filled) ++t.field;
        t.value = 0;
        t.digits = 0;
    }
    selectField(t.field);
    t.shown = time();
}

void TimePicker::typeColon() {
    Typing& t = typing();
    // just after a full field, the colon closes what the digits have closed already
    if (!t.filled && t.field + 1 < sectionCount()) ++t.field;
    t.filled = false;
    t.value = 0;
    t.digits = 0;
    selectField(t.field);
    t.shown = time();
}

void TimePicker::setField(int field, int value) {
    const QTime now = time();
    int hms[] = {now.hour(), now.minute(), now.second()};
    switch (sectionAt(field)) {
    case HourSection: hms[0] = value; break;
    case MinuteSection: hms[1] = value; break;
    case SecondSection: hms[2] = value; break;
    default: return;
    }
    setTime(QTime(hms[0], hms[1], hms[2]));
}

void TimePicker::selectField(int field) { setSelectedSection(sectionAt(field)); }

void TimePicker::refuse(Typing t) {
    // the text as typed: the field's two digits in their place
    QStringList fields = lineEdit()->text().split(u':');
    if (t.field < fields.size()) fields[t.field] = QString::number(t.value);
    const QString shown = fields.join(u':');
    typed.reset();
    setTime(t.before);
    ShowMessage(this, controls::Words(texts::kBadTime).arg(shown));
    // back where the typing began, to type it again
    setFocus();
    selectField(t.start);
}

int TimePicker::fieldAtCursor() const {
    // the pickers show H:mm:ss or HH:mm:ss: a colon before the cursor is a field before it
    const QLineEdit* edit = lineEdit();
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    return std::min(static_cast<int>(edit->text().left(at).count(u':')), sectionCount() - 1);
}

void TimePicker::resizeEvent(QResizeEvent* event) {
    QTimeEdit::resizeEvent(event);  // places the line edit
    fitText();
}

void TimePicker::changeEvent(QEvent* event) {
    QTimeEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fitText();
}

void TimePicker::fitText() {
    QLineEdit* edit = lineEdit();
    const QMargins margins = edit->textMargins();
    const int room = edit->contentsRect().width() - margins.left() - margins.right() - kLineEditMargins;
    const QString text = edit->displayText();
    if (room <= 0 || text.isEmpty()) return;
    const auto width = [&](int stretch) {
        return qRound(QFontMetricsF(Stretched(font(), stretch)).horizontalAdvance(text));
    };
    int stretch = 100;
    if (const int full = width(100); full > room) {
        // the width goes nearly in proportion to the stretch: start there, then narrow to fit
        stretch = std::clamp(static_cast<int>(100.0 * room / full), kNarrowest, 99);
        while (stretch > kNarrowest && width(stretch) > room) --stretch;
    }
    if (stretch == narrowedTo) return;
    narrowedTo = stretch;
    // the stretch alone is the line edit's own: family and size follow the picker's font
    QFont own;
    if (stretch != 100) own.setStretch(stretch);
    edit->setFont(own);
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
