// The results reader: what each header cell and time cell reads as, whole tables in the
// shapes runners get them (downloads, pastes, the shared folder's own format), the rows it
// skips and why, and the texts it refuses.
#include "core/results_table.h"
#include "core/results_places.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kelmira {
namespace {

// Feeds short texts to the results reader and checks what comes out, from single cells up to whole
// tables. TimeCellSeconds and ReadHeaderCell are tested alone first, because ReadResults depends
// on the same readings of times and column names. Whole tables are then reduced by Shown to one
// line, so that points and times can be compared as a string. Later tests cover the year, the
// choice between two finish columns, skipped rows and refusals. The last one passes cut-offs
// through CutoffPlaces so that their names can serve as split headers.
struct CellCase {
    const char* cell;
    double seconds;
};

TEST(ResultsTimeCell, ReadsEachWayATimeIsWritten) {
    // Two parts are minutes and seconds, and a bare number is seconds. Minutes may pass 59 only
    // when no hours stand before them: 120:00 is 7200 s, but 1:75:00 is bad. An empty cell, a dash
    // or a word for not finishing is kNoTime, kept apart from kBadTime because the two lead to
    // different skip reasons.
    const CellCase cases[] = {
        {"1:02:03", 3723},        {"25:41:09", 92469},  {"41:30", 2490},       {"3723", 3723},
        {"1:02:03.4", 3723.4},    {" 0:20:00 ", 1200},  {"120:00", 7200},      {"", kNoTime},
        {"-", kNoTime},           {"DNF", kNoTime},     {"棄権", kNoTime},     {"abc", kBadTime},
        {"1:75:00", kBadTime},    {"1:00:60", kBadTime}, {"1::00", kBadTime},  {"1:2:3:4", kBadTime},
        {"99999999999", kBadTime}, {"1e5", kBadTime},   {"-5", kBadTime},      {"3000:00:00", kBadTime},
    };
    for (const CellCase& c : cases) {
        // The two markers are compared as numbers like any time, which works only while they are
        // not NaN, since NaN is near nothing.
        EXPECT_NEAR(TimeCellSeconds(c.cell), c.seconds, 1e-9) << c.cell;
    }
}

// For a half-way column km stays 0 and half is set, because the header alone does not tell the
// race's length.
struct HeaderCase {
    const char* cell;
    ColumnRole role;
    double km;
    bool half;
};

TEST(ResultsHeaderCell, NamesSplitPointsTheFinishAndWhatIsLeftUnread) {
    // The whole cell has to fit a known form, so 5kmx and a bare 5 are left unread. A lap column
    // is unread too, although it names a distance, because a lap is not a time from the start.
    const HeaderCase cases[] = {
        {"5km", ColumnRole::Split, 5, false},        {"10 km", ColumnRole::Split, 10, false},
        {"5K", ColumnRole::Split, 5, false},         {"１５ｋｍ", ColumnRole::Split, 15, false},
        {"20km地点", ColumnRole::Split, 20, false},  {"s21.0975", ColumnRole::Split, 21.0975, false},
        {"30キロ", ColumnRole::Split, 30, false},    {"中間", ColumnRole::Split, 0, true},
        {"ハーフ", ColumnRole::Split, 0, true},      {"Half", ColumnRole::Split, 0, true},
        {"ゴール", ColumnRole::Finish, 0, false},    {"Finish", ColumnRole::Finish, 0, false},
        {"Official Time", ColumnRole::Finish, 0, false}, {"finish_s", ColumnRole::Finish, 0, false},
        {"ネットタイム", ColumnRole::Finish, 0, false},  {"順位", ColumnRole::Unread, 0, false},
        {"氏名", ColumnRole::Unread, 0, false},      {"ゼッケン", ColumnRole::Unread, 0, false},
        {"年齢", ColumnRole::Unread, 0, false},      {"5kmラップ", ColumnRole::Unread, 0, false},
        {"Lap 5K", ColumnRole::Unread, 0, false},    {"5", ColumnRole::Unread, 0, false},
        {"5kmx", ColumnRole::Unread, 0, false},      {"第1関門", ColumnRole::Split, 12.4, false},
    };
    // This name reads as a split only because it is passed in here; the 12.4 km comes from this
    // list and not from the cell.
    const std::vector<NamedPlace> places = {{"第1関門", 12.4}};
    for (const HeaderCase& c : cases) {
        const ResultsColumn column = ReadHeaderCell(c.cell, places);
        EXPECT_EQ(column.role, c.role) << c.cell;
        // The place means something only for a split, so the km and half values of the other cases
        // are not compared.
        if (c.role == ColumnRole::Split) {
            EXPECT_DOUBLE_EQ(column.place.km, c.km) << c.cell;
            EXPECT_EQ(column.place.half, c.half) << c.cell;
        }
    }
}

// A table's reading in one line: the points, then each row's times.
std::string Shown(const ResultsTable& t) {
    std::string s;
    // Kilometres are cut to whole numbers, so 21.0975 shows as 21km, the same as an exact 21
    // would.
    for (const SplitPlace& p : t.points) s += p.half ? "half " : std::to_string(static_cast<int>(p.km)) + "km ";
    s += "|";
    for (std::size_t r = 0; r < t.rows; ++r) {
        // Runs one past the last point on purpose: each row of the flat times array holds its
        // splits in order and then the finish, and rows start Stride() apart.
        for (std::size_t p = 0; p <= t.points.size(); ++p) {
            const float v = t.times[r * t.Stride() + p];
            // A split that was not timed is stored as NaN and must be tested before the cast,
            // because converting NaN to an integer is undefined.
            s += ' ' + (std::isnan(v) ? std::string("-") : std::to_string(static_cast<long>(v)));
        }
        s += ';';
    }
    return s;
}

struct TableCase {
    const char* name;
    const char* text;
    const char* shown;
};

TEST(ResultsTable, ReadsTheShapesRunnersGet) {
    // In the paste with spaces, the name in two words gives the row five pieces for four columns,
    // so its times cannot be placed by counting from the left. In the last case the byte order
    // mark is a literal of its own, because a hex escape would otherwise take the 5 of 5km as
    // another digit.
    const TableCase cases[] = {
        {"a Japanese download", "順位,氏名,ゼッケン,5km,中間,ゴール\n1,山田 太郎,101,0:20:00,0:42:00,1:25:00\n",
         "5km half | 1200 2520 5100;"},
        {"quoted cells", "\"順位\",\"氏名\",\"10km\",\"ゴール\"\n\"1\",\"Doe, Jane\",\"0:40:00\",\"1:30:00\"\n",
         "10km | 2400 5400;"},
        {"a paste with tabs", "Place\tName\t5K\tHalf\tFinish\n1\tJ D\t20:00\t42:00\t1:25:00\n",
         "5km half | 1200 2520 5100;"},
        {"a paste with spaces, a name in two words", "順位 氏名 10 km ゴール\n1 山田 太郎 0:40:00 1:30:00\n",
         "10km | 2400 5400;"},
        {"the shared folder's seconds", "finish_s,s5,s21.0975\n5100,1200,2520\n", "5km 21km | 1200 2520 5100;"},
        {"hours past a day", "50km,100km,ゴール\n10:00:00,23:10:00,25:41:09\n", "50km 100km | 36000 83400 92469;"},
        {"a split untimed is left untimed", "5km,10km,Finish\n20:00,,1:30:00\n", "5km 10km | 1200 - 5400;"},
        {"full-width digits and a title above", "第5回大会 2023年\n\n順位\t５ｋｍ\tゴール\n１\t２０：００\t１：２５：００\n",
         "5km | 1200 5100;"},
        {"a CR at each line's end and a mark", "\xEF\xBB\xBF" "5km,Finish\r\n20:00,1:25:00\r\n", "5km | 1200 5100;"},
    };
    for (const TableCase& c : cases) {
        const ResultsTable t = ReadResults(c.text);
        EXPECT_EQ(t.problem, ResultsProblem::None) << c.name;
        EXPECT_EQ(Shown(t), c.shown) << c.name;
    }
}

TEST(ResultsTable, TakesTheYearFromATitleAboveTheHeader) {
    EXPECT_EQ(ReadResults("第5回 湖畔ウルトラ 2023年 結果\n5km,ゴール\n20:00,1:25:00\n").year, 2023);
    // a title that says 記録 (a finish's name) is still a title: a header names split points too
    const ResultsTable titled = ReadResults("第12回 さくら湖マラソン 2025年 記録一覧\n順位\t5km\tネット\n1\t20:00\t1:25:00\n");
    EXPECT_EQ(titled.headerLine, 2u);
    EXPECT_EQ(titled.year, 2025);
    EXPECT_EQ(titled.rows, 1u);
    EXPECT_EQ(ReadResults("5km,ゴール\n20:00,2023\n").year, 0);  // a row is no title
}

TEST(ResultsTable, UsesTheNetTimeWhereBothAreThereAndSaysSo) {
    const ResultsTable t = ReadResults("5km,グロスタイム,ネットタイム\n20:00,1:26:00,1:25:00\n");
    ASSERT_EQ(t.rows, 1u);
    EXPECT_TRUE(t.netChosen);
    // The net 1:25:00 is 5100 s and the gross 1:26:00 is 5160 s. Whole seconds of this size are
    // exact in a float, so plain equality holds.
    EXPECT_EQ(t.Finish(0), 5100.0f);
    EXPECT_EQ(t.columns[1].role, ColumnRole::OtherFinish);
    EXPECT_EQ(t.columns[2].role, ColumnRole::Finish);
    // With only a gross time in the table, that column becomes the finish and netChosen stays
    // false.
    const ResultsTable gross = ReadResults("5km,Gun Time\n20:00,1:26:00\n");
    EXPECT_FALSE(gross.netChosen);
    EXPECT_EQ(gross.Finish(0), 5160.0f);
}

TEST(ResultsTable, SkipsAndCountsRowsItCannotUse) {
    const char* text =
        "5km,10km,ゴール\n"
        "20:00,40:00,1:30:00\n"  // 2: read
        "20:00,40:00,DNF\n"      // 3: no finish
        "20:00,40:00,1:3x:00\n"  // 4: no time
        "40:00,20:00,1:30:00\n"  // 5: out of order
        "20:00,40:00,30:00\n"    // 6: past the finish
        ",,1:30:00\n"            // 7: no split timed
        "\n"                     // an empty line is nothing
        "20:00,40:00,DNS\n";     // 9: no finish again
    // The numbers beside the rows are line numbers in the text with the header as 1. The empty
    // line is not counted as skipped but still takes number 8, which is why the last row is 9.
    const ResultsTable t = ReadResults(text);
    EXPECT_EQ(t.rows, 1u);
    const auto at = [&](SkipReason r) { return t.skipped[static_cast<int>(r)]; };
    EXPECT_EQ(at(SkipReason::Missing).count, 3u);
    EXPECT_EQ(at(SkipReason::Missing).firstLine, 3u);
    EXPECT_EQ(at(SkipReason::Unreadable).firstLine, 4u);
    EXPECT_EQ(at(SkipReason::OutOfOrder).firstLine, 5u);
    EXPECT_EQ(at(SkipReason::PastFinish).firstLine, 6u);
    EXPECT_EQ(t.SkippedCount(), 6u);
}

struct RefusedCase {
    const char* name;
    const char* text;
    ResultsProblem problem;
    // Counted from 1, also for an empty text. When no row is left it is the first skipped row, or
    // the header if no row follows it.
    std::size_t line;
    SkipReason reason;
};

TEST(ResultsTable, RefusesATextNamingTheLineAndWhy) {
    const RefusedCase cases[] = {
        {"empty", "", ResultsProblem::NoHeader, 1, SkipReason::Missing},
        {"no header", "1,山田,1:30:00\n2,佐藤,1:40:00\n", ResultsProblem::NoHeader, 1, SkipReason::Missing},
        {"splits but no finish", "順位,5km,10km\n1,20:00,40:00\n", ResultsProblem::NoFinish, 1, SkipReason::Missing},
        {"a finish but no split", "順位,氏名,ゴール\n1,A,1:30:00\n", ResultsProblem::NoSplits, 1, SkipReason::Missing},
        {"no row", "title\n5km,ゴール\n", ResultsProblem::NoRows, 2, SkipReason::Missing},
        {"no row can be read", "5km,ゴール\n\n20:00,abc\n20:00,1:30\n", ResultsProblem::NoRows, 3,
         SkipReason::Unreadable},
    };
    for (const RefusedCase& c : cases) {
        const ResultsTable t = ReadResults(c.text);
        EXPECT_EQ(t.problem, c.problem) << c.name;
        EXPECT_EQ(t.problemLine, c.line) << c.name;
        // A reason exists only when rows were skipped; in the other cases Missing just fills the
        // field.
        if (c.problem == ResultsProblem::NoRows && t.SkippedCount() > 0) {
            EXPECT_EQ(t.problemReason, c.reason) << c.name;
        }
    }
}

// Sets just the fields that naming a column needs. For Half and Finish the km is given as 0, since
// the place itself says where they are.
Cutoff Named(CutoffPlace place, double km, const char* name) {
    Cutoff cutoff;
    cutoff.place = place;
    cutoff.km = km;
    cutoff.name = name;
    return cutoff;
}

struct CutoffNamesCase {
    const char* name;
    std::vector<Cutoff> cutoffs;
    const char* shown;  // Shown() of the table read, or "" for a table refused as having no split
};

// A Japanese table whose split columns are named after the race's cut-offs reads its
// points there; the finish's cut-off never turns the finish column into a split.
TEST(ResultsTable, ReadsSplitsAtTheCutoffsNamedInItsHeader) {
    const char* text = "順位,氏名,折返し,県庁前,ゴール\n1,A,1:30:00,2:00:00,3:30:00\n";
    // Half-way is worked out from the race length, 42.195 / 2 = 21.0975. A column that no cut-off
    // names stays unread, so the second case shows only 30km. A cut-off at 50 km lies past the
    // finish and gives no place, which leaves the table without a split.
    const CutoffNamesCase cases[] = {
        {"a place and the half", {Named(CutoffPlace::Km, 30, "県庁前"), Named(CutoffPlace::Half, 0, "折返し")},
         "21km 30km | 5400 7200 12600;"},
        {"the finish named ゴール", {Named(CutoffPlace::Km, 30, "県庁前"), Named(CutoffPlace::Finish, 0, "ゴール")},
         "30km | 7200 12600;"},
        {"cut-offs without a name", {Named(CutoffPlace::Km, 30, ""), Named(CutoffPlace::Half, 0, "")}, ""},
        {"a name beyond the finish", {Named(CutoffPlace::Km, 50, "県庁前")}, ""},
    };
    for (const CutoffNamesCase& c : cases) {
        // The race length has to be passed here, because it both places the half and decides which
        // cut-offs lie beyond the finish.
        const ResultsTable t = ReadResults(text, CutoffPlaces(c.cutoffs, 42.195));
        if (*c.shown == '\0') {
            EXPECT_EQ(t.problem, ResultsProblem::NoSplits) << c.name;
        } else {
            EXPECT_EQ(Shown(t), c.shown) << c.name;
        }
    }
}

}  // namespace
}  // namespace kelmira
