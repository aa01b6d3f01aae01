// Arbitrary bytes through the results file reader and the README table reader of the
// pacing measurement. Beyond not crashing, what is read must hold what the readers
// promise: split points positive and rising, every finisher's time positive and finite,
// each split time it keeps positive, rising and before the finish; every race of the
// table with a .csv file, a positive distance and one word of course.
#include "bench/results_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "results_file_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto table = kelmira::ReadResults(text)) {
        double before = 0.0;
        for (const double km : table->splitKm) {
            if (!(km > before) || !std::isfinite(km)) Fail("split points not positive and rising");
            before = km;
        }
        for (const kelmira::Finisher& f : table->finishers) {
            if (!(f.finish > 0.0) || !std::isfinite(f.finish)) Fail("a finish time not positive");
            if (f.at.size() != table->splitKm.size()) Fail("a finisher without a cell for each split point");
            double last = 0.0;
            for (const auto& at : f.at) {
                if (!at) continue;
                if (!(*at > last) || !(*at < f.finish)) Fail("split times not rising before the finish");
                last = *at;
            }
        }
    }
    for (const kelmira::NamedCourse& race : kelmira::ReadCourseTable(text)) {
        if (race.file.size() < 5 || race.file.substr(race.file.size() - 4) != ".csv") Fail("a race without a .csv");
        if (!(race.distanceKm > 0.0) || !std::isfinite(race.distanceKm)) Fail("a race of no distance");
        if (race.course.find(' ') != std::string::npos) Fail("a course of more than one word");
    }
    return 0;
}
