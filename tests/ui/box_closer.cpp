#include "tests/ui/box_closer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>

BoxCloser::BoxCloser(const QString& answer) : answer_(answer) {
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &BoxCloser::poll);
    timer->start(10);
}

BoxCloser::~BoxCloser() {
    // every box a test saw must have shown its text as plain text
    for (const SeenBox& box : seen_) {
        if (box.format != Qt::PlainText) {
            QTest::qFail(qPrintable("a message box may show rich text: " + box.text), __FILE__, __LINE__);
        }
    }
}

void BoxCloser::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    // a file dialog's own question ("replace it?") is the file dialog's: the test answers it there
    if (qobject_cast<QFileDialog*>(box->parentWidget())) return;
    const QPoint offCentre = box->frameGeometry().center() - box->screen()->availableGeometry().center();
    SeenBox seen{box->text(), box->windowTitle(), box->icon(), {}, offCentre.manhattanLength() <= 2, box->textFormat()};
    QAbstractButton* click = box->buttons().front();
    for (QAbstractButton* button : box->buttons()) {
        seen.buttons << button->text();
        if (button->text() == answer_) click = button;
    }
    seen_ << seen;
    QTest::mouseClick(click, Qt::LeftButton);
}
