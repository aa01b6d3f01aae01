#include "app/window_main.h"

#include <QApplication>

#include "app/app_identity.h"
#include "ui/main_form.h"

int kelmira_window_main(int* argc, char** argv) {
    QApplication app(*argc, argv);
    kelmira::SetApplicationTitle();
    kelmira::TForm1 Form1;
    Form1.show();
    // read on a thread of its own, the race arriving once the window is up
    Form1.openLastRace();
    return app.exec();
}
