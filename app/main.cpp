#include "app/command_line.h"
#include "app/window_loader.h"

int main(int argc, char* argv[]) {
    // decided before any application object exists: a command never connects to a display
    if (kelmira::IsCommandLine(argc, argv)) return kelmira::RunCommandLine(argc, argv);
    return kelmira::RunWindow(argc, argv);
}
