// The race guide reader: each shape of line a guide prints, whole pasted texts, and
// the lines that the one-line reader already reads, which must read the same.
#include "core/cutoff_guide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/distance_text.h"
#include "core/race_plan_text.h"

namespace kelmira {
namespace {

TDateTime At(int h, int m) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m), 0, 0);
}

GuideRace Race(int gunHour, double distance, BareTimes bare = BareTimes::Auto) {
    return {At(gunHour, 0), distance > 0.0 ? std::optional(distance) : std::nullopt, bare, std::nullopt, std::nullopt};
}

// A line's reading in one string: "read 18.2km 11:20:00 clock", two cut-offs joined by
// " / ", then the reason after " | ".
std::string Shown(const GuideLine& line, TDateTime gun) {
    std::string shown = StatusName(line.status);
    for (std::size_t i = 0; i < line.cutoffs.size(); ++i) {
        const GuideCutoff& c = line.cutoffs[i];
        const std::string place = c.cutoff.place == CutoffPlace::Half     ? "中間点"
                                  : c.cutoff.place == CutoffPlace::Finish ? "ゴール"
                                                                          : KmText(c.cutoff.km) + "km";
        shown += (i == 0 ? " " : " / ") + place + " " + TimeOfDayText(gun + ClosesFromGun(c.cutoff, gun)) + " " +
                 FromName(c.from);
        if (CutoffDay(c.cutoff, gun) != c.day) shown += " (day disagrees)";
    }
    if (!line.reason.empty()) shown += " | " + line.reason;
    return shown;
}

std::vector<std::string> ShownLines(std::string_view text, const GuideRace& race) {
    std::vector<std::string> shown;
    for (const GuideLine& line : ReadCutoffGuide(text, race).lines) shown.push_back(Shown(line, race.gun));
    return shown;
}

