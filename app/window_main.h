// The window's entry point, in the module that the program loads only to open the
// window, so that the command line never loads Qt Gui or Widgets. The module defines
// it and the loader looks it up; both include this header, so the pointer type the
// loader calls through is the definition's own (WindowMain).
#pragma once

#include <QtGlobal>

// The symbol the program looks up by name, unmangled.
inline constexpr char kWindowMainSymbol[] = "kelmira_window_main";

// Opens the main window and runs it until it closes; the exit status of the event loop.
// argc stays alive for the whole run, as QApplication requires; Qt's own options
// ("-platform offscreen") are taken from the arguments as usual.
extern "C" Q_DECL_EXPORT int kelmira_window_main(int* argc, char** argv);

// The entry point's type, as the loader calls it.
using WindowMain = decltype(&kelmira_window_main);
