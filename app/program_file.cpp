#include "app/program_file.h"

#include <system_error>

#if defined(_WIN32)
#include <windows.h>

#include <string>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>

#include <cstdint>
#include <cstring>
#include <string>
#endif

namespace kelmira {

#if defined(_WIN32)

std::filesystem::path ProgramFile() {
    // a long path may not fit at first; Windows paths end at 32767 wide characters
    for (DWORD size = MAX_PATH; size <= 32'768; size *= 2) {
        std::wstring path(size, L'\0');
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
        if (length == 0) return {};
        if (length < size) return path.substr(0, length);
    }
    return {};
}

#elif defined(__APPLE__)

std::filesystem::path ProgramFile() {
    std::uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);  // asks for the size it needs
    std::string path(size, '\0');
    if (_NSGetExecutablePath(path.data(), &size) != 0) return {};
    path.resize(std::strlen(path.c_str()));
    // the path the program was started with, which may hold a symbolic link
    std::error_code error;
    std::filesystem::path file = std::filesystem::canonical(path, error);
    return error ? std::filesystem::path(path) : file;
}

#else

std::filesystem::path ProgramFile() {
    std::error_code error;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : file;
}

#endif

}  // namespace kelmira
