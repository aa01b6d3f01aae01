#include "ui/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "ui/texts.h"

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

SaveAnswer AskToSave(QWidget* parent, const QString& text) {
    ScreenCentredBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text,
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);  // the text names a file
    box.button(QMessageBox::Save)->setText(QString::fromUtf8(texts::kAnswerSave));
    box.button(QMessageBox::Discard)->setText(QString::fromUtf8(texts::kAnswerDiscard));
    box.button(QMessageBox::Cancel)->setText(QString::fromUtf8(texts::kAnswerCancel));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return SaveAnswer::Save;
    case QMessageBox::Discard: return SaveAnswer::Discard;
    default: return SaveAnswer::Cancel;
    }
}

}  // namespace kelmira
