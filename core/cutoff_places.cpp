#include "core/cutoff_places.h"

#include <cmath>
#include <cstddef>
#include <map>

namespace kelmira {

std::vector<CutoffReplaced> PutCutoffs(std::vector<Cutoff>& list, const std::vector<Cutoff>& added,
                                       std::optional<double> distance) {
    // the list's places in order, each with where it stands; a place that is no number
    // is never the same as another (SamePlace) and stays out
    std::multimap<double, std::size_t> places;
    const auto index = [&](std::size_t at) {
        const double place = PlacePosition(list[at], distance);
        if (!std::isnan(place)) places.emplace(place, at);
    };
    for (std::size_t at = 0; at < list.size(); ++at) index(at);

    std::vector<CutoffReplaced> replaced;
    for (const Cutoff& cutoff : added) {
        const double place = PlacePosition(cutoff, distance);
        // the first in the list at the same place: SamePlace decides among the places
        // twice its reach around, wide enough for every rounding of the difference
        auto same = places.end();
        if (!std::isnan(place)) {
            const auto last = places.upper_bound(place + 2.0 * kSamePlaceKm);
            for (auto it = places.lower_bound(place - 2.0 * kSamePlaceKm); it != last; ++it) {
                if (SamePlace(list[it->second], cutoff, distance) && (same == places.end() || it->second < same->second)) {
                    same = it;
                }
            }
        }
        if (same == places.end()) {
            list.push_back(cutoff);
            index(list.size() - 1);
            continue;
        }
        const std::size_t at = same->second;
        places.erase(same);
        if (!(list[at] == cutoff)) replaced.push_back({list[at], cutoff});
        list[at] = cutoff;
        index(at);
    }
    return replaced;
}

}  // namespace kelmira
