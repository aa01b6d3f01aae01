// The races of a results folder's README: its table names each results file's distance and
// course. Read by the pacing measurement (bench/pacing_error.cpp), which trusts no file it is
// given; the results files themselves are read by the core (core/results_table.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelmira {

// The races of a README's table ("| file | ... | distance km | course | ..."): the file
// of each row whose first cell names a .csv, its distance (the column headed "distance
// km") and its course (the first word of the column headed "course", a path relative to
// the README's folder). A row whose distance is not a positive number is left out.
// "| a.csv | 42.195 | courses/a.gpx (approximate) |" under such a header -> {a.csv, 42.195, courses/a.gpx}.
struct NamedCourse {
    std::string file;
    double distanceKm = 0.0;
    std::string course;
};
std::vector<NamedCourse> ReadCourseTable(std::string_view readme);

}  // namespace kelmira
