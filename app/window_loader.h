// Opens the window from its module (app/window_main.h).
#pragma once

namespace kelmira {

// Loads the window module from beside the program and runs the window; the exit status.
// A module that is missing or broken is reported on standard error, status 1.
int RunWindow(int& argc, char** argv);

}  // namespace kelmira
