// The README table of a results folder, which names each race's distance and course for
// the pacing measurement: what is kept and what is left out.
#include "bench/course_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmira {
namespace {

TEST(CourseTable, TheReadmeTableNamesDistanceAndCourse) {
    const std::vector<NamedCourse> races = ReadCourseTable(
        "# Results\n\n| file | race | distance km | course | licence |\n|---|---|---|---|---|\n"
        "| a-2016.csv | A | 42.195 | courses/a.gpx | MIT |\n"
        "| b-2015.csv | B | 161.7 | courses/b_1..3.gpx (approximate, no elevation) | none |\n"
        "| c.csv | C | far | c.gpx | none |\n"
        "| notes.md | D | 10 | d.gpx | none |\n\n"
        "| file | other table |\n|---|---|\n| e.csv | x |\n");
    ASSERT_EQ(races.size(), 2u);
    EXPECT_EQ(races[0].file, "a-2016.csv");
    EXPECT_EQ(races[0].distanceKm, 42.195);
    EXPECT_EQ(races[0].course, "courses/a.gpx");
    EXPECT_EQ(races[1].course, "courses/b_1..3.gpx");
    EXPECT_EQ(races[1].distanceKm, 161.7);
}

}  // namespace
}  // namespace kelmira
