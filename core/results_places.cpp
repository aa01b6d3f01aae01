/*
 * Keeps the cut-offs that have a name and whose distance falls strictly between the start and the
 * finish, in their given order.
 */
#include "core/results_places.h"

namespace kelmira {

std::vector<NamedPlace> CutoffPlaces(const std::vector<Cutoff>& cutoffs, double distance) {
    std::vector<NamedPlace> places;
    for (const Cutoff& cutoff : cutoffs) {
        if (cutoff.name.empty() || cutoff.place == CutoffPlace::Finish) continue;
        const double km = CutoffKm(cutoff, distance);
        if (km > 0.0 && km < distance) places.push_back({cutoff.name, km});
    }
    return places;
}

}  // namespace kelmira
