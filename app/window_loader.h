// Opens the window from its module (app/window_main.h).
#pragma once

namespace kelmira {

// Loads the window module and runs the window; the exit status. A module that is
// missing or cannot be loaded is one line on standard error, status 1.
int RunWindow(int& argc, char** argv);

}  // namespace kelmira
