// A cut-off's own rules: its one-line text and the strict reader that reads it back,
// which place two cut-offs share, and one cut-off a place in a list.
#include "core/cutoff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace kelmira {
namespace {

TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m),
                      static_cast<std::uint16_t>(s), 0);
}

Cutoff Km(double km, TDateTime closes, int day = 0) { return {CutoffPlace::Km, km, closes, day, {}}; }
Cutoff Half(TDateTime closes, int day = 0) { return {CutoffPlace::Half, 0.0, closes, day, {}}; }
Cutoff Finish(TDateTime closes, int day = 0) { return {CutoffPlace::Finish, 0.0, closes, day, {}}; }

// What the settings file, --cutoff KM=TIME (as "KM TIME") and a corrected row give.
TEST(CutoffText, ReadsTheOneLineFormAndWhatARunnerTypesForIt) {
    const struct { const char* line; Cutoff cutoff; } cases[] = {
        {"5km 09:53:00", Km(5, At(9, 53, 0))},
        {"5 9:53", Km(5, At(9, 53, 0))},
        {"5km\t9:53:00", Km(5, At(9, 53, 0))},
        {"5 km 9:53", Km(5, At(9, 53, 0))},
        {"5K 9:53", Km(5, At(9, 53, 0))},
        {"5km9:53", Km(5, At(9, 53, 0))},
        {"10キロ 10:00", Km(10, At(10, 0, 0))},
        {"21.0975km 11:40", Km(21.0975, At(11, 40, 0))},
        {"中間点 11:40", Half(At(11, 40, 0))},
        {"中間 11:40:30", Half(At(11, 40, 30))},
        {"中間点11:40", Half(At(11, 40, 0))},
        {"ゴール 15:10", Finish(At(15, 10, 0))},
        {"フィニッシュ　15:10", Finish(At(15, 10, 0))},
        {"Finish 15:10", Finish(At(15, 10, 0))},
        {"５ｋｍ　９：５３", Km(5, At(9, 53, 0))},
        {"５ＫＭ\t９：５３：００", Km(5, At(9, 53, 0))},
        {"１０．５ｋｍ　１０：１０", Km(10.5, At(10, 10, 0))},
        {"50 翌3:00", Km(50, At(3, 0, 0), 1)},
        {"50km 翌日3:00", Km(50, At(3, 0, 0), 1)},
        {"80km +1 5:30", Km(80, At(5, 30, 0), 1)},
        {"80km ＋１ ５：３０", Km(80, At(5, 30, 0), 1)},
        {"80km 29:30", Km(80, At(5, 30, 0), 1)},  // hours past 24: the next day
        {"80km 24:30", Km(80, At(0, 30, 0), 1)},
        {"150km 48:00", Km(150, At(0, 0, 0), 2)},
        {"200km 100:00", Km(200, At(4, 0, 0), 4)},
        {"150km 翌々5:00", Km(150, At(5, 0, 0), 2)},
        {"ゴール 翌々日17:00", Finish(At(17, 0, 0), 2)},
        {"133 +1 14:00", Km(133, At(14, 0, 0), 1)},
        {"150km +2 5:00", Km(150, At(5, 0, 0), 2)},
        {"200km +10 5:00", Km(200, At(5, 0, 0), 10)},
        {"100km 2日目 3:00", Km(100, At(3, 0, 0), 1)},
        {"100km 3日目3:00", Km(100, At(3, 0, 0), 2)},
        {"230km 4日目 05:00:00", Km(230, At(5, 0, 0), 3)},
        {"中間点 11日目 5:00", Half(At(5, 0, 0), 10)},
        {"5,9:53", Km(5, At(9, 53, 0))},
        {"  5km 9:53  ", Km(5, At(9, 53, 0))},
        {"5km 0:00", Km(5, At(0, 0, 0))},
    };
    for (const auto& c : cases) {
        const std::optional<Cutoff> read = ReadCutoffText(c.line);
        ASSERT_TRUE(read.has_value()) << c.line;
        EXPECT_EQ(*read, c.cutoff) << c.line;
    }
}

// Anything a guide says in words is the guide reader's, never this form's.
TEST(CutoffText, RefusesAnythingElse) {
    const char* bad[] = {
        "59:53",          // no place
        "5",              // no time
        "5km",            // no time
        "km 9:53",        // no distance
        "0km 9:53",       // not above zero
        "5km 9:5",        // minutes in two digits
        "5km 9:60",       // no such minute
        "5km 9:53:61",    // no such second
        "5km 264:00",     // past the last day a race may close on
        "5km +11 3:00",
        "5km 12日目 3:00",
        "5km 0日目 3:00",  // days count from 1日目
        "5km 1日目 3:00",  // the gun's day, which this form cannot check against the gun
        "5km +0 3:00",
        "翌 50km 3:00",   // the mark belongs to the time
        "50km 翌27:00",   // a day said twice
        "50km 翌々翌3:00",
        "50km +1 翌3:00",
        "5km+10:00",      // +1 glued to its time
        "5,k10:00",       // the unit belongs to the number, never after a comma
        "5km 翌々",
        "5km 翌10:00:00x",
        "5km 9:53 関門",  // something after the time
        "5km 9時53分",    // a guide's words
        "第1関門 5km 9:53",
        "5km地点 9:53",
        "10km 10:10まで",
        "スタート 9:00",
        "地点\t関門時刻",
        "",
    };
    for (const char* line : bad) EXPECT_FALSE(ReadCutoffText(line).has_value()) << line;
}

