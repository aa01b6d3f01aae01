/*
 * Swaps an input method's commit for a folded copy sent to the same box, when folding changes its
 * text.
 */
#include "ui/half_width_typing.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QWidget>

#include "core/plain_text.h"

namespace kelmira {

void HalfWidthTyping::Install(QWidget* box) { box->installEventFilter(new HalfWidthTyping(box)); }

bool HalfWidthTyping::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::InputMethod) return QObject::eventFilter(watched, event);
    const auto* typed = static_cast<QInputMethodEvent*>(event);
    const QString folded = QString::fromStdString(HalfWidth(typed->commitString().toStdString()));
    // An empty commit, as while text is still being composed, has nothing to fold and goes on
    // untouched.
    if (folded == typed->commitString()) return QObject::eventFilter(watched, event);
    // the same event with the folded text: it passes this filter unchanged
    QInputMethodEvent ascii(typed->preeditString(), typed->attributes());
    ascii.setCommitString(folded, typed->replacementStart(), typed->replacementLength());
    // Delivered before the call returns, so the event can live on the stack.
    QCoreApplication::sendEvent(watched, &ascii);
    // Stops the original, or the box would take the text twice.
    return true;
}

}  // namespace kelmira
