#include "ui/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace kelmira {

namespace {

// QMessageBox centres itself on its parent; these boxes belong on the middle of
// the screen. Its size is known only once it is shown, so it moves then, before
// it is mapped.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QScreen* where = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (where) move(pos() + where->availableGeometry().center() - frameGeometry().center());
    }
};

void Show(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    ScreenCentredBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);  // the text may carry what the user typed
    box.exec();
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text) { Show(parent, QMessageBox::NoIcon, text); }

void ShowErrorReport(QWidget* parent, const QString& text) { Show(parent, QMessageBox::Critical, text); }

}  // namespace kelmira