TEST(CutoffGuide, ReadsEachShapeOfARaceGuideLine) {
    // gun 9:00, a 100 km race
    const struct { const char* line; const char* shown; } cases[] = {
        // table rows: a row number or id first, a free place name, the unit in every spelling
        {"3\t第4関門\t港大橋東詰\t18.2km\t11:20", "read 18.2km 11:20:00 clock"},
        {"(3)　みなと公園　18.2 km　11:20", "read 18.2km 11:20:00 clock"},
        {"12CP\t18.2km地点\t11:20", "read 18.2km 11:20:00 clock"},
        {"⑤ 18.2km付近 11:20", "read 18.2km 11:20:00 clock"},
        {"No.7 18.2キロ 11時20分", "read 18.2km 11:20:00 clock"},
        {"18.2㎞ 11時5分", "read 18.2km 11:05:00 clock"},
        {"港大橋(18.2km) 11:20", "read 18.2km 11:20:00 clock"},
        {"20km関門 11:20", "read 20km 11:20:00 clock"},
        {"42.195kmフィニッシュ 15:00", "read 42.195km 15:00:00 clock"},
        {"中間点(21.1km) 11:40", "read 21.1km 11:40:00 clock"},
        {"中間点 11:40", "read 中間点 11:40:00 clock"},
        {"１８．２ｋｍ　１１：２０", "read 18.2km 11:20:00 clock"},
        // a second distance (the section) and a pace are not the place or the time
        {"18.2km\t5.1km\t11:20", "read 18.2km 11:20:00 clock"},
        {"18.2km\t6'40\"/km\t11:20", "read 18.2km 11:20:00 clock"},
        {"18.2km 6′40″/km 11:20", "read 18.2km 11:20:00 clock"},
        {"18.2km 6:40/km 11:20", "read 18.2km 11:20:00 clock"},
        // times of day
        {"18.2km 09:05", "read 18.2km 09:05:00 clock"},
        {"18.2km 11時までに", "check 18.2km 11:00:00 clock | 分の記載がありません"},
        {"18.2km 午前11時20分", "read 18.2km 11:20:00 clock"},
        {"40km 午後1時5分", "read 40km 13:05:00 clock"},
        {"30km 午後0時15分", "read 30km 12:15:00 clock"},
        {"5km 9時半", "read 5km 09:30:00 clock"},
        {"50km 翌3:00", "read 50km 翌03:00:00 clock"},
        {"80km +1 5:30", "read 80km 翌05:30:00 clock"},
        {"80km 29:30", "read 80km 翌05:30:00 clock"},
        // a time before the gun with nothing to say which day: shown
        {"18.2km 2:20", "check 18.2km 翌02:20:00 clock | 号砲より前の時刻: 翌日としました"},
        {"30km地点を2時10分までに通過", "check 30km 翌02:10:00 clock | 号砲より前の時刻: 翌日としました"},
        {"30km地点を午後2時10分までに通過してください。", "read 30km 14:10:00 clock"},
        // spans from the gun
        {"18.2km スタートから2時間20分", "read 18.2km 11:20:00 elapsed"},
        {"18.2km スタート後2:20", "read 18.2km 11:20:00 elapsed"},
        {"18.2km 号砲から2時間", "read 18.2km 11:00:00 elapsed"},
        {"18.2km 2時間20分", "read 18.2km 11:20:00 elapsed"},
        {"18.2km スタートから40分", "read 18.2km 09:40:00 elapsed"},
        {"100km (27H)", "read 100km 翌12:00:00 elapsed"},
        {"制限時間 6時間", "read ゴール 15:00:00 elapsed"},
        {"ゴール 制限時間6時間30分", "read ゴール 15:30:00 elapsed"},
        // both on one line: the span confirms the time of day, or the two disagree
        {"18.2km 11:20(スタートから2時間20分)", "read 18.2km 11:20:00 clock"},
        {"18.2km 2時間20分(11:20)", "read 18.2km 11:20:00 clock"},
        {"18.2km 11:30(スタートから2時間20分)", "check 18.2km 11:30:00 clock | 時刻と経過時間が号砲と合いません: 時刻をとりました"},
        // separators, notes, several cut-offs on a line
        {"18.2km ⇒ 11:20", "read 18.2km 11:20:00 clock"},
        {"18.2km・11:20", "read 18.2km 11:20:00 clock"},
        {"18.2km〜11:20", "read 18.2km 11:20:00 clock"},
        {"第2関門：18.2km：11:20", "read 18.2km 11:20:00 clock"},
        {"18.2km 11:20 ※荒天時は3:00繰り上げ", "read 18.2km 11:20:00 clock"},
        {"第1関門:10:05 みどり公園(8.1km) 第2関門:11:00 川沿い(15.3km)",
         "read 8.1km 10:05:00 clock / 15.3km 11:00:00 clock"},
        {"10km 10:10、20km 11:20", "read 10km 10:10:00 clock / 20km 11:20:00 clock"},
        // no cut-off, and why
        {"150km 11:20", "unread | レースの距離を超えています"},
        {"0.005km 11:20", "unread | スタートラインから 10 m 未満です"},
        {"0.005 11:20", "unread | スタートラインから 10 m 未満です"},  // read alone as before, but too near
        {"18.2km", "unread | 時刻がありません"},
        {"11:20", "unread | 場所 (km・中間点・ゴール) がありません"},
        {"スタート 9:00", "unread | 場所 (km・中間点・ゴール) がありません"},
        {"2027年4月11日(日) 受付7:30", "unread | 場所 (km・中間点・ゴール) がありません"},
        {"18.2km 9時53", "unread | 時刻として読めません"},
        {"18.2km 11:75", "unread | 時刻として読めません"},
        {"18.2km 11:20 25km 12:00 30km", "unread | 場所と時刻の数が合いません"},
        {"100km 号砲から50時間", "unread | 号砲の翌々日以降は扱えません"},
        {"18.2km スタートから0分", "unread | 時刻として読めません"},
        // nothing to read
        {"", "none"},
        {"　\t ", "none"},
        {"関門閉鎖時刻について", "none"},
        {"【第8回 みなと湾岸マラソン】", "none"},
        {"※参加賞は10km地点で配ります", "none"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> shown = ShownLines(c.line, Race(9, 100));
        const std::string one = shown.empty() ? "none" : shown.front();
        EXPECT_LE(shown.size(), 1u) << c.line;
        EXPECT_EQ(one, c.shown) << c.line;
    }
}

TEST(CutoffGuide, BareTimesAsTheRunnerSays) {
    const struct { BareTimes bare; const char* line; const char* shown; } cases[] = {
        {BareTimes::Elapsed, "18.2km 2:20", "read 18.2km 11:20:00 elapsed"},
        {BareTimes::Clock, "18.2km 2:20", "read 18.2km 翌02:20:00 clock"},
        {BareTimes::Auto, "18.2km 2:20", "check 18.2km 翌02:20:00 clock | 号砲より前の時刻: 翌日としました"},
        // a time with its day or its half of the day, or a span, is what it says whatever is chosen
        {BareTimes::Elapsed, "50km 翌3:00", "read 50km 翌03:00:00 clock"},
        {BareTimes::Elapsed, "30km 午後2時10分", "read 30km 14:10:00 clock"},
        {BareTimes::Clock, "18.2km スタートから2:20", "read 18.2km 11:20:00 elapsed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownLines(c.line, Race(9, 100, c.bare)), std::vector<std::string>{c.shown}) << c.line;
    }
}

TEST(CutoffGuide, ReadsABrowserTableThroughItsHeader) {
    // the 距離 column holds bare numbers, the 区間 column is not the place, the row number is not either
    const char* text =
        "No.\t地点\t距離(km)\t区間(km)\t関門時刻\n"
        "1\t第1関門 みどり橋\t5.6\t5.6\t7:55\n"
        "2\t第2関門 港大橋東詰\t18.2\t12.6\t9:40\n"
        "3\t中間点\t21.1\t2.9\t10:05\n"
        "4\t第4関門 なぎさ公園\t30.4\t9.3\t11時30分\n"
        "5\tフィニッシュ\t42.195\t11.795\t13:00\n"
        "※ 1時間ごとに収容バスが出ます\n"
        "給水 みなと 公園 12km地点 9時50分\n";  // no row: its fourth word is not the 区間 column
    EXPECT_EQ(ShownLines(text, Race(7, 42.195)), (std::vector<std::string>{
                                                     "none",
                                                     "read 5.6km 07:55:00 clock",
                                                     "read 18.2km 09:40:00 clock",
                                                     "read 21.1km 10:05:00 clock",
                                                     "read 30.4km 11:30:00 clock",
                                                     "read 42.195km 13:00:00 clock",
                                                     "none",
                                                     "read 12km 09:50:00 clock",
                                                 }));
}

TEST(CutoffGuide, ReadsAPlaceLineThenItsTimeLine) {
    const char* text =
        "第1関門 みどり橋(5.6km)\r\n"
        "7:55まで\r\n"
        "\r\n"
        "第2関門 港大橋東詰(18.2km)\r\n"
        "9時40分\r\n"
        "第3関門 なぎさ公園(30.4km)\r\n";
    EXPECT_EQ(ShownLines(text, Race(7, 42.195)), (std::vector<std::string>{
                                                     "read 5.6km 07:55:00 clock",
                                                     "none | 前の行の関門の時刻",
                                                     "none",
                                                     "read 18.2km 09:40:00 clock",
                                                     "none | 前の行の関門の時刻",
                                                     "unread | 時刻がありません",
                                                 }));
    // the place in a table's distance column, its time on a line of its own
    EXPECT_EQ(ShownLines("地点\t距離\n第1関門\t5.6\n7:55\n", Race(7, 42.195)),
              (std::vector<std::string>{"none", "read 5.6km 07:55:00 clock", "none | 前の行の関門の時刻"}));
}

TEST(CutoffGuide, ReadsASentenceWithAfternoon) {
    const char* text =
        "\xEF\xBB\xBF【関門について】\n"
        "フルマラソンの部は、30km地点の関門を午後1時30分までに通過できない場合、競技を中止していただきます。\n"
        "ゴールは午後3時に閉鎖します。\n";
    EXPECT_EQ(ShownLines(text, Race(9, 42.195)), (std::vector<std::string>{
                                                     "none",
                                                     "read 30km 13:30:00 clock",
                                                     "check ゴール 15:00:00 clock | 分の記載がありません",
                                                 }));
}

TEST(CutoffGuide, ReadsAnElapsedTableAfterAnEveningGunAcrossMidnight) {
    const char* text =
        "地点\t距離\tスタートからの制限時間\n"
        "第1関門\t20km\t3:00\n"
        "第2関門\t50km\t7:30\n"
        "第3関門\t80km\t12時間\n"
        "ゴール\t100km\t15:00\n";
    EXPECT_EQ(ShownLines(text, Race(20, 100)), (std::vector<std::string>{
                                                   "none",
                                                   "read 20km 23:00:00 elapsed",
                                                   "read 50km 翌03:30:00 elapsed",
                                                   "read 80km 翌08:00:00 elapsed",
                                                   "read 100km 翌11:00:00 elapsed",
                                               }));
    const std::vector<GuideLine> lines = ReadCutoffGuide(text, Race(20, 100)).lines;
    EXPECT_EQ(lines[2].cutoffs.front().day, 1);
    EXPECT_EQ(lines[1].cutoffs.front().day, 0);
}

TEST(CutoffGuide, ReadsTheOneLineFormsExactly) {
    // a line alone, gun 9:00, the race's distance not known: each with its exact status
    const struct { const char* line; const char* shown; } cases[] = {
        {"7 10:02", "read 7km 10:02:00 clock"},
        {"7km\t10:02:30", "read 7km 10:02:30 clock"},
        {"7 km 10:02", "read 7km 10:02:00 clock"},
        {"7K 10:02", "read 7km 10:02:00 clock"},
        {"7km10:02", "read 7km 10:02:00 clock"},
        {"21.0975km 11:40", "read 21.0975km 11:40:00 clock"},
        {"中間点 11:40", "read 中間点 11:40:00 clock"},
        {"中間 11:40:30", "read 中間点 11:40:30 clock"},
        {"ゴール 15:10", "read ゴール 15:10:00 clock"},
        {"フィニッシュ　15:10", "read ゴール 15:10:00 clock"},
        {"GOAL 15:10", "read ゴール 15:10:00 clock"},
        {"７ｋｍ　１０：０２", "read 7km 10:02:00 clock"},
        {"６０ 翌４：００", "read 60km 翌04:00:00 clock"},
        {"60km 翌日4:00", "read 60km 翌04:00:00 clock"},
        {"60km +1 4:00", "read 60km 翌04:00:00 clock"},
        {"60km 28:00", "read 60km 翌04:00:00 clock"},
        {"7km地点 10時02分", "read 7km 10:02:00 clock"},
        {"12キロ 11時", "check 12km 11:00:00 clock | 分の記載がありません"},
        {"12km 11時10分30秒まで", "read 12km 11:10:30 clock"},
        {"第2関門 7km 10:02", "read 7km 10:02:00 clock"},
        {"第2関門 7km地点 10時02分まで", "read 7km 10:02:00 clock"},
        {"中間点11:40", "read 中間点 11:40:00 clock"},
        {"関門 7km 10:02", "read 7km 10:02:00 clock"},
        {"7,10:02", "read 7km 10:02:00 clock"},
        {"7km 0:00", "check 7km 翌00:00:00 clock | 号砲より前の時刻: 翌日としました"},
        {"7km 8:59", "check 7km 翌08:59:00 clock | 号砲より前の時刻: 翌日としました"},
        {"7km 9:00", "check 7km 翌09:00:00 clock | 号砲より前の時刻: 翌日としました"},
        {"  7km 10:02  ", "read 7km 10:02:00 clock"},
        {"7 3:00", "check 7km 翌03:00:00 clock | 号砲より前の時刻: 翌日としました"},
        {"5km地点 9時53分", "read 5km 09:53:00 clock"},
        {"10キロ 10時", "check 10km 10:00:00 clock | 分の記載がありません"},
        {"10km 10時10分30秒まで", "read 10km 10:10:30 clock"},
        {"第1関門 5km 9:53", "read 5km 09:53:00 clock"},
        {"第1関門 5km地点 9時53分まで", "read 5km 09:53:00 clock"},
        {"関門 5km 9:53", "read 5km 09:53:00 clock"},
        {"5,9:53", "read 5km 09:53:00 clock"},
        {"５ｋｍ　９：５３", "read 5km 09:53:00 clock"},
        {"５ＫＭ\t９：５３：００", "read 5km 09:53:00 clock"},
        {"１０．５ｋｍ　１０：１０", "read 10.5km 10:10:00 clock"},
        {"80km ＋１ ５：３０", "read 80km 翌05:30:00 clock"},
        {"Finish 15:10", "read ゴール 15:10:00 clock"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownLines(c.line, Race(9, 0.0)), std::vector<std::string>{c.shown}) << c.line;
}

// Bytes that are no UTF-8 are kept as they are: none of them reads as a digit or a sign,
// whatever its broken sequence would decode to ("\xE0\xB0" would be '0').
TEST(CutoffGuide, BrokenBytesReadAsNoDigit) {
    for (const char* line : {"18.2km 11:2\xE0\xB0", "18.2km 11:2\xC0\xB0", "18.2km 11:2\xC3"}) {
        const std::vector<GuideLine> read = ReadCutoffGuide(line, Race(9, 100)).lines;
        ASSERT_EQ(read.size(), 1u) << line;
        EXPECT_EQ(read[0].status, GuideStatus::Unread) << line;
        EXPECT_TRUE(read[0].cutoffs.empty()) << line;
    }
}

TEST(CutoffGuide, CountsAndTakesTheReadAndCheckedCutoffsOnce) {
    const std::vector<GuideLine> lines = ReadCutoffGuide("見出し\n10km 10:10\n10km 10:10\n20km 1:00\n30km\n", Race(9, 42.195)).lines;
    const GuideCounts n = CountGuide(lines);
    EXPECT_EQ(n.read, 2);
    EXPECT_EQ(n.check, 1);
    EXPECT_EQ(n.unread, 1);
    EXPECT_EQ(n.none, 1);
    EXPECT_EQ(GuideCutoffs(lines, 42.195), (std::vector<Cutoff>{{CutoffPlace::Km, 10.0, At(10, 10), false},
                                                        {CutoffPlace::Km, 20.0, At(1, 0), false}}));
}

}  // namespace
}  // namespace kelmira