TEST(CutoffText, WritesTheOneLineForm) {
    const struct { Cutoff cutoff; const char* text; } cases[] = {
        {Km(5, At(9, 53, 0)), "5km 09:53:00"},
        {Km(21.0975, At(11, 40, 30)), "21.0975km 11:40:30"},
        {Half(At(11, 40, 0)), "中間点 11:40:00"},
        {Finish(At(15, 10, 0)), "ゴール 15:10:00"},
        {Km(50, At(3, 0, 0), true), "50km 翌03:00:00"},
        {Km(1e-5, At(0, 0, 1)), "0.00001km 00:00:01"},
        {Km(150, At(5, 0, 0), 2), "150km 翌々05:00:00"},
        {Finish(At(21, 0, 0), 3), "ゴール 4日目 21:00:00"},
        {Km(240, At(5, 0, 0), 10), "240km 11日目 05:00:00"},
        {Km(50, At(3, 0, 0), 1), "50km 翌03:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(CutoffText(c.cutoff), c.text);
}

// text(c) reads back as c for every cut-off: any distance a double holds above zero,
// every second of the day, each place, on every day up to the last.
TEST(CutoffText, EveryCutoffReadsBackFromItsText) {
    std::mt19937_64 random(20261216);
    std::uniform_int_distribution<int> second(0, 86'399);
    std::uniform_real_distribution<double> exponent(-2.0, 5.0);
    std::uniform_int_distribution<int> decimals(0, 6);
    std::uniform_int_distribution<int> kind(0, 9);
    for (int n = 0; n < 20'000; ++n) {
        const int s = second(random);
        Cutoff c;
        c.closes = At(s / 3600, s / 60 % 60, s % 60);
        c.day = n % (kCutoffLastDay + 1);
        const int k = kind(random);
        c.place = k == 0 ? CutoffPlace::Half : k == 1 ? CutoffPlace::Finish : CutoffPlace::Km;
        if (c.place == CutoffPlace::Km) {
            const double raw = std::pow(10.0, exponent(random));
            const double scale = std::pow(10.0, decimals(random));
            // both typed-looking distances (12.345) and any double (12.3456789012...)
            c.km = n % 3 == 0 ? raw : std::max(0.01, std::round(raw * scale) / scale);
        }
        const std::string text = CutoffText(c);
        const std::optional<Cutoff> back = ReadCutoffText(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(*back, c) << text;
    }
}

TEST(CutoffText, ANameIsOneLine) {
    const struct { const char* text; const char* name; } cases[] = {
        {"県庁前交差点", "県庁前交差点"},
        {"\t県庁前\r\n 交差点 ", "県庁前 交差点"},
        {"a\x01\x7F b", "a b"},
        {" \xEF\xBB\xBF 県庁前\xEF\xBB\xBF", "県庁前"},
        {" \t ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CutoffName(c.text), c.name) << c.text;
}

TEST(CutoffText, AListKeepsTheLinesThatRead) {
    EXPECT_EQ(ReadCutoffList("\xEF\xBB\xBF"
                             "5km 09:53:00\r\n"
                             "\r\n"
                             "１０ｋｍ ９時５９分?\r\n"
                             "中間点 11:40:00\n"
                             "ゴール 15:10:00"),
              (std::vector<Cutoff>{Km(5, At(9, 53, 0)), Half(At(11, 40, 0)), Finish(At(15, 10, 0))}));
}

TEST(CutoffPlaces, TheSamePlaceByKindOrWhereItLies) {
    const struct { Cutoff a, b; std::optional<double> distance; bool same; } cases[] = {
        {Km(10, {}), Km(10, At(1, 0, 0)), std::nullopt, true},
        {Km(10, {}), Km(10.5, {}), std::nullopt, false},
        {Half({}), Half(At(1, 0, 0)), std::nullopt, true},
        {Finish({}), Finish({}), 42.195, true},
        {Half({}), Finish({}), 42.195, false},
        {Half({}), Km(21.0975, {}), 42.195, true},
        {Finish({}), Km(42.195, {}), 42.195, true},
        {Finish({}), Km(42.195, {}), std::nullopt, false},  // the race's length not known yet
        {Half({}), Km(21.0975, {}), std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SamePlace(c.a, c.b, c.distance), c.same) << CutoffText(c.a) << " / " << CutoffText(c.b);
        EXPECT_EQ(SamePlace(c.b, c.a, c.distance), c.same) << CutoffText(c.b) << " / " << CutoffText(c.a);
    }
}

TEST(CutoffPlaces, ALaterCutoffAtAPlaceReplacesTheEarlier) {
    std::vector<Cutoff> list = {Km(10, At(10, 0, 0)), Finish(At(15, 0, 0))};
    EXPECT_EQ(PutCutoff(list, Km(20, At(11, 0, 0)), 42.195), std::nullopt);
    EXPECT_EQ(PutCutoff(list, Km(10, At(10, 0, 0)), 42.195), std::nullopt);  // the same again: nothing replaced
    EXPECT_EQ(PutCutoff(list, Km(42.195, At(15, 30, 0)), 42.195), Finish(At(15, 0, 0)));
    EXPECT_EQ(list, (std::vector<Cutoff>{Km(10, At(10, 0, 0)), Km(42.195, At(15, 30, 0)), Km(20, At(11, 0, 0))}));
}

TEST(CutoffPlaces, TheDayAfterTheGunsDay) {
    const struct { TDateTime gun; Cutoff cutoff; int day; } cases[] = {
        {At(20, 0, 0), Km(5, At(19, 0, 0)), 1},
        {At(9, 0, 0), Km(5, At(10, 10, 0)), 0},
        {At(9, 0, 0), Km(5, At(9, 0, 0)), 1},
        {At(6, 0, 0), Km(5, At(7, 0, 0), true), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(CutoffDay(c.cutoff, c.gun), c.day) << CutoffText(c.cutoff);
}

}  // namespace
}  // namespace kelmira
