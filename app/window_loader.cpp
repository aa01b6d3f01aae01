#include "app/window_loader.h"

#include <QLibrary>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/command_line_texts.h"
#include "app/window_main.h"

namespace kelmira {

namespace {

// The program file, before any application object exists to say where it is. On Linux
// /proc/self/exe names it however the program was found; elsewhere argv[0] is a full path.
std::filesystem::path ProgramFile(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0, error);
    return self;
}

}  // namespace

int RunWindow(int& argc, char** argv) {
    // KELMIRA_WINDOW_MODULE: the module's path from the program's folder (app/CMakeLists.txt)
    const std::filesystem::path module =
        (ProgramFile(argv[0]).parent_path() / KELMIRA_WINDOW_MODULE).lexically_normal();
    QLibrary library(QString::fromStdU16String(module.u16string()));
    using WindowMain = int (*)(int*, char**);
    const auto windowMain = reinterpret_cast<WindowMain>(library.resolve(kWindowMainSymbol));
    if (!windowMain) {
        const QString message = QString::fromUtf8(cli::kNoWindow).arg(library.errorString());
        std::fprintf(stderr, "kelmira: %s\n", message.toUtf8().constData());
        return 1;
    }
    // The module stays loaded until the process ends: Qt's cleanup at exit may still
    // run code of the libraries it brought in.
    return windowMain(&argc, argv);
}

}  // namespace kelmira
