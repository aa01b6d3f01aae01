#include <QApplication>

#include "main_form.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("kelmira");
    QApplication::setApplicationDisplayName("Kelmira");
    QApplication::setApplicationVersion(KELMIRA_VERSION);
    kelmira::TForm1 Form1;
    Form1.show();
    return app.exec();
}
