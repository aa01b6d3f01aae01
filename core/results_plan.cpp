/*
 * Reduces a results table to bands of finish time, then reads from those bands the shares a goal's
 * plan runs on. SummarizeResults sorts row numbers by finish, cuts that order into spans and has
 * Band reduce each span to a count and medians. From there on the rows are not needed:
 * SelectResults widens a window around the goal until it holds enough finishers, SharePoints sets
 * the selected shares on the race's distance, and PlanFromResults runs both. The bands must stay
 * in order of finish, since a selection takes its range from the first and last band chosen.
 */
#include "core/results_plan.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "core/checked_number.h"
#include "core/cutoff.h"
#include "core/results_words.h"

namespace kelmira {

namespace {

// The median of values, the mean of the middle two of an even count; NaN of none.
double Median(std::vector<double>& values) {
    if (values.empty()) return NAN;
    const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    // This reorders the caller's vector. Afterwards nothing before mid is greater than *mid, so
    // for an even count the largest value of that part is the lower of the middle two.
    std::nth_element(values.begin(), mid, values.end());
    if (values.size() % 2 == 1) return *mid;
    return (*mid + *std::max_element(values.begin(), mid)) / 2.0;
}

// The value at which the weights reach half of their sum, the values taken in order.
double WeightedMedian(std::vector<std::pair<double, std::uint32_t>>& values) {
    std::sort(values.begin(), values.end());
    std::uint64_t total = 0;
    for (const auto& v : values) total += v.second;
    std::uint64_t sum = 0;
    // The weights are whole numbers, so the test for exactly half is exact. Shares 0.48 and 0.50
    // with 5 finishers each give 0.49; with 5 and 20 the sum first reaches half at 0.50, which is
    // returned.
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += values[i].second;
        // exactly half the weight below: the middle lies between this value and the next
        if (2 * sum == total && i + 1 < values.size()) return (values[i].first + values[i + 1].first) / 2.0;
        if (2 * sum >= total) return values[i].first;
    }
    return values.empty() ? 0.0 : values.back().first;
}

// The span from..to must hold at least one row and order must be sorted by finish, as the range is
// read from the first and last values.
ResultsBand Band(const ResultsTable& table, const std::vector<std::uint32_t>& order, std::size_t from, std::size_t to) {
    ResultsBand band;
    band.count = static_cast<std::uint32_t>(to - from);
    std::vector<double> values;
    values.reserve(to - from);
    for (std::size_t i = from; i < to; ++i) values.push_back(table.Finish(order[i]));
    // the range to whole minutes outward: no one finisher's own time is kept as an end
    band.fastest = std::floor(values.front() / 60.0) * 60.0;
    band.slowest = std::ceil(values.back() / 60.0) * 60.0;
    // Median reorders values, so the fastest and slowest have to be read before this call.
    band.median = Median(values);
    for (std::size_t p = 0; p < table.points.size(); ++p) {
        values.clear();
        for (std::size_t i = from; i < to; ++i) {
            const std::uint32_t r = order[i];
            // An untimed split is left out of this point's median only; the row still counts in
            // the band. With no time at all the median is NaN, which keeps shares aligned with
            // points.
            const float at = table.At(r, p);
            if (!std::isnan(at)) values.push_back(static_cast<double>(at) / static_cast<double>(table.Finish(r)));
        }
        band.shares.push_back(Median(values));
    }
    return band;
}

}  // namespace

bool operator==(const ResultsBand& a, const ResultsBand& b) {
    // NaN is unequal to itself, so a plain comparison would make a band with an untimed point
    // differ from its own copy.
    const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return a.count == b.count && a.fastest == b.fastest && a.median == b.median && a.slowest == b.slowest &&
           std::equal(a.shares.begin(), a.shares.end(), b.shares.begin(), b.shares.end(), same);
}

std::size_t ResultsSummary::Finishers() const {
    std::size_t n = 0;
    for (const ResultsBand& b : bands) n += b.count;
    return n;
}

ResultsSummary SummarizeResults(const ResultsTable& table) {
    ResultsSummary summary;
    summary.points = table.points;
    summary.pointNames = table.pointNames;
    summary.year = table.year;
    std::vector<std::uint32_t> order(table.rows);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return table.Finish(a) < table.Finish(b); });
    // bands of kBandWidth of their fastest finish, each of kBandLeast at least; a last
    // band too thin joins the one before
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t from = 0; from < order.size();) {
        // A span opening at 10000 s takes finishes up to about 10100 s, and goes beyond that only
        // while it is short of kBandLeast.
        const double limit = static_cast<double>(table.Finish(order[from])) * (1.0 + kBandWidth);
        std::size_t to = from + 1;
        while (to < order.size() && (to - from < kBandLeast || table.Finish(order[to]) <= limit)) ++to;
        // Only the end of the table can leave a span this thin. With no span before it, a table of
        // fewer than kBandLeast rows still gives one thin band.
        if (to - from < kBandLeast && !spans.empty()) spans.back().second = to;
        else spans.emplace_back(from, to);
        from = to;
    }
    for (const auto& [from, to] : spans) summary.bands.push_back(Band(table, order, from, to));
    return summary;
}

