// Information messages: version, copyright and where to send requests.
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

#include "core/build_settings.h"
#include "ui/main_form.h"
#include "ui/message_box.h"
#include "ui/texts.h"

namespace kelmira {

namespace {

QString CopyrightNotice() {
    return QStringLiteral("Copyright (C) %1 %2")
        .arg(QString::fromUtf8(build::kCopyrightYear), QString::fromUtf8(build::kCopyrightHolder));
}

}  // namespace

void TForm1::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }

void TForm1::mouseDoubleClickEvent(QMouseEvent* event) {
    // the form's own surface only; the controls have no double-click of their own
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) FormDblClick();
}

void TForm1::FormDblClick() { ShowMessage(this, CopyrightNotice()); }

void TForm1::About1Click() { ShowMessage(this, QString::fromUtf8(texts::kVersionHead) + build::kShortVersion); }

void TForm1::N1Click() {
    const QString holds = QString::fromUtf8(texts::kCopyrightHolds).arg(QString::fromUtf8(build::kCopyrightHolder));
    ShowMessage(this, holds + "\n\n" + CopyrightNotice());
}

void TForm1::N2Click() {
    ShowMessage(this, QString::fromUtf8(texts::kRequestsTo) + "\n" + QString::fromUtf8(build::kRequestEmail));
}

}  // namespace kelmira
