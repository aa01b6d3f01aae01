// Arbitrary recent races, exponents and targets through the prediction and its texts:
// any double (negative, zero, subnormal, huge, NaN, infinite). Beyond not crashing
// (every double that becomes a count is bounded first), a table must hold only times
// that its texts can show, VDOT times only up to the marathon, and the round trip to
// the race's own distance must give its own time by Riegel.
//
// Input: km, seconds, k, then up to seven targets, 8 bytes each in the machine's byte
// order (the seeds are little-endian); shorter input is padded with zero bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "core/prediction.h"
#include "core/prediction_text.h"

namespace {

using namespace kelmira;

constexpr std::size_t kMostTargets = 7;

void Require(bool ok, const char* what, const RecentRace& race, double k) {
    if (ok) return;
    std::fprintf(stderr, "prediction_fuzz: %s\n  km %a seconds %a k %a\n", what, race.km, race.seconds, k);
    std::abort();
}

double Read(const std::uint8_t* data, std::size_t size, std::size_t at) {
    unsigned char bytes[sizeof(double)] = {};
    if (at < size) std::memcpy(bytes, data + at, std::min(sizeof bytes, size - at));
    double x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

// "H:MM:SS" or "M:SS" with digits where digits belong, or the mark of no time.
bool Shows(const std::string& text, bool withHours) {
    if (text == "—") return true;
    const std::size_t colon = text.find(':');
    if (colon == 0 || colon == std::string::npos) return false;
    const std::size_t tail = withHours ? 6 : 3;
    return text.size() == colon + tail;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RecentRace race{Read(data, size, 0), Read(data, size, 8)};
    const double k = Read(data, size, 16);
    std::vector<double> targets;
    for (std::size_t at = 24; at < size && targets.size() < kMostTargets; at += 8) targets.push_back(Read(data, size, at));
    targets.push_back(race.km);  // the round trip

    const auto answer = Predict(race, targets, k);
    if (const auto* refused = std::get_if<PredictionRefused>(&answer)) {
        Require(refused->message && *refused->message, "a refusal without its message", race, k);
        return 0;
    }
    const auto& table = std::get<PredictionTable>(answer);
    Require(table.rows.size() == targets.size(), "a row missing", race, k);
    Require(std::isfinite(table.vdot), "no VDOT for a race in the range", race, k);
    for (const PredictionRow& row : table.rows) {
        const std::vector<std::string> cells = PredictionCells(row);
        Require(Shows(cells[1], true) && Shows(cells[3], true), "a time the text cannot show", race, k);
        Require(Shows(cells[2], false) && Shows(cells[4], false), "a pace the text cannot show", race, k);
        Require(!row.vdot || row.km <= kMarathonKm + 1e-6, "a VDOT time past the marathon", race, k);
    }
    const PredictionRow& own = table.rows.back();
    Require(own.riegel && std::fabs(own.riegel->seconds - std::round(race.seconds)) <= 1.0,
            "Riegel does not give the race back", race, k);
    (void)PredictionText(table);
    (void)PredictionTsv(table);
    return 0;
}
