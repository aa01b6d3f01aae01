// The program without its window: `kelmira goal | lap | plan ...` prints one answer and
// ends, on QtCore alone, so that it runs where there is no display (SSH, scripts, CI).
#pragma once

namespace kelmira {

// Whether the arguments ask for the command line: anything beyond Qt's own options for
// the window ("-platform offscreen", "-style fusion"). A command (goal, lap, plan, predict) and
// --help / --version run; any other argument is a usage error (status 2), decided
// before the window would try to reach a display. No arguments, or Qt's alone, open the window.
bool IsCommandLine(int argc, char* argv[]);

// Runs the command and prints its answer; the exit status: 0 a result, 1 a refused
// calculation (its message on standard error), 2 an error in the arguments.
int RunCommandLine(int& argc, char* argv[]);

}  // namespace kelmira
