// Putting many cut-offs in place at once (PutCutoffs): a guide file's or the command line's
// cut-offs, every other one at a place already taken, grows as n log n, not n². Google
// Benchmark fits the complexity over the sizes and prints it (BigO, RMS).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/cutoff_places.h"

namespace {

using namespace kelmira;

std::vector<Cutoff> Spread(std::int64_t count) {
    std::vector<Cutoff> cutoffs;
    for (std::int64_t i = 0; i < count; ++i) {
        // half the places twice, the second closing later
        const double km = 0.02 + static_cast<double>(i / 2) * 0.001;
        cutoffs.push_back({CutoffPlace::Km, km, EncodeTime(static_cast<std::uint16_t>(10 + i % 2), 0, 0, 0), 0, {}});
    }
    return cutoffs;
}

void PutManyCutoffs(benchmark::State& state) {
    const std::vector<Cutoff> added = Spread(state.range(0));
    for (auto _ : state) {
        std::vector<Cutoff> list;
        benchmark::DoNotOptimize(PutCutoffs(list, added, 1'000.0));
        benchmark::DoNotOptimize(list.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(PutManyCutoffs)->RangeMultiplier(10)->Range(100, 100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
