#include "app/window_loader.h"

#include <QFileInfo>
#include <QLibrary>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/command_line_texts.h"
#include "app/program_file.h"
#include "app/window_main.h"
#include "app/windows_console.h"

namespace kelmira {

namespace {

// One line on standard error for a module the program cannot use: what, where, and
// that the installation is at fault, not the user.
int ModuleFault(const char* words, const QString& path, const QString& why) {
    AttachParentConsole();
    QString message = QString::fromUtf8(words).arg(path);
    if (!why.isEmpty()) message += ' ' + why;
    message.replace('\n', ' ');
    std::fprintf(stderr, "kelmira: %s\n", message.toUtf8().constData());
    return 1;
}

// Where the window module is: beside the program's own file, at the place the build
// and the installation both give it, never a path compiled in from the build.
std::filesystem::path WindowModulePath() {
    // KELMIRA_WINDOW_MODULE: the module's path from the program's folder (app/CMakeLists.txt)
    return (ProgramFile().parent_path() / KELMIRA_WINDOW_MODULE).lexically_normal();
}

// glibc raises the size from which a block gets pages of its own (mmap) to that of each
// such block freed, so that after the first few megabytes freed, blocks of megabytes come
// from the heap, whose pages stay with the process: the last race read at start (its file,
// its JSON document, the course's text and bytes, one after another) then adds up in the
// window's memory. A fixed size keeps every block of a mebibyte or more apart, its pages
// given back as soon as it is freed.
void GiveLargeBlocksBack() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

}  // namespace

int RunWindow(int& argc, char** argv) {
    GiveLargeBlocksBack();
    const QString path = QString::fromStdU16String(WindowModulePath().u16string());
    if (!QFileInfo(path).isFile()) return ModuleFault(cli::kNoWindowModule, path, {});
    QLibrary library(path);
    const auto windowMain = reinterpret_cast<WindowMain>(library.resolve(kWindowMainSymbol));
    if (!windowMain) return ModuleFault(cli::kBrokenWindowModule, path, library.errorString());
    // The module stays loaded until the process ends: Qt's cleanup at exit may still
    // run code of the libraries it brought in.
    return windowMain(&argc, argv);
}

}  // namespace kelmira
