// Where the running program's own file is, as the system knows it. The window module
// is found from there, so that an installed program loads its own module and no other.
#pragma once

#include <filesystem>

namespace kelmira {

// The program file, however the program was started (a full path, a relative one, a
// name found through PATH, a symbolic link): /proc/self/exe on Linux,
// GetModuleFileNameW on Windows, _NSGetExecutablePath on macOS. Empty when the system
// does not say.
std::filesystem::path ProgramFile();

}  // namespace kelmira
