// The results files the pacing measurement reads, and the README table that names each
// race's distance and course: what is kept, what is left out, what refuses the file.
#include "bench/results_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kelmira {
namespace {

TEST(ResultsFile, RowsWithMissingAndBrokenCells) {
    const std::optional<ResultsTable> table = ReadResults(
        "finish_s,s5,s10,s21.0975\r\n"
        "3600,700,1500,\r\n"        // the last split missing
        "3700,,1600,3000\r\n"       // the first missing
        "3800,900,800,3100\r\n"     // 10 km before 5 km: not rising, missing
        "3900,900,1700,4000\r\n"    // after the finish: missing
        "abc,1,2,3\r\n"             // no finish: skipped
        "4000,1,2,3,4\r\n"          // too many cells: skipped
        "\r\n"
        "4100,1000\r\n");           // fewer cells: the rest missing
    ASSERT_TRUE(table);
    EXPECT_EQ(table->splitKm, (std::vector<double>{5.0, 10.0, 21.0975}));
    EXPECT_EQ(table->skipped, 2u);
    ASSERT_EQ(table->finishers.size(), 5u);
    using At = std::vector<std::optional<double>>;
    EXPECT_EQ(table->finishers[0].at, (At{700.0, 1500.0, std::nullopt}));
    EXPECT_EQ(table->finishers[1].at, (At{std::nullopt, 1600.0, 3000.0}));
    EXPECT_EQ(table->finishers[2].at, (At{900.0, std::nullopt, 3100.0}));
    EXPECT_EQ(table->finishers[3].at, (At{900.0, 1700.0, std::nullopt}));
    EXPECT_EQ(table->finishers[4].at, (At{1000.0, std::nullopt, std::nullopt}));
    EXPECT_EQ(table->finishers[4].finish, 4100.0);
}

TEST(ResultsFile, HeadersThatAreNoTable) {
    for (const char* text : {"", "finish,s5\n1,2\n", "finish_s,5\n", "finish_s,s10,s5\n", "finish_s,s-5\n",
                             "finish_s,s\n", "finish_s,sx\n"}) {
        EXPECT_FALSE(ReadResults(text)) << text;
    }
    EXPECT_TRUE(ReadResults("finish_s\n100\n"));  // no split points: a table of finish times
}

TEST(ResultsFile, TheReadmeTableNamesDistanceAndCourse) {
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
