// Answers the modal message boxes that any window under test opens: finds each
// one from a timer, keeps what it showed and closes it with its first button.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>

// What a message box showed before it was closed.
struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool centredOnScreen = false;
    Qt::TextFormat format = Qt::AutoText;  // the text may carry what the user typed: plain only
};

// Closes every modal message box that opens while it lives, from a timer, by
// clicking its OK button (or the button named answer, where a box has it), and keeps
// what each one showed.
class BoxCloser : public QObject {
public:
    explicit BoxCloser(const QString& answer = {});
    ~BoxCloser() override;
    const QList<SeenBox>& seen() const { return seen_; }

private:
    void poll();
    QList<SeenBox> seen_;
    QString answer_;
};
