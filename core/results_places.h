// The places of a plan that a results header may name: its cut-offs by their names, so
// that a table with columns 「県庁前」「ゴール」 reads its split at the cut-off 県庁前.
#pragma once

#include <vector>

#include "core/cutoff.h"
#include "core/results_table.h"

namespace kelmira {

// The named cut-offs before the finish, at their distance in a race of distance km. The
// finish's own cut-off is left out: its column is the finish time, whatever it is named.
// {30 km 「県庁前」, finish 「ゴール」}, 42.195 -> {{"県庁前", 30}}.
std::vector<NamedPlace> CutoffPlaces(const std::vector<Cutoff>& cutoffs, double distance);

}  // namespace kelmira
