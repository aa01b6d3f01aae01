// A results file of a real race: one row per finisher, the finish time in seconds,
// then the time from the start at each split point ("finish_s,s5,s10,..."; a column
// s<km> is the point at that many km, an empty cell a split that is missing). Read by
// the pacing measurement (bench/pacing_error.cpp), which trusts no file it is given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmira {

struct Finisher {
    double finish = 0.0;                    // seconds
    std::vector<std::optional<double>> at;  // seconds from the start, one per split point
};

struct ResultsTable {
    std::vector<double> splitKm;  // ascending, each inside the race
    std::vector<Finisher> finishers;
    std::size_t skipped = 0;  // rows left out: not a positive finish, splits not rising, ...
};

// The table in a file's text, or nothing when its header is not such a table. A row
// whose finish is not a positive number of seconds, or that has too many cells, is
// skipped; a cell that is not a positive number below the finish, or not above the
// cell before it, is missing. Header columns must rise and be positive.
// "finish_s,s5,s10\n3000,700,\n" -> split points 5, 10; one finisher at 3000 s, 700 s at 5 km.
std::optional<ResultsTable> ReadResults(std::string_view text);

// The races of a README's table ("| file | ... | distance km | course | ..."): the file
// of each row whose first cell names a .csv, its distance (the column headed "distance
// km") and its course (the first word of the column headed "course", a path relative to
// the README's folder). A row whose distance is not a positive number is left out.
struct NamedCourse {
    std::string file;
    double distanceKm = 0.0;
    std::string course;
};
std::vector<NamedCourse> ReadCourseTable(std::string_view readme);

}  // namespace kelmira
