// The program without its window: `kelmira goal | lap | plan ...` prints one answer and
// ends, on QtCore alone, so that it runs where there is no display (SSH, scripts, CI).
#pragma once

namespace kelmira {

// Whether the arguments ask for the command line: the first one is a command (goal, lap,
// plan) or --help / --version. Anything else, Qt's own options included, opens the window.
bool IsCommandLine(int argc, char* argv[]);

// Runs the command and prints its answer; the exit status: 0 a result, 1 a refused
// calculation (its message on standard error), 2 an error in the arguments.
int RunCommandLine(int& argc, char* argv[]);

}  // namespace kelmira
