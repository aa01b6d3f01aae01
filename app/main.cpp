#include "app/command_line.h"
#include "app/window_loader.h"
#include "app/windows_console.h"

int main(int argc, char* argv[]) {
    // decided before any application object exists: a command never connects to a display
    if (kelmira::IsCommandLine(argc, argv)) {
        kelmira::AttachParentConsole();
        return kelmira::RunCommandLine(argc, argv);
    }
    return kelmira::RunWindow(argc, argv);
}
