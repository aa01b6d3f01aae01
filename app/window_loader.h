// Opens the window from its module (app/window_main.h).
#pragma once

#include <filesystem>

namespace kelmira {

// Where the window module is: beside the program's own file, at the place the build
// and the installation both give it, never a path compiled in from the build.
std::filesystem::path WindowModulePath();

// Loads the window module and runs the window; the exit status. A module that is
// missing or cannot be loaded is one line on standard error, status 1.
int RunWindow(int& argc, char** argv);

}  // namespace kelmira
