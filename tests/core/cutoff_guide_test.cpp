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
        {"0.005 11:20", "unread | スタートラインから 10 m 未満です"},  // the one-line form, but too near
        {"18.2km", "unread | 時刻がありません"},
        {"11:20", "unread | 場所 (km・中間点・ゴール) がありません"},
        {"スタート 9:00", "unread | 場所 (km・中間点・ゴール) がありません"},
        {"2027年4月11日(日) 受付7:30", "unread | 場所 (km・中間点・ゴール) がありません"},
        {"18.2km 9時53", "unread | 時刻として読めません"},
        {"18.2km 11:75", "unread | 時刻として読めません"},
        {"18.2km 11:20 25km 12:00 30km", "unread | 場所と時刻の数が合いません"},
        {"100km 号砲から260時間", "unread | 号砲の日の 10 日後より後の時刻は扱えません"},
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

// 時 is a time of day, 時間 a span, whatever word stands before it; a bare hour before the
// gun of a race run within 12 hours is the afternoon, and says so.
TEST(CutoffGuide, TellsATimeOfDayFromASpan) {
    const struct { const char* line; const char* shown; } cases[] = {
        {"ゴール 制限時間は2時40分", "check ゴール 14:40:00 clock | 号砲より前の時刻: 午後として読みました"},
        {"制限時間の11時50分", "read ゴール 11:50:00 clock"},
        {"制限時間6時間", "read ゴール 14:00:00 elapsed"},
        {"30km 5時間10分", "read 30km 13:10:00 elapsed"},
        {"30km地点 2時40分", "check 30km 14:40:00 clock | 号砲より前の時刻: 午後として読みました"},
        {"30km地点 午前2時40分", "check 30km 翌02:40:00 clock | このレースには遅すぎる時刻です"},
        {"30km スタートから5時間", "read 30km 13:00:00 elapsed"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownLines(c.line, Race(8, 42.195)), std::vector<std::string>{c.shown}) << c.line;
    // a 100 km is no race under 12 hours: 2時40分 stays the small hours of the next day
    EXPECT_EQ(ShownLines("80km 2時40分", Race(8, 100)),
              std::vector<std::string>{"check 80km 翌02:40:00 clock | 号砲より前の時刻: 翌日としました"});
}

// Another race of the event is not this race's place: on its own line, or in the section it opens.
TEST(CutoffGuide, LeavesOtherRacesOfTheEventAlone) {
    const struct { const char* line; double distance; const char* shown; } cases[] = {
        {"[70K]10時間", 100, "none | 別の種目の関門です"},
        {"[100K]14時間", 100, "read ゴール 23:00:00 elapsed"},
        {"ハーフの部 2時間40分", 42.195, "none | 別の種目の関門です"},
        {"ハーフの部 2時間40分", 21.0975, "read ゴール 11:40:00 elapsed"},
        {"ハーフの部 2時間40分", 0, "check ゴール 11:40:00 elapsed | どの種目の関門か分かりません"},
        {"フルマラソンの部 30km 13:00", 42.195, "read 30km 13:00:00 clock"},
        {"10kmの部 ゴール 10:30", 42.195, "none | 別の種目の関門です"},
        {"一般の部 ゴール 15:00", 42.195, "check ゴール 15:00:00 clock | どの種目の関門か分かりません"},
        {"ハーフ地点 11:40", 42.195, "read 中間点 11:40:00 clock"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownLines(c.line, Race(9, c.distance)), std::vector<std::string>{c.shown}) << c.line << " in " << c.distance;
    }
    EXPECT_EQ(ShownLines("10kmの部\n5km 10:00\nゴール 10:40\nフルマラソンの部\n30km 13:00\n", Race(9, 42.195)),
              (std::vector<std::string>{"none", "none | 別の種目の関門です", "none | 別の種目の関門です", "none",
                                        "read 30km 13:00:00 clock"}));
}

// Checkpoint numbers and ranges, km-posts in a name and head-counts are never the distance.
TEST(CutoffGuide, NumbersThatAreNoDistance) {
    const struct { const char* line; const char* shown; } cases[] = {
        {"CP7 15km 11:00", "read 15km 11:00:00 clock"},
        {"41-47 15km 11:00", "read 15km 11:00:00 clock"},
        {"No.3 15km 11:00", "read 15km 11:00:00 clock"},
        {"(3) 15km 11:00", "read 15km 11:00:00 clock"},
        {"1,800人 15km 11:00", "read 15km 11:00:00 clock"},
        {"湾岸12.5KP 11:00", "unread | 場所 (km・中間点・ゴール) がありません"},
        {"定員1,800人 11:00", "unread | 場所 (km・中間点・ゴール) がありません"},
        {"CP7 11:00", "unread | 場所 (km・中間点・ゴール) がありません"},
        {"第3関門 41-47 11:00", "unread | 場所 (km・中間点・ゴール) がありません"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownLines(c.line, Race(9, 42.195)), std::vector<std::string>{c.shown}) << c.line;
    // in a table, a bare number is a distance only in the column its header names 距離
    EXPECT_EQ(ShownLines("No.\t地点\t距離\t閉鎖時刻\n3\t湾岸12.5KP\t14.1\t11:00\n", Race(9, 42.195)),
              (std::vector<std::string>{"none", "read 14.1km 11:00:00 clock"}));
}

// Every way a guide says the day reads to that day, or the line is shown to be checked:
// never read with another day. The reported guide of a 160.9 km race after a 05:00 gun
// read 翌々 as 翌 and then flagged the right 140 km row as out of order.
TEST(CutoffGuide, EachDayWordReadsToItsDay) {
    const struct { int gun; const char* line; const char* shown; } cases[] = {
        {5, "150km 翌々5:00", "read 150km 翌々05:00:00 clock"},
        {5, "ゴール 160.9km 翌々日17:00", "read 160.9km 翌々17:00:00 clock"},
        {5, "140km 翌日 23:00", "read 140km 翌23:00:00 clock"},
        {5, "100km 翌14:00", "read 100km 翌14:00:00 clock"},
        {5, "133km +1 14:00", "read 133km 翌14:00:00 clock"},
        {5, "150km +2 5:00", "read 150km 翌々05:00:00 clock"},
        {5, "100km 2日目 3:00", "read 100km 翌03:00:00 clock"},
        {5, "150km 3日目 3:00", "read 150km 翌々03:00:00 clock"},
        {5, "160km 4日目 3:00", "read 160km 4日目03:00:00 clock"},
        {5, "50km 1日目 15:00", "read 50km 15:00:00 clock"},
        {5, "50km 1日目 4:00", "unread | 号砲の日の号砲より前の時刻です"},
        // hours of 24 and more are days on
        {5, "80km 24:30", "read 80km 翌00:30:00 clock"},
        {5, "150km 53:00", "read 150km 翌々05:00:00 clock"},
        {5, "150km 翌53:00", "unread | 時刻として読めません"},
        // spans from the gun past a day
        {9, "100km 号砲から39時間", "read 100km 翌々00:00:00 elapsed"},
        {11, "ゴール 58時間", "read ゴール 翌々21:00:00 elapsed"},
        {11, "150km (58H)", "read 150km 翌々21:00:00 elapsed"},
        {11, "50km (7.5H)", "read 50km 18:30:00 elapsed"},  // hours with a fraction
        {11, "70km 5/3 19:30 (8.5時間)", "read 70km 19:30:00 clock"},
        {11, "ゴール 5/5 21:00 (58H)", "read ゴール 翌々21:00:00 clock"},  // the date's day from its span
        {5, "100km スタートから27時間", "read 100km 翌08:00:00 elapsed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownLines(c.line, Race(c.gun, 160.9)), std::vector<std::string>{c.shown}) << c.line;
    }
    EXPECT_EQ(ShownLines("140km 翌日 23:00\n150km 翌々5:00\nゴール 160.9km 翌々日17:00\n", Race(5, 160.9)),
              (std::vector<std::string>{"read 140km 翌23:00:00 clock", "read 150km 翌々05:00:00 clock",
                                        "read 160.9km 翌々17:00:00 clock"}));
    // a span under a header of spans counts from the gun, never a time of day
    EXPECT_EQ(ShownLines("距離\t経過\n10km\t1:00\n20km\t2:10\n", Race(9, 100)),
              (std::vector<std::string>{"none", "read 10km 10:00:00 elapsed", "read 20km 11:10:00 elapsed"}));
}

// Time columns that say one closing time are one reading, read; a row's name cell is its
// cut-off's name.
TEST(CutoffGuide, AgreeingTimeColumnsAreReadWithTheRowsNames) {
    const char* text =
        "\t関門名\t距離\t閉鎖時刻\t制限時刻\n"
        "\t県庁前交差点\t5.2km\t10:00\t10:00\n"
        "\tみどり橋\t10km\t11:00\t11:00\n"
        "\t第3関門\t15km\t12:00\t12:00\n"
        "\tしおさい橋（中間点）\t21km\t13:00\t13:00\n";
    const Guide guide = ReadCutoffGuide(text, Race(9, 42.195));
    EXPECT_EQ(ShownLines(text, Race(9, 42.195)),
              (std::vector<std::string>{"none", "read 5.2km 10:00:00 clock", "read 10km 11:00:00 clock",
                                        "read 15km 12:00:00 clock", "read 21km 13:00:00 clock"}));
    EXPECT_TRUE(guide.timeColumns.empty());
    // a name with a number is the row's number; a name keeps the guide's own characters
    const std::string names[] = {"県庁前交差点", "みどり橋", "", "しおさい橋（中間点）"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(guide.lines[i + 1].cutoffs.front().cutoff.name, names[i]);
    // words between spaces are no name: they may be a sentence's
    EXPECT_EQ(ReadCutoffGuide("みどり橋 10km 11:00 まで\n", Race(9, 42.195)).lines[0].cutoffs.front().cutoff.name, "");
    // columns that differ are still the runner's to pick
    EXPECT_EQ(ShownLines("距離\tA\tB\n10km\t10:20\t10:30\n", Race(9, 42.195))[1],
              "check 10km 10:30:00 clock | 時刻の列が複数あります: 右端の列をとりました");
}

// A weekday or a date counts from the gun's day when the guide or the runner names it;
// otherwise the line is shown to be checked.
TEST(CutoffGuide, DayWordsCountFromTheGunsDay) {
    const char* text =
        "土曜5:00スタート\n"
        "50km 土曜の15:30\n"
        "ゴール 日曜の02:50\n";
    EXPECT_EQ(ShownLines(text, Race(5, 100)), (std::vector<std::string>{"none | 号砲の日", "read 50km 15:30:00 clock",
                                                                         "read ゴール 翌02:50:00 clock"}));
    const Guide guide = ReadCutoffGuide(text, Race(5, 100));
    EXPECT_TRUE(guide.dayWords);
    EXPECT_EQ(guide.startDay, (GuideDay{6, 0, 0}));

    // no start day: the day word is never dropped silently
    EXPECT_EQ(ShownLines("50km 土曜の15:30\n", Race(5, 100)),
              std::vector<std::string>{"check 50km 15:30:00 clock | 曜日・日付があります: 号砲の日を指定してください"});
    // the runner's start day
    GuideRace saturday = Race(5, 100);
    saturday.startDay = ReadGuideDay("土曜");
    const struct { const char* line; const char* shown; } cases[] = {
        {"ゴール 日曜の02:50", "read ゴール 翌02:50:00 clock"},
        {"30km 金曜の20:00", "unread | 号砲の日より前の日付です"},
        {"60km 月曜の1:00", "read 60km 翌々01:00:00 clock"},
        {"20km 土曜の4:00", "unread | 号砲の日の号砲より前の時刻です"},
        {"50km 土曜の30:30", "read 50km 翌06:30:00 clock"},  // an hour past 24 is the next day of the day named
        {"50km 日曜の翌1:00", "read 50km 翌々01:00:00 clock"},
        {"90km 木曜の5:00", "read 90km 6日目05:00:00 clock"},  // a weekday up to five days on
        {"95km 木曜の翌5:00", "read 95km 7日目05:00:00 clock"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownLines(c.line, saturday), std::vector<std::string>{c.shown}) << c.line;
    // dates, across a month's end
    GuideRace may31 = Race(9, 100);
    may31.startDay = ReadGuideDay("5/31");
    EXPECT_EQ(ShownLines("ゴール 6/1 1:00\n", may31), std::vector<std::string>{"read ゴール 翌01:00:00 clock"});
    EXPECT_EQ(ShownLines("スタート:13日6時\n100km 14日0時30分\n", Race(6, 160)),
              (std::vector<std::string>{"none | 号砲の日", "read 100km 翌00:30:00 clock"}));
    // across a year's end: the race's date is the gun's day
    GuideRace newYearsEve = Race(20, 100);
    newYearsEve.startDay = ReadGuideDay("12/31");
    EXPECT_EQ(ShownLines("ゴール 1/1 1:00\n", newYearsEve), std::vector<std::string>{"read ゴール 翌01:00:00 clock"});
    EXPECT_EQ(ShownLines("ゴール 1/2 1:00\n", newYearsEve), std::vector<std::string>{"read ゴール 翌々01:00:00 clock"});
    EXPECT_EQ(ReadGuideDay("13日"), (GuideDay{-1, 0, 13}));
    EXPECT_EQ(ReadGuideDay("5/3"), (GuideDay{-1, 5, 3}));
    EXPECT_EQ(ReadGuideDay("13時"), std::nullopt);
}

// A browser copy whose rows carry a row label the header lacks: the columns are found by
// what they hold, not by their count.
TEST(CutoffGuide, AlignsAHeaderShiftedAgainstItsRows) {
    const char* text =
        "関門\t距離\t区間距離\t閉鎖時刻\n"
        "第1関門\tみどり橋\t5.6\t5.6\t9:05\t0.10\n"
        "第2関門\t港口\t12.4\t6.8\t10:00\t0.35\n"
        "第3関門\t港大橋\t21.1\t8.7\t11:10\t0.30\n"
        "フィニッシュ\tゴール\t42.195\t21.095\t14:00\t1.00\n";
    EXPECT_EQ(ShownLines(text, Race(8, 42.195)),
              (std::vector<std::string>{"none", "read 5.6km 09:05:00 clock", "read 12.4km 10:00:00 clock",
                                        "read 21.1km 11:10:00 clock", "read 42.195km 14:00:00 clock"}));
    // a leading tab and an empty cell, as browsers copy them: every cell counts, in the header and the rows
    EXPECT_EQ(ShownLines("\t関門\t距離\t閉鎖時刻\n\t第1関門\t5.6\t9:05\n\t第2関門\t12.4\t10:00\n", Race(8, 42.195)),
              (std::vector<std::string>{"none", "read 5.6km 09:05:00 clock", "read 12.4km 10:00:00 clock"}));
    EXPECT_EQ(ShownLines("関門\t場所\t距離\t閉鎖時刻\n第1関門\t\t5.6\t9:05\n第2関門\t港口\t12.4\t10:00\n", Race(8, 42.195)),
              (std::vector<std::string>{"none", "read 5.6km 09:05:00 clock", "read 12.4km 10:00:00 clock"}));
    // 翌 in a row of a times-of-day column
    EXPECT_EQ(ShownLines("地点\t距離\t関門時刻\n第5関門\t60km\t翌1:00\n第6関門\t80km\t翌5:00\n", Race(20, 100)),
              (std::vector<std::string>{"none", "read 60km 翌01:00:00 clock", "read 80km 翌05:00:00 clock"}));
}

// A distance, the place's name and the time on lines of their own, up to a blank line.
TEST(CutoffGuide, ReadsBlocks) {
    const char* text =
        "8.2km関門\n"
        "さくら橋東詰\n"
        "10:50\n"
        "\n"
        "15.5km関門\n"
        "市民公園前\n"
        "11:40\n"
        "\n"
        "30km関門\n"
        "\n"
        "12:50\n";
    EXPECT_EQ(ShownLines(text, Race(8, 42.195)),
              (std::vector<std::string>{"read 8.2km 10:50:00 clock", "none | 関門の名前", "none | 前の行の関門の時刻",
                                        "none", "read 15.5km 11:40:00 clock", "none | 関門の名前",
                                        "none | 前の行の関門の時刻", "none", "unread | 時刻がありません", "none",
                                        "unread | 場所 (km・中間点・ゴール) がありません"}));
    const Guide guide = ReadCutoffGuide(text, Race(8, 42.195));
    EXPECT_EQ(guide.lines[0].cutoffs.front().cutoff.name, "さくら橋東詰");
    // the distance without its time is kept for the runner to give the time
    ASSERT_TRUE(guide.lines[8].place.has_value());
    EXPECT_EQ(guide.lines[8].place->km, 30.0);
}

TEST(CutoffGuide, ReadsAWholeTableOnOneLine) {
    EXPECT_EQ(ShownLines("関門名距離閉鎖時刻第1関門 4.8km みどり橋 10:05 第2関門 9.1km 港口 10:35 第3関門 21.0975km 中間点 "
                         "11:50 第4関門 30km 港大橋 13:00",
                         Race(8, 42.195)),
              std::vector<std::string>{"read 4.8km 10:05:00 clock / 9.1km 10:35:00 clock / 21.0975km 11:50:00 clock / "
                                       "30km 13:00:00 clock"});
}

TEST(CutoffGuide, ReadsTheFinishInWords) {
    const struct { const char* text; std::vector<std::string> shown; } cases[] = {
        {"ゴール:\n15時30分までに", {"read ゴール 15:30:00 clock", "none | 前の行の関門の時刻"}},
        {"5時間30分(午後2:30まで)", {"check ゴール 14:30:00 clock | 場所がありません: ゴールの制限時間として読みました"}},
        {"18時に終了します", {"check ゴール 18:00:00 clock | 分の記載がありません"}},
        {"18時30分に競技を終了します", {"read ゴール 18:30:00 clock"}},
        {"フィニッシュ閉鎖 15:00", {"read ゴール 15:00:00 clock"}},
        // a heading about the finish is no place waiting for its time
        {"ゴール地点の注意事項について\n10:00 表彰式", {"none", "unread | 場所 (km・中間点・ゴール) がありません"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownLines(c.text, Race(9, 42.195)), c.shown) << c.text;
}

// All bare H:MM of one table read the same way: the reading that fits the race, and both
// shown to be checked when both fit.
TEST(CutoffGuide, DecidesBareTimesForTheWholeTable) {
    const struct { const char* name; const char* text; GuideRace race; std::vector<std::string> shown; } cases[] = {
        {"spans: as times of day the first quarter would close the next day",
         "5km 0:45\n10km 1:30\n20km 3:00\nゴール 6:00\n", Race(8, 42.195),
         {"read 5km 08:45:00 elapsed", "read 10km 09:30:00 elapsed", "read 20km 11:00:00 elapsed",
          "read ゴール 14:00:00 elapsed"}},
        {"times of day: as spans 5 km would take nine hours", "5km 9:40\n10km 10:20\nゴール 15:00\n", Race(9, 42.195),
         {"read 5km 09:40:00 clock", "read 10km 10:20:00 clock", "read ゴール 15:00:00 clock"}},
        {"both fit", "20km 8:00\n50km 12:00\n80km 16:00\n", Race(5, 100),
         {"check 20km 08:00:00 clock | 時刻とも経過時間とも読めます: 時刻としました",
          "check 50km 12:00:00 clock | 時刻とも経過時間とも読めます: 時刻としました",
          "check 80km 16:00:00 clock | 時刻とも経過時間とも読めます: 時刻としました"}},
        {"a pace column says spans", "地点\t距離\tペース\t時間\n第1関門\t5km\t8:00/km\t0:40\n第2関門\t10km\t8:00/km\t1:20\n",
         Race(9, 42.195), {"none", "read 5km 09:40:00 elapsed", "read 10km 10:20:00 elapsed"}},
        {"a header word for spans loses to times that fit only as times of day",
         "地点\t距離\t関門閉鎖時間\n第1関門\t5km\t9:40\n第2関門\t10km\t10:20\n", Race(9, 42.195),
         {"none", "check 5km 09:40:00 clock | 見出しは経過時間ですが、時刻として読みました",
          "check 10km 10:20:00 clock | 見出しは経過時間ですが、時刻として読みました"}},
        {"one row out of order is shown, the others stand",
         "地点\t距離\t関門時刻\n第1\t10km\t10:10\n第2\t20km\t13:30\n第3\t30km\t12:40\n第4\t40km\t14:00\n", Race(9, 42.195),
         {"none", "read 10km 10:10:00 clock", "check 20km 13:30:00 clock | 先の関門より遅い、または前の関門より早い時刻です",
          "read 30km 12:40:00 clock", "read 40km 14:00:00 clock"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownLines(c.text, c.race), c.shown) << c.name;
    // as the runner says, nothing is decided for them
    EXPECT_EQ(ShownLines("20km 8:00\n50km 12:00\n", Race(5, 100, BareTimes::Clock)),
              (std::vector<std::string>{"read 20km 08:00:00 clock", "read 50km 12:00:00 clock"}));
}

TEST(CutoffGuide, SeveralTimeColumnsTakeTheRightmostOrTheRunnersChoice) {
    const char* text =
        "地点\t距離\tAブロック\tBブロック\tCブロック\n"
        "第1関門\t5km\t9:40\t9:45\t9:50\n"
        "第2関門\t10km\t10:20\t10:25\t10:30\n";
    const Guide guide = ReadCutoffGuide(text, Race(9, 42.195));
    EXPECT_EQ(guide.timeColumns, (std::vector<std::string>{"Aブロック", "Bブロック", "Cブロック"}));
    EXPECT_EQ(guide.timeColumn, 2);
    EXPECT_EQ(ShownLines(text, Race(9, 42.195)),
              (std::vector<std::string>{"none", "check 5km 09:50:00 clock | 時刻の列が複数あります: 右端の列をとりました",
                                        "check 10km 10:30:00 clock | 時刻の列が複数あります: 右端の列をとりました"}));
    GuideRace first = Race(9, 42.195);
    first.timeColumn = 0;
    EXPECT_EQ(ShownLines(text, first),
              (std::vector<std::string>{"none", "read 5km 09:40:00 clock", "read 10km 10:20:00 clock"}));
    // years side by side, named by the header
    EXPECT_EQ(ReadCutoffGuide("地点\t距離\t2024年\t2025年\n第1関門\t5km\t9:40\t9:45\n", Race(9, 42.195)).timeColumns,
              (std::vector<std::string>{"2024年", "2025年"}));
}

// Two readings of one place with different times: both shown, and one cut-off a place taken.
TEST(CutoffGuide, MarksTwoTimesForOnePlace) {
    const char* news =
        "大会のゴールは制限時間の12時15分に閉鎖されます。\n"
        "ゴール 21:15\n";
    const std::vector<GuideLine> lines = ReadCutoffGuide(news, Race(8, 42.195)).lines;
    EXPECT_EQ(ShownLines(news, Race(8, 42.195)),
              (std::vector<std::string>{"check ゴール 12:15:00 clock | 同じ地点に別の時刻があります",
                                        "check ゴール 21:15:00 clock | 同じ地点に別の時刻があります"}));
    EXPECT_EQ(GuideCutoffs(lines, 42.195).size(), 1u);
    // one read and one beyond the race on one line: the line is to be checked, not read
    EXPECT_EQ(ShownLines("10km 10:10、150km 20:00", Race(9, 100)),
              std::vector<std::string>{"check 10km 10:10:00 clock | レースの距離を超えています"});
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
    EXPECT_EQ(GuideCutoffs(lines, 42.195), (std::vector<Cutoff>{{CutoffPlace::Km, 10.0, At(10, 10), 0, {}},
                                                        {CutoffPlace::Km, 20.0, At(1, 0), 0, {}}}));
}

}  // namespace
}  // namespace kelmira
