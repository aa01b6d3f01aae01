// Random races, many of them with a field the file cannot hold as it is: each is either
// written and read back equal, or refused before anything is written. A refusal on
// reading what the writer wrote, or a race read back as another, is the fault.
#include "race/race_file.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/common/course_maker.h"

namespace kelmira {
namespace {

class RandomRace {
public:
    explicit RandomRace(std::uint32_t seed) : random_(seed) {}

    Race Next() {
        Race race;
        race.name = Mostly<QString>({"", "つくば", QString(QChar::ByteOrderMark) + "前に印", "\"引用\"\n\t"},
                                     {QString(QChar(0xD800)) + "壊れ"});
        race.distance = Mostly<std::string>({"42.195", "100", " 1e2 ", "21.0975"}, {"0", "abc", "-5", "5\xff", "\xEF\xBB\xBF" "10"});
        race.direction = Chance(2) ? Direction::GoalFromLap : Direction::LapFromGoal;
        race.lapKm = Mostly<std::uint16_t>({1, 5}, {2, 0});
        race.lap = Time();
        race.goal = Time();
        race.loss = Time();
        race.settings.gun = Time();
        race.settings.every = Pick<SplitEvery>({SplitEvery::Km1, SplitEvery::Km5, SplitEvery::Mile});
        race.settings.strategy = Mostly<double>({0.0, -2.5, 10.0, 0.5}, {0.3, 10.5, std::nan("")});
        race.bandTimeOfDay = Chance(2);
        const std::size_t count = Chance(100) ? static_cast<std::size_t>(kMaxRaceCutoffs) + Chance(2) : Below(6);
        for (std::size_t i = 0; i < count; ++i) race.settings.cutoffs.push_back(AnyCutoff(count));
        race.guide = Mostly<std::string>({"", "第1関門 10km 10:00\n", "\xEF\xBB\xBF\xEF\xBB\xBF" "印"}, {"切れ\xE3\x81"});
        if (Chance(4)) race.course = Course();
        if (Chance(4)) race.unknown = Unknown();
        return race;
    }

private:
    bool Chance(std::size_t oneIn) { return Below(oneIn) == 0; }
    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    // one of the valid values, and one in twelve times one of the others
    template <typename T>
    T Mostly(std::initializer_list<T> valid, std::initializer_list<T> invalid) {
        return Chance(12) ? Pick(invalid) : Pick(valid);
    }
    template <typename T>
    T Pick(std::initializer_list<T> values) {
        return *(values.begin() + static_cast<std::ptrdiff_t>(Below(values.size())));
    }

    // A time of whole seconds below a day, mostly; else past it, before it or between seconds.
    // fields of another program's; some under a known name, or a marked one
    QJsonObject Unknown() {
        const QString mark(QChar::ByteOrderMark);
        QJsonObject unknown;
        switch (Below(7)) {
        default: unknown.insert("x-club", "走友会"); break;
        case 1: unknown.insert("x-list", QJsonArray({1, mark + "二"})); break;
        case 2: unknown.insert("name", "重なる"); break;
        case 3: unknown.insert(mark + "x", 1); break;
        case 4: unknown.insert("x-nested", QJsonObject({{mark + "a", QJsonValue::Null}})); break;
        case 5: unknown.insert("x-none", QJsonValue::Null); break;
        }
        return unknown;
    }

    TDateTime Time() {
        const double seconds = static_cast<double>(Below(86'400));
        switch (Below(40)) {
        case 0: return TDateTime(1.0 + seconds / 86'400.0);
        case 1: return TDateTime(-seconds / 86'400.0 - 1e-6);
        case 2: return TDateTime((seconds + 0.5) / 86'400.0);
        default: return TDateTime(seconds / 86'400.0);
        }
    }

    Cutoff AnyCutoff(std::size_t count) {
        Cutoff cutoff;
        const std::size_t kind = Below(8);
        cutoff.place = kind == 0 ? CutoffPlace::Half : kind == 1 ? CutoffPlace::Finish : CutoffPlace::Km;
        // mostly within the shortest race above, sometimes beyond every one or at the start line
        const double km = count > 6 ? 1.0 + static_cast<double>(Below(20'000)) / 1'000.0
                                    : Mostly<double>({5.0, 10.0, 20.5, 1.0 / 3.0}, {0.005, 150.0});
        if (cutoff.place == CutoffPlace::Km) cutoff.km = km;
        cutoff.closes = EncodeTime(static_cast<std::uint16_t>(Below(24)), static_cast<std::uint16_t>(Below(60)), 0, 0);
        cutoff.day = Chance(3) ? static_cast<int>(Below(kCutoffLastDay + 2)) : 0;  // now and then a day too late
        // a place name now and then, some with what a name cannot keep on its line
        if (Chance(4)) cutoff.name = Mostly<std::string>({"県庁前", "A1 aid"}, {"two\nlines", "\xEF\xBB\xBFmarked", " padded "});
        return cutoff;
    }

    RaceCourse Course() {
        if (Chance(12)) return RaceCourse{"unread.gpx", "<gpx/>", nullptr, {}};
        const QByteArray gpx = QByteArray::fromStdString(testing_course::CourseGpx(
            testing_course::MakeCourse(testing_course::HundredKmHills(), 10.0, 20 + Below(50), "丘")));
        auto read = ReadGpx(gpx, "hills.gpx");
        EXPECT_TRUE(std::holds_alternative<kelmira::Course>(read));
        RaceCourse course{"hills.gpx", gpx, std::make_shared<const kelmira::Course>(std::get<kelmira::Course>(std::move(read))),
                          {}};
        if (Chance(3)) course.unknown.insert(Chance(4) ? "gpxBase64" : "x-crs", "WGS84");
        return course;
    }

    std::mt19937 random_;
};

TEST(RaceRoundTrip, EachRaceIsWrittenAndReadBackEqualOrRefusedBeforeWriting) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("random.kelmira");
    const QByteArray before = "not written over";
    RandomRace races(20270102);
    int equal = 0;
    int refused = 0;
    constexpr int kRaces = 3'000;
    for (int i = 0; i < kRaces; ++i) {
        const Race race = races.Next();
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(before);
        }
        if (const std::optional<RaceRefused> fault = WriteRaceFile(path, race)) {
            ++refused;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            ASSERT_EQ(file.readAll(), before) << "race " << i << " refused after writing: " << fault->message.toStdString();
            continue;
        }
        auto read = ReadRaceFile(path);
        if (const RaceRefused* back = std::get_if<RaceRefused>(&read)) {
            FAIL() << "race " << i << " written but refused on reading: " << back->message.toStdString();
        }
        ASSERT_TRUE(std::get<Race>(read) == race) << "race " << i << " read back as another";
        ++equal;
    }
    // both kinds in fair numbers, or the generator tests little
    EXPECT_GT(equal, kRaces / 10);
    EXPECT_GT(refused, kRaces / 10);
    std::printf("%d races written and read back equal, %d refused before writing\n", equal, refused);
}

}  // namespace
}  // namespace kelmira
