// The reference that Kelmira's start-up time and memory are measured against: a Qt
// Widgets window of the same fixed size with one Japanese label and one time editor,
// and nothing else.
#include <QApplication>
#include <QLabel>
#include <QTimeEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare_window"));
    window.setFixedSize(240, 259);
    auto* label = new QLabel(QStringLiteral("ゴールタイム"), &window);
    label->move(8, 8);
    auto* time = new QTimeEdit(&window);
    time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    time->move(8, 32);
    window.show();
    return app.exec();
}