ResultsSelection SelectResults(const ResultsSummary& summary, double goalSeconds) {
    ResultsSelection selection;
    // Written as a negation so that a NaN goal is turned away along with zero and negative ones.
    if (!(goalSeconds > 0.0)) return selection;
    std::vector<const ResultsBand*> chosen;
    // widths counted in whole steps, so that the last is exactly the most
    const int steps = static_cast<int>(std::lround((kSelectMost - kSelectFirst) / kSelectStep));
    // The steps come to 5, so k gives six widths from 0.05 to 0.30. For a goal of 12000 s the
    // window grows from 600 s to 3600 s either side.
    for (int k = 0; k <= steps; ++k) {
        const double width = kSelectFirst + kSelectStep * k;
        chosen.clear();
        std::size_t count = 0;
        for (const ResultsBand& b : summary.bands) {
            if (std::abs(b.median - goalSeconds) <= width * goalSeconds) {
                chosen.push_back(&b);
                count += b.count;
            }
        }
        // Set on every pass, so that a selection that never reaches enough still reports the
        // widest window and its count, which ResultsNote prints.
        selection.width = width;
        selection.finishers = count;
        if (count >= kResultsLeast) {
            selection.enough = true;
            break;
        }
    }
    if (!selection.enough || chosen.empty()) return selection;
    selection.fastest = chosen.front()->fastest;
    selection.slowest = chosen.back()->slowest;
    std::vector<std::pair<double, std::uint32_t>> values;
    for (std::size_t p = 0; p < summary.points.size(); ++p) {
        values.clear();
        for (const ResultsBand* b : chosen) {
            if (p < b->shares.size() && !std::isnan(b->shares[p])) values.emplace_back(b->shares[p], b->count);
        }
        // NaN holds the place of a point no chosen band has timed, because SharePoints pairs
        // shares with points by index.
        selection.shares.push_back(values.empty() ? NAN : WeightedMedian(values));
    }
    return selection;
}

std::vector<SharePoint> SharePoints(const ResultsSummary& summary, const ResultsSelection& selection,
                                    double distanceKm) {
    std::vector<SharePoint> points;
    if (!selection.enough) return points;
    for (std::size_t p = 0; p < summary.points.size() && p < selection.shares.size(); ++p) {
        const double km = summary.points[p].half ? distanceKm / 2.0 : summary.points[p].km;
        const double share = selection.shares[p];
        // The negated tests also drop a NaN share.
        if (!(km < distanceKm - kSamePlaceKm) || !(share > 0.0 && share < 1.0)) continue;
        // Each point is held against the last one kept, so distance and share both rise strictly.
        // After 10 km at 0.24, a 15 km point at 0.23 is dropped.
        if (!points.empty() && !(km > points.back().km + kSamePlaceKm && share > points.back().share)) continue;
        points.push_back({km, share});
    }
    return points;
}

std::string ResultsClock(double seconds) {
    // round to the nearest second (a half away from zero), held to a day count a clock shows
    const std::int64_t whole = SaturatedInt64(std::round(std::clamp(seconds, 0.0, 1e9)));
    const std::int64_t h = whole / 3600;
    const std::int64_t m = whole / 60 % 60;
    const std::int64_t s = whole % 60;
    std::string text = std::to_string(h) + ':';
    if (m < 10) text += '0';
    text += std::to_string(m) + ':';
    if (s < 10) text += '0';
    return text + std::to_string(s);
}

std::string ResultsNote(const ResultsSummary& summary, const ResultsSelection& selection) {
    using namespace results_words;
    if (!selection.enough) return kTooFew + std::to_string(selection.finishers) + kTooFewTail;
    std::string note = summary.year > 0 ? std::to_string(summary.year) + kYear : std::string();
    return note + kResults + std::to_string(selection.finishers) + kPeople + ResultsClock(selection.fastest) + kRange +
           ResultsClock(selection.slowest) + kFrom;
}

std::string PlanFromResults(PlanSettings& settings, const ResultsSummary& summary, double runningSeconds,
                            double distanceKm) {
    const ResultsSelection selection = SelectResults(summary, runningSeconds);
    // With too few finishers this empties the shares, so none from an earlier call remain beside
    // the typical setting.
    settings.shares = SharePoints(summary, selection, distanceKm);
    if (!selection.enough) settings.typical = true;
    return ResultsNote(summary, selection);
}

}  // namespace kelmira
