#include "app/windows_console.h"

#if defined(_WIN32)
#include <windows.h>

#include <cstdio>
#endif

namespace kelmira {

void AttachParentConsole() {
#if defined(_WIN32)
    // a stream redirected by the caller (kelmira goal ... > file) is already there: keep it
    const auto redirected = [](DWORD which) {
        const HANDLE handle = GetStdHandle(which);
        return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    };
    const bool out = redirected(STD_OUTPUT_HANDLE), err = redirected(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
    // The answer is UTF-8; a Japanese console reads code page 932 unless told otherwise.
    // Its own page is given back when the program ends, so the console goes on as it was.
    struct CodePage {
        UINT before = GetConsoleOutputCP();
        CodePage() { SetConsoleOutputCP(CP_UTF8); }
        ~CodePage() { SetConsoleOutputCP(before); }
    };
    static const CodePage utf8;
#endif
}

}  // namespace kelmira
