// Arbitrary bytes through the README table reader of the pacing measurement. Beyond not
// crashing, what is read must hold what the reader promises: every race of the table with
// a .csv file, a positive distance and one word of course.
#include "bench/course_table.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "course_table_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const kelmira::NamedCourse& race : kelmira::ReadCourseTable(text)) {
        if (race.file.size() < 5 || race.file.substr(race.file.size() - 4) != ".csv") Fail("a race without a .csv");
        if (!(race.distanceKm > 0.0) || !std::isfinite(race.distanceKm)) Fail("a race of no distance");
        if (race.course.find(' ') != std::string::npos) Fail("a course of more than one word");
    }
    return 0;
}
