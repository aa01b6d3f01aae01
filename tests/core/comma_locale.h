// A locale whose decimal separator is a comma, for the tests that show a result does
// not depend on the process locale. glibc's names first; then the name that Windows'
// C run-times (msvcrt, which MinGW uses, and the UCRT of MSVC) know, as Wine does.
#pragma once

#include <clocale>
#include <initializer_list>

namespace kelmira::test {

// Sets LC_ALL to the first of these locales that exists and returns its name; nullptr
// (the locale unchanged) when none does.
inline const char* SetCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "German_Germany.1252"}) {
        if (std::setlocale(LC_ALL, name)) return name;
    }
    return nullptr;
}

}  // namespace kelmira::test
