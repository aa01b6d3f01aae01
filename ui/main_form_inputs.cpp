// The distance and lap-unit inputs: the preset list, the distance box and its
// exit check, the unit buttons; and the keys the inputs answer (Enter, Ctrl+C).
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTimer>
#include <iterator>

#include "ui/main_form.h"
#include "ui/message_box.h"
#include "core/text_to_float.h"
#include "ui/texts.h"

namespace kelmira {

namespace {

bool IsNumber(const QLineEdit* edit) { return TextToFloat(edit->text().toStdString()).has_value(); }

}  // namespace

void TForm1::cmb1Change(int index) {
    if (index > 0 && index < static_cast<int>(std::size(texts::kPresets))) {
        Edit1->setText(QString::fromUtf8(texts::kPresets[index].distance));
    }
    // the box takes typing only for "(手入力)"
    Edit1->setEnabled(index == 0);
}

void TForm1::showDistance(const QString& distance) {
    // the preset that puts this distance in the box, else typed by hand
    int preset = 0;
    for (int i = 1; i < static_cast<int>(std::size(texts::kPresets)); ++i) {
        if (distance == QString::fromUtf8(texts::kPresets[i].distance)) preset = i;
    }
    cmb1->setCurrentIndex(preset);
    cmb1Change(preset);
    if (preset == 0) Edit1->setText(distance);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    startRaceReadOnExpose(watched, event);
    switch (event->type()) {
    case QEvent::FocusOut:
        if (watched == Edit1) noteEdit1FocusOut(static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::KeyPress:
        if (runOnEnter(watched, static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::ShortcutOverride:
        // not taken here: Ctrl+C goes on to the window's pace band
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && copyIsPaceBand(watched)) return true;
        // nor the window's own keys (Ctrl+E, Ctrl+R, Ctrl+O, Ctrl+S), which a text box
        // would take for its own on some desktops (Ctrl+E: to the end of the line)
        if (isWindowKey(static_cast<QKeyEvent*>(event))) return true;
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::noteEdit1FocusOut(Qt::FocusReason reason) {
    // Only a move to another control counts: not the window losing focus, nor a
    // menu or message box taking it for a while.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    // Checked once the focus change is over, so that a message box never opens
    // in the middle of the click that moved the focus.
    edit1ExitPending = true;
    QTimer::singleShot(0, this, [this] { settleEdit1Exit(); });
}

bool TForm1::runOnEnter(QObject* input, QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (input != Edit1 && input != dtpLap && input != dtLos && input != dtpTime) return false;
    if (auto* picker = qobject_cast<QAbstractSpinBox*>(input)) picker->interpretText();  // take what is typed
    const bool other = key->modifiers() & Qt::ShiftModifier;
    // the goal feeds "≪", the distance and the lap "≫"; the loss changes either, so it
    // repeats the last calculation: after "≪" a "≫" would start from the rounded lap
    // and move the goal
    bool lapFromGoal = input == dtpTime;
    if (input == dtLos) lapFromGoal = last && last->direction == Direction::LapFromGoal;
    if (lapFromGoal != other) {
        Button2Click();
    } else {
        Button1Click();
    }
    return true;
}

bool TForm1::copyIsPaceBand(QObject* input) const {
    if (input == Edit1) return !Edit1->hasSelectedText();
    return input == dtpLap || input == dtpTime || input == dtLos || input == dtpLosLap;
}

bool TForm1::isWindowKey(const QKeyEvent* key) const {
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : actions()) {
        if (!action->isEnabled()) continue;
        for (const QKeySequence& shortcut : action->shortcuts()) {
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch) return true;
        }
    }
    return false;
}

bool TForm1::settleEdit1Exit() { return !edit1ExitPending || Edit1Exit(); }

bool TForm1::Edit1Exit() {
    edit1ExitPending = false;
    if (IsNumber(Edit1)) return true;  // any number passes, zero and negatives too
    ShowMessage(this, QString::fromUtf8(texts::kBadValue));
    Edit1->setText("0");
    return false;
}

void TForm1::RadioButton1Click(int tag) { LapKm = static_cast<quint16>(tag); }

}  // namespace kelmira
