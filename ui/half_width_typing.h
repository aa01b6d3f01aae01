// What a Japanese input method commits into a box of numbers, folded to ASCII.
#pragma once

#include <QObject>

class QWidget;

namespace kelmira {

// Folds the text an input method commits into a box (a line edit or a spin box) to
// ASCII where it is a full-width form (core's HalfWidth: "４２．１９５" -> "42.195"), so
// that the box takes it as if typed on the ASCII keys. What is being composed shows as
// the input method draws it.
class HalfWidthTyping : public QObject {
public:
    // Folds what is committed into box from now on; owned by the box.
    static void Install(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit HalfWidthTyping(QObject* parent) : QObject(parent) {}
};

}  // namespace kelmira
