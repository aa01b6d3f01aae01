// The reader of cut-off lines pasted from a race guide, and the lines written back.
#include "core/cutoff_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmira {
namespace {

// A bare time of day with no date in it, so a closing time on the following day has to be said
// through the cut-off's nextDay flag.
TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m),
                      static_cast<std::uint16_t>(s), 0);
}

Cutoff Km(double km, TDateTime closes, bool nextDay = false) { return {CutoffPlace::Km, km, closes, nextDay}; }

TEST(CutoffLines, ReadsTheWaysARaceGuideWritesThem) {
    // Each line is read alone and must give one cut-off. Half and Finish carry 0.0 because the
    // kind itself is the place. In 第1関門 5km the 1 belongs to the checkpoint's name and must not be
    // taken for the distance. 29:30 less 24 hours is 5:30 with nextDay set, while 0:00 is plain
    // midnight and leaves the flag off.
    const struct { const char* line; Cutoff cutoff; } cases[] = {
        {"5 9:53", Km(5, At(9, 53, 0))},
        {"5km\t9:53:00", Km(5, At(9, 53, 0))},
        {"5 km 9:53", Km(5, At(9, 53, 0))},
        {"5K 9:53", Km(5, At(9, 53, 0))},
        {"5km9:53", Km(5, At(9, 53, 0))},
        {"21.0975km 11:40", Km(21.0975, At(11, 40, 0))},
        {"中間点 11:40", {CutoffPlace::Half, 0.0, At(11, 40, 0), false}},
        {"中間 11:40:30", {CutoffPlace::Half, 0.0, At(11, 40, 30), false}},
        {"ゴール 15:10", {CutoffPlace::Finish, 0.0, At(15, 10, 0), false}},
        {"フィニッシュ　15:10", {CutoffPlace::Finish, 0.0, At(15, 10, 0), false}},
        {"Finish 15:10", {CutoffPlace::Finish, 0.0, At(15, 10, 0), false}},
        {"５ｋｍ　９：５３", Km(5, At(9, 53, 0))},
        {"５ＫＭ\t９：５３：００", Km(5, At(9, 53, 0))},
        {"１０．５ｋｍ　１０：１０", Km(10.5, At(10, 10, 0))},
        {"50 翌3:00", Km(50, At(3, 0, 0), true)},
        {"50km 翌日3:00", Km(50, At(3, 0, 0), true)},
        {"80km +1 5:30", Km(80, At(5, 30, 0), true)},
        {"80km ＋１ ５：３０", Km(80, At(5, 30, 0), true)},
        {"80km 29:30", Km(80, At(5, 30, 0), true)},   // hours past 24: the next day
        {"5km地点 9時53分", Km(5, At(9, 53, 0))},
        {"10キロ 10時", Km(10, At(10, 0, 0))},
        {"10km 10時10分30秒まで", Km(10, At(10, 10, 30))},
        {"第1関門 5km 9:53", Km(5, At(9, 53, 0))},
        {"第1関門 5km地点 9時53分まで", Km(5, At(9, 53, 0))},
        {"中間点11:40", {CutoffPlace::Half, 0.0, At(11, 40, 0), false}},
        {"関門 5km 9:53", Km(5, At(9, 53, 0))},
        {"5,9:53", Km(5, At(9, 53, 0))},
        {"  5km 9:53  ", Km(5, At(9, 53, 0))},
        {"5km 0:00", Km(5, At(0, 0, 0))},
    };
    for (const auto& c : cases) {
        const CutoffLines read = ReadCutoffLines(c.line);
        EXPECT_TRUE(read.badLines.empty()) << c.line;
        // ASSERT ends the test on a wrong count, since cutoffs[0] below would read past the end of
        // an empty list.
        ASSERT_EQ(read.cutoffs.size(), 1u) << c.line;
        EXPECT_EQ(read.cutoffs[0], c.cutoff) << c.line;
    }
}

TEST(CutoffLines, NamesTheLinesItCannotRead) {
    // 59:53 could be split into 5 and 9:53, yet it is refused, while 5km9:53 in the table above
    // reads because the unit ends the distance. 48:00 less one day still leaves 24:00, which is no
    // time of day.
    const char* bad[] = {
        "59:53",        // no place
        "5",            // no time
        "5km",          // no time
        "km 9:53",      // no distance
        "0km 9:53",     // not above zero
        "5km 9:5",      // minutes in two digits
        "5km 9:60",     // no such minute
        "5km 9:53:61",  // no such second
        "5km 48:00",    // two days later is not a closing time
        "翌 50km 3:00", // the mark belongs to the time
        "50km 翌27:00", // next day twice
        "50km +2 3:00", // only one day later can be said
        "5km 9:53 関門", // something after the time
        "5km 9時53",    // minutes without 分
        "スタート 9:00",
        "地点\t関門時刻",
    };
    for (const char* line : bad) {
        const CutoffLines read = ReadCutoffLines(line);
        EXPECT_TRUE(read.cutoffs.empty()) << line;
        // One entry equal to the whole input: a refused line is neither dropped nor cut down to
        // the part that failed.
        EXPECT_EQ(read.badLines, std::vector<std::string>{line}) << line;
    }
}

TEST(CutoffLines, KeepsTheGoodOnesAndNamesTheBadOnesAsTyped) {
    // The byte order mark stands in a literal of its own because a hex escape takes in every hex
    // digit after it: joined up, \xBF5 would swallow the 5 of 5km. The blank lines, one of them
    // holding a full-width space and a tab, count neither as cut-offs nor as bad lines.
    const CutoffLines read = ReadCutoffLines(
        "\xEF\xBB\xBF"
        "5km 9:53\r\n"
        "\r\n"
        "　 \t\n"
        "１０ｋｍ ９時５９分?\r\n"
        "中間点 11:40\n"
        "ゴール 15:10");
    EXPECT_EQ(read.cutoffs, (std::vector<Cutoff>{Km(5, At(9, 53, 0)), {CutoffPlace::Half, 0.0, At(11, 40, 0), false},
                                                 {CutoffPlace::Finish, 0.0, At(15, 10, 0), false}}));
    // The full-width characters come back unconverted, but the \r of the line ending is gone.
    EXPECT_EQ(read.badLines, std::vector<std::string>{"１０ｋｍ ９時５９分?"});
}

TEST(CutoffLines, WrittenCutoffsReadBack) {
    const std::vector<Cutoff> cutoffs = {Km(5, At(9, 53, 0)), Km(21.0975, At(11, 40, 30)),
                                         {CutoffPlace::Half, 0.0, At(11, 40, 0), false},
                                         {CutoffPlace::Finish, 0.0, At(15, 10, 0), false},
                                         Km(50, At(3, 0, 0), true)};
    std::string text;
    for (const Cutoff& c : cutoffs) text += CutoffText(c) + "\n";
    // The exact text is pinned too, because a mistake shared by writer and reader would cancel out
    // in the round trip below.
    EXPECT_EQ(text, "5km 09:53:00\n21.0975km 11:40:30\n中間点 11:40:00\nゴール 15:10:00\n50km 翌03:00:00\n");
    const CutoffLines read = ReadCutoffLines(text);
    EXPECT_EQ(read.cutoffs, cutoffs);
    EXPECT_TRUE(read.badLines.empty());
}

}  // namespace
}  // namespace kelmira
