#include <QApplication>

#include "app/app_identity.h"
#include "ui/main_form.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    kelmira::SetApplicationTitle();
    kelmira::TForm1 Form1;
    Form1.show();
    return app.exec();
}
