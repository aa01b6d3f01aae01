// A long list of cut-offs put in place at once: one cut-off a place, as PutCutoff
// (core/cutoff.h) puts each in turn, but finding each place in logarithmic time, so that
// the cut-offs of a race file, the command line and a guide file together cost n log n.
#pragma once

#include <optional>
#include <vector>

#include "core/cutoff.h"

namespace kelmira {

// A cut-off that a later one at its place replaced.
struct CutoffReplaced {
    Cutoff replaced;
    Cutoff by;
    friend bool operator==(const CutoffReplaced&, const CutoffReplaced&) = default;
};

// The list with each added cut-off put in it in turn, as PutCutoff would: one at a place
// the list holds replaces that one where it stands, else it goes at the end. What was
// replaced, in the order it happened (a cut-off replaced by its equal is not).
// {10km 10:00} + {20km 11:00, 10km 10:30} -> {10km 10:30, 20km 11:00}, {10km 10:00 by 10km 10:30}.
std::vector<CutoffReplaced> PutCutoffs(std::vector<Cutoff>& list, const std::vector<Cutoff>& added,
                                       std::optional<double> distance);

}  // namespace kelmira
