// Arbitrary bytes as a results file, then summarized and planned from. Beyond not
// crashing: a refusal has its message; a table read holds only rows a plan can use (a
// finish above zero, the splits that are timed rising and before it); the summary counts
// every row and keeps no band thinner than kBandLeast; the shares chosen for a goal rise
// along the race, and the share spread between them never falls.
#include "results/results_file.h"

#include "core/results_plan.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <variant>

namespace {

using namespace kelmira;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "results_reader_fuzz: %s\n", what);
    std::abort();
}

void CheckTable(const ResultsTable& t) {
    if (t.rows == 0 || t.points.empty()) Fail("a table read with no row or no split point");
    if (t.times.size() != t.rows * t.Stride()) Fail("times that are not a whole number of rows");
    for (std::size_t r = 0; r < t.rows; ++r) {
        const float finish = t.Finish(r);
        if (!(finish > 0.0f)) Fail("a row with no finish above zero");
        float previous = 0.0f;
        for (std::size_t p = 0; p < t.points.size(); ++p) {
            const float at = t.At(r, p);
            if (std::isnan(at)) continue;
            if (!(at > previous && at < finish)) Fail("a row's splits out of order or past its finish");
            previous = at;
        }
    }
}

void CheckPlan(const ResultsTable& t) {
    const ResultsSummary summary = SummarizeResults(t);
    if (summary.Finishers() != t.rows) Fail("a summary that does not count every row");
    for (const ResultsBand& b : summary.bands) {
        if (t.rows >= kBandLeast && b.count < kBandLeast) Fail("a band thinner than the least");
        if (!(b.fastest <= b.median && b.median <= b.slowest)) Fail("a band's times out of order");
    }
    for (double goal : {static_cast<double>(t.Finish(0)), static_cast<double>(t.Finish(t.rows - 1)) * 1.1}) {
        const ResultsSelection selection = SelectResults(summary, goal);
        if (selection.enough && selection.finishers < kResultsLeast) Fail("enough with too few finishers");
        const double distance = 42.195;
        const std::vector<SharePoint> points = SharePoints(summary, selection, distance);
        const PacingCurve curve = MakePacingCurve(distance, nullptr);
        const double fade = FadeFor(curve.params, goal);
        double last = 0.0;
        for (int k = 0; k <= 200; ++k) {
            const double share = ShareAt(points, distance * k / 200.0, curve, fade);
            if (!(share >= last - 1e-12 && share <= 1.0)) Fail("a share that falls along the race");
            last = share;
        }
        if (last != 1.0) Fail("a finish that is not the whole time");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::vector<NamedPlace> places = {{"第1関門", 12.4}, {"A1", 30.0}};
    const auto read = ReadResultsBytes(bytes, QStringLiteral("results-2023.csv"), places);
    if (const auto* refused = std::get_if<ResultsRefused>(&read)) {
        if (refused->message.isEmpty()) Fail("a refusal without its message");
        return 0;
    }
    const ResultsTable& table = std::get<ResultsRead>(read).table;
    CheckTable(table);
    CheckPlan(table);
    return 0;
}
