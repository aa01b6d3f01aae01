// On Windows the program is a GUI executable, which gets no console: a command typed in
// a console would print nothing there. Elsewhere the standard streams are the terminal's.
#pragma once

namespace kelmira {

// Attaches to the console of the process that started the program, if it has one, and
// points the standard streams at it, in UTF-8. Does nothing outside Windows, and nothing when the
// program was not started from a console (or its streams were redirected to files or pipes).
void AttachParentConsole();

}  // namespace kelmira
