// The race file: every field written and read back equal, the embedded course planning as
// the GPX file it came from, unknown fields kept, and every kind of damaged file refused
// with one message naming the file and the field.
#include "race/race_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/race_plan_text.h"
#include "tests/common/course_maker.h"
#include "tests/core/plan_settings.h"

namespace kelmira {
namespace {

using namespace testing_course;

TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(s), 0);
}

std::string Refusal(const std::variant<Race, RaceRefused>& read) {
    const RaceRefused* refused = std::get_if<RaceRefused>(&read);
    return refused ? refused->message.toStdString() : std::string("(read)");
}

Race Read(const QByteArray& bytes) {
    auto read = ReadRace(bytes, "r.kelmira");
    if (const RaceRefused* refused = std::get_if<RaceRefused>(&read)) {
        ADD_FAILURE() << refused->message.toStdString();
        return {};
    }
    return std::get<Race>(std::move(read));
}

RaceCourse CourseOf(const QByteArray& gpx, const QString& fileName) {
    auto read = ReadGpx(gpx, fileName);
    EXPECT_TRUE(std::holds_alternative<Course>(read));
    return RaceCourse{fileName, gpx, std::make_shared<const Course>(std::get<Course>(std::move(read))), {}};
}

QByteArray HillsGpx(std::size_t points = 1'001) {
    return QByteArray::fromStdString(CourseGpx(MakeCourse(HundredKmHills(), 100.0, points, "峠越え100")));
}

// A night 100 km with every field off its start value: ≪ with the lap per 5 km, a loss,
// by mile, -2.5 %, the time of day on the band, four cut-offs (two the next day), a
// pasted guide, the course and a field of another program's.
Race HundredKm() {
    Race race;
    race.name = "峠越え100km";
    race.distance = "100";
    race.direction = Direction::LapFromGoal;
    race.lapKm = 5;
    race.lap = At(0, 35, 0);
    race.goal = At(11, 40, 0);
    race.loss = At(0, 3, 0);
    race.settings = test::Settings(SplitEvery::Mile, -2.5,
                                   {{CutoffPlace::Km, 40, At(0, 30, 0), false},
                                    {CutoffPlace::Half, 0.0, At(1, 30, 0), false},
                                    {CutoffPlace::Km, 80.5, At(5, 0, 0), true},
                                    {CutoffPlace::Finish, 0.0, At(8, 0, 0), false}},
                                   At(20, 0, 0));
    race.bandTimeOfDay = true;
    race.guide = "第1関門 40km 0:30\n中間点 1:30\n";
    race.course = CourseOf(HillsGpx(), "hills.gpx");
    race.unknown = QJsonObject{{"x-club", "走友会"}, {"x-list", QJsonArray{1, "二"}}};
    return race;
}

struct Change {
    const char* what;
    std::function<void(Race&)> change;
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class RoundTripTest : public testing::TestWithParam<Change> {};

TEST_P(RoundTripTest, EveryFieldReadsBackEqual) {
    Race race = HundredKm();
    GetParam().change(race);
    const QByteArray bytes = RaceBytes(race);
    const Race read = Read(bytes);
    EXPECT_TRUE(read == race) << bytes.left(2000).toStdString();
    EXPECT_EQ(RaceBytes(read), bytes);  // written again, byte for byte the same
    ASSERT_EQ(read.course.has_value(), race.course.has_value());
    if (race.course) {
        EXPECT_EQ(read.course->course->points.size(), race.course->course->points.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Race, RoundTripTest,
    testing::Values(Change{"the night 100 km", [](Race&) {}},
                    Change{"the start values", [](Race& r) { r = Race{}; }},
                    Change{"goal from lap, per 1 km, by 1 km", [](Race& r) {
                               r.direction = Direction::GoalFromLap;
                               r.lapKm = 1;
                               r.settings.every = SplitEvery::Km1;
                           }},
                    Change{"by 5 km, even, from the gun", [](Race& r) {
                               r.settings.every = SplitEvery::Km5;
                               r.settings.strategy = 0.0;
                               r.bandTimeOfDay = false;
                           }},
                    Change{"the strategy's bounds", [](Race& r) { r.settings.strategy = 10.0; }},
                    Change{"times at the picker's ends", [](Race& r) {
                               r.lap = At(23, 59, 59);
                               r.goal = At(0, 0, 0);
                               r.loss = At(0, 0, 1);
                               r.settings.gun = At(0, 0, 0);
                           }},
                    Change{"a race past a day, by 10 km", [](Race& r) {
                               r.distance = "250";
                               r.goal = TDateTime(58.0 / 24.0);
                               r.lap = TDateTime((13 * 60 + 55) / kSecondsPerDay);
                               r.loss = TDateTime((239 * 3600 + 59 * 60 + 59) / kSecondsPerDay);
                               r.settings.every = SplitEvery::Km10;
                           }},
                    Change{"at the cut-offs only", [](Race& r) { r.settings.every = SplitEvery::CutoffsOnly; }},
                    Change{"the gun's date", [](Race& r) { r.settings.date = RaceDate{2026, 5, 3}; }},
                    Change{"a typed distance", [](Race& r) { r.distance = " 1e2 "; }},
                    Change{"a cut-off a hair inside", [](Race& r) {
                               r.settings.cutoffs = {{CutoffPlace::Km, 0.01, At(20, 5, 0), false},
                                                     {CutoffPlace::Km, 99.99999999999999, At(9, 0, 0), true}};
                           }},
                    Change{"no cut-offs, guide, course or unknown field", [](Race& r) {
                               r.settings.cutoffs.clear();
                               r.guide.clear();
                               r.course.reset();
                               r.unknown = {};
                           }},
                    Change{"names with quotes, lines and controls", [](Race& r) {
                               r.name = "\"走\"\\\n\t\x01";
                               r.guide = std::string("a\0b\r\n", 5);
                               r.course->fileName = "コース \"1\".gpx";
                           }},
                    Change{"a course's own unknown field", [](Race& r) {
                               r.course->unknown = QJsonObject{{"x-crs", "WGS84"}};
                           }}));

TEST(RaceFile, WrittenToAFileAndReadBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("峠越え.kelmira");
    const Race race = HundredKm();
    EXPECT_FALSE(WriteRaceFile(path, race).has_value());
    auto read = ReadRaceFile(path);
    ASSERT_TRUE(std::holds_alternative<Race>(read)) << Refusal(read);
    EXPECT_TRUE(std::get<Race>(read) == race);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"峠越え.kelmira"});  // no temporary file left
}

// The course travels inside the race: planned from the race file read back, it gives the
// very rows the GPX file gives.
TEST(RaceFile, TheEmbeddedCoursePlansAsItsGpxFile) {
    QTemporaryDir dir;
    const QString gpxPath = dir.filePath("hills.gpx");
    {
        QFile gpx(gpxPath);
        ASSERT_TRUE(gpx.open(QIODevice::WriteOnly));
        gpx.write(HillsGpx(10'001));
    }
    auto embedded = EmbedCourseFile(gpxPath);
    ASSERT_TRUE(std::holds_alternative<RaceCourse>(embedded));
    Race race = HundredKm();
    race.course = std::get<RaceCourse>(std::move(embedded));
    EXPECT_EQ(race.course->fileName, "hills.gpx");
    const QString racePath = dir.filePath("100.kelmira");
    ASSERT_FALSE(WriteRaceFile(racePath, race).has_value());
    ASSERT_TRUE(QFile::remove(gpxPath));  // the race opens without it
    auto read = ReadRaceFile(racePath);
    ASSERT_TRUE(std::holds_alternative<Race>(read)) << Refusal(read);
    const Race& opened = std::get<Race>(read);

    auto fromFile = ReadGpx(HillsGpx(10'001), "hills.gpx");
    const auto plan = [&opened](const Course& course) {
        const auto done = std::get<Calculation>(Calculate(opened.direction, RequestOf(opened)));
        const CourseProfile profile = std::get<CourseProfile>(FitCourse(course, done.distance));
        return MakeRacePlan(done, opened.settings, &profile);
    };
    const RacePlan onFile = plan(std::get<Course>(fromFile));
    const RacePlan onRace = plan(*opened.course->course);
    ASSERT_TRUE(onRace.course.has_value());
    EXPECT_EQ(onRace.course->name, "峠越え100");
    EXPECT_EQ(PlanTsv(onRace), PlanTsv(onFile));
    EXPECT_EQ(PlanText(onRace), PlanText(onFile));
}

TEST(RaceFile, ACourseNotInUtf8IsKeptByteForByte) {
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<gpx version=\"1.1\"><trk><name>\xC9t\xE9</name>"
                              "<trkseg><trkpt lat=\"0\" lon=\"0\"/><trkpt lat=\"0\" lon=\"0.1\"/></trkseg></trk></gpx>\n";
    Race race;
    race.course = CourseOf(latin1, "ete.gpx");
    EXPECT_EQ(race.course->course->name, "Été");
    const QByteArray bytes = RaceBytes(race);
    EXPECT_TRUE(bytes.contains("\"gpxBase64\"")) << bytes.toStdString();
    const Race read = Read(bytes);
    ASSERT_TRUE(read.course.has_value());
    EXPECT_EQ(read.course->gpx, latin1);
    EXPECT_EQ(read.course->course->name, "Été");
}

// Fields this version does not know, at the top and in the course, come back on save as
// they were; a file with the GPX as text or in base64 reads the same.
TEST(RaceFile, UnknownFieldsAreKept) {
    QJsonObject json = RaceJson(HundredKm());
    json["x-weather"] = QJsonObject{{"rain", true}, {"mm", 3.5}};
    json["zz"] = QJsonValue::Null;
    QJsonObject course = json["course"].toObject();
    course["x-source"] = "大会サイト";
    course.remove("gpx");
    course["gpxBase64"] = QString::fromLatin1(HillsGpx().toBase64());
    json["course"] = course;
    const Race read = Read(QJsonDocument(json).toJson());
    const QJsonObject written = QJsonDocument::fromJson(RaceBytes(read)).object();
    EXPECT_EQ(written["x-weather"], json["x-weather"]);
    EXPECT_TRUE(written.contains("zz"));
    EXPECT_EQ(written["x-list"], QJsonArray({1, "二"}));
    EXPECT_EQ(written["course"].toObject()["x-source"], "大会サイト");
    EXPECT_EQ(written["course"].toObject()["gpx"].toString().toUtf8(), HillsGpx());
    EXPECT_TRUE(Read(RaceBytes(read)) == read);
}

// Qt's JSON reader hands a name or text that starts with a byte-order mark out without it
// in some paths and with it in others: read, they are without it, and stay so.
TEST(RaceFile, AByteOrderMarkStartingANameOrTextIsDropped) {
    const QByteArray bom = "\xEF\xBB\xBF";
    QByteArray bytes = RaceBytes(HundredKm());
    bytes.replace("\"name\": \"", "\"name\": \"" + bom);
    bytes.replace("\"guide\": \"", "\"guide\": \"" + bom + bom);
    bytes.replace("\"x-club\"", "\"" + bom + "x-club\"");
    const Race read = Read(bytes);
    EXPECT_EQ(read.name, "峠越え100km");
    EXPECT_EQ(read.guide, HundredKm().guide);
    EXPECT_EQ(read.unknown, HundredKm().unknown);
    EXPECT_TRUE(Read(RaceBytes(read)) == read);
}

// The base file, with one field set to a value or taken out (an undefined value).
QByteArray Edited(const char* key, const QJsonValue& value) {
    QJsonObject json = RaceJson(HundredKm());
    if (value.isUndefined()) json.remove(key);
    else json[key] = value;
    return QJsonDocument(json).toJson();
}

QByteArray EditedCourse(const char* key, const QJsonValue& value) {
    QJsonObject course = RaceJson(HundredKm())["course"].toObject();
    if (value.isUndefined()) course.remove(key);
    else course[key] = value;
    return Edited("course", course);
}

QByteArray ManyPointsGpx(std::size_t count) {
    QByteArray text = "<gpx version=\"1.1\"><trk><trkseg>";
    text.reserve(static_cast<qsizetype>(count * 24 + 64));
    for (std::size_t i = 0; i < count; ++i) text += "<trkpt lat=\"0\" lon=\"0\"/>";
    return text + "</trkseg></trk></gpx>";
}

struct Damage {
    const char* what;
    std::function<QByteArray()> bytes;
    const char* message;  // after 「r.kelmira」:
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedFileTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFileTest, IsRefusedWithOneMessageNamingFileAndField) {
    EXPECT_EQ(Refusal(ReadRace(GetParam().bytes(), "r.kelmira")), std::string("「r.kelmira」: ") + GetParam().message);
}

const QJsonValue kGone(QJsonValue::Undefined);

INSTANTIATE_TEST_SUITE_P(
    Race, DamagedFileTest,
    testing::Values(
        // not a race file at all
        Damage{"not JSON", [] { return QByteArray("{\n  \"format\": kelmira\n}"); }, "Kelmira のレースファイルではないか、壊れています（2行目）。"},
        Damage{"cut off", [] { return RaceBytes(HundredKm()).first(300); }, "ファイルが途中で切れています。"},
        Damage{"cut off at a line's end", [] { return RaceBytes(HundredKm()).first(RaceBytes(HundredKm()).indexOf("\n  ") + 1); },
               "ファイルが途中で切れています。"},
        Damage{"cut off in a course", [] { return RaceBytes(HundredKm()).chopped(30); }, "ファイルが途中で切れています。"},
        Damage{"empty", [] { return QByteArray(" \n"); },
               "Kelmira のレースファイルではありません（項目 format が \"kelmira-race\" ではありません）。"},
        Damage{"an array", [] { return QByteArray("[1, 2]"); },
               "Kelmira のレースファイルではありません（項目 format が \"kelmira-race\" ではありません）。"},
        Damage{"another format", [] { return Edited("format", "gpx"); },
               "Kelmira のレースファイルではありません（項目 format が \"kelmira-race\" ではありません）。"},
        Damage{"no format", [] { return Edited("format", kGone); },
               "Kelmira のレースファイルではありません（項目 format が \"kelmira-race\" ではありません）。"},
        Damage{"a later version", [] { return Edited("version", 2); },
               "新しい版の Kelmira で作られたファイルです（version 2。この版が読めるのは version 1 まで）。"},
        Damage{"version 0", [] { return Edited("version", 0); }, "項目 version の値 0 は使えません（1 以上の整数）。"},
        Damage{"version 1.5", [] { return Edited("version", 1.5); }, "項目 version の値 1.5 は使えません（1 以上の整数）。"},
        Damage{"version as text", [] { return Edited("version", "1"); },
               "項目 version の値 \"1\" は使えません（1 以上の整数）。"},
        // each field missing or out of its range
        Damage{"no name", [] { return Edited("name", kGone); }, "項目 name がありません。"},
        Damage{"a name no text", [] { return Edited("name", 5); }, "項目 name の値 5 は使えません（文字列）。"},
        Damage{"distance no number", [] { return Edited("distance", "abc"); },
               "項目 distance の値 \"abc\" は使えません（0 より大きい距離 (Km) の文字列: \"42.195\"）。"},
        Damage{"distance zero", [] { return Edited("distance", "0"); },
               "項目 distance の値 \"0\" は使えません（0 より大きい距離 (Km) の文字列: \"42.195\"）。"},
        Damage{"distance as a number", [] { return Edited("distance", 42.195); },
               "項目 distance の値 42.195 は使えません（0 より大きい距離 (Km) の文字列: \"42.195\"）。"},
        Damage{"no direction", [] { return Edited("direction", kGone); }, "項目 direction がありません。"},
        Damage{"a direction unknown", [] { return Edited("direction", "forward"); },
               "項目 direction の値 \"forward\" は使えません（\"goalFromLap\" か \"lapFromGoal\"）。"},
        Damage{"a lap per 2 km", [] { return Edited("lapKm", 2); }, "項目 lapKm の値 2 は使えません（1 か 5）。"},
        Damage{"a lap in two fields", [] { return Edited("lap", "5:00"); },
               "項目 lap の値 \"5:00\" は使えません（\"H:MM:SS\"、239:59:59 まで）。"},
        Damage{"a goal of 240 hours", [] { return Edited("goal", "240:00:00"); },
               "項目 goal の値 \"240:00:00\" は使えません（\"H:MM:SS\"、239:59:59 まで）。"},
        Damage{"a goal in four-digit hours", [] { return Edited("goal", "0028:00:00"); },
               "項目 goal の値 \"0028:00:00\" は使えません（\"H:MM:SS\"、239:59:59 まで）。"},
        Damage{"a loss of 60 minutes", [] { return Edited("loss", "00:60:00"); },
               "項目 loss の値 \"00:60:00\" は使えません（\"H:MM:SS\"、239:59:59 まで）。"},
        Damage{"no goal", [] { return Edited("goal", kGone); }, "項目 goal がありません。"},
        Damage{"a gun past the day", [] { return Edited("gun", "25:00:00"); },
               "項目 gun の値 \"25:00:00\" は使えません（時刻 \"HH:MM:SS\"）。"},
        Damage{"a date off the calendar", [] { return Edited("date", "2026-02-30"); },
               "項目 date の値 \"2026-02-30\" は使えません（日付 \"YYYY-MM-DD\" か null）。"},
        Damage{"every 2 km", [] { return Edited("every", "2"); },
               "項目 every の値 \"2\" は使えません（\"1\"、\"5\"、\"10\"、\"mile\"、\"cutoffs\"）。"},
        Damage{"a strategy off its steps", [] { return Edited("strategy", 0.3); },
               "項目 strategy の値 0.3 は使えません（-10 から 10 まで、0.5 刻みの数）。"},
        Damage{"a strategy beyond 10", [] { return Edited("strategy", 10.5); },
               "項目 strategy の値 10.5 は使えません（-10 から 10 まで、0.5 刻みの数）。"},
        Damage{"a band unknown", [] { return Edited("band", "big"); },
               "項目 band の値 \"big\" は使えません（\"fromGun\" か \"timeOfDay\"）。"},
        Damage{"cut-offs as one text", [] { return Edited("cutoffs", "40km 10:00"); },
               "項目 cutoffs の値 \"40km 10:00\" は使えません（関門の行の配列）。"},
        Damage{"a cut-off without a time", [] { return Edited("cutoffs", QJsonArray{"40km 10:00", "50km"}); },
               "項目 cutoffs（2番目） の値 \"50km\" は使えません（関門の行: \"25km 12:10:00\"、\"中間点 11:40:00\"、"
               "\"50km 翌03:00:00\"）。"},
        Damage{"two cut-offs in one", [] { return Edited("cutoffs", QJsonArray{"40km 10:00\n50km 11:00"}); },
               "項目 cutoffs（1番目） の値 \"40km 10:00\\n50km 11:00\" は使えません（関門の行: \"25km 12:10:00\"、"
               "\"中間点 11:40:00\"、\"50km 翌03:00:00\"）。"},
        Damage{"a cut-off no text", [] { return Edited("cutoffs", QJsonArray{40}); },
               "項目 cutoffs（1番目） の値 40 は使えません（関門の行: \"25km 12:10:00\"、\"中間点 11:40:00\"、"
               "\"50km 翌03:00:00\"）。"},
        Damage{"a cut-off beyond the race", [] { return Edited("cutoffs", QJsonArray{"100.5km 10:00"}); },
               "項目 cutoffs（1番目） の値 \"100.5km 10:00\" は使えません（レースの 100 Km の内、スタートラインから "
               "10 m 以上の関門）。"},
        Damage{"a cut-off at the start line", [] { return Edited("cutoffs", QJsonArray{"0.005km 20:10"}); },
               "項目 cutoffs（1番目） の値 \"0.005km 20:10\" は使えません（レースの 100 Km の内、スタートラインから "
               "10 m 以上の関門）。"},
        Damage{"a guide no text", [] { return Edited("guide", QJsonArray{}); },
               "項目 guide の値 [] は使えません（文字列か null）。"},
        // the course
        Damage{"a course as a path", [] { return Edited("course", "hills.gpx"); },
               "項目 course の値 \"hills.gpx\" は使えません（{\"file\": …, \"gpx\": …} か null）。"},
        Damage{"a course without its file's name", [] { return EditedCourse("file", kGone); },
               "項目 course.file がありません。"},
        Damage{"a course without its GPX", [] { return EditedCourse("gpx", kGone); },
               "項目 course の値 {\"file\":\"hills.gpx\"} は使えません（項目 gpx か gpxBase64 のどちらか一つ）。"},
        Damage{"a course's GPX no text", [] { return EditedCourse("gpx", 1); },
               "項目 course.gpx の値 1 は使えません（文字列）。"},
        Damage{"a course's base64 broken", [] {
                   QJsonObject course{{"file", "hills.gpx"}, {"gpxBase64", "***"}};
                   return Edited("course", course);
               },
               "項目 course.gpxBase64 の値 \"***\" は使えません（base64 の文字列）。"},
        Damage{"a course that is no XML", [] { return EditedCourse("gpx", "not xml"); },
               "項目 course.gpx のコースを読めません: 「hills.gpx」: コースのファイル（GPX）ではないか、壊れています（1行目）。"},
        Damage{"a course of one point", [] {
                   return EditedCourse("gpx", "<gpx><trk><trkseg><trkpt lat=\"0\" lon=\"0\"/></trkseg></trk></gpx>");
               },
               "項目 course.gpx のコースを読めません: 「hills.gpx」: コースの地点が1つしかありません。"},
        // the caps
        Damage{"over 64 MiB", [] { return QByteArray(kMaxRaceBytes + 1, ' '); }, "ファイルが 64 MiB を超えています。"},
        Damage{"a course of more than a million points",
               [] { return EditedCourse("gpx", QString::fromLatin1(ManyPointsGpx(kMaxGpxPoints + 1))); },
               "項目 course.gpx のコースを読めません: 「hills.gpx」: コースの地点が 1,000,000 を超えています。"}));

TEST(RaceFile, AFileOver64MiBIsRefusedUnread) {
    QTemporaryDir dir;
    QFile file(dir.filePath("huge.kelmira"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kMaxRaceBytes + 1));  // sparse: nothing written
    file.close();
    EXPECT_EQ(Refusal(ReadRaceFile(file.fileName())), "「huge.kelmira」: ファイルが 64 MiB を超えています。");
    EXPECT_EQ(Refusal(ReadRaceFile(dir.filePath("gone.kelmira"))), "「gone.kelmira」: ファイルを開けません。");
}

// A race whose file would pass the cap is not written, and a failed write leaves the old file.
TEST(RaceFile, AWriteThatCannotCompleteLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("r.kelmira");
    Race race;
    ASSERT_FALSE(WriteRaceFile(path, race).has_value());
    const QByteArray before = RaceBytes(race);

    // half the cap of backslashes, each written as two
    Race huge = race;
    huge.course = RaceCourse{"huge.gpx", QByteArray(kMaxRaceBytes / 2 + 1, '\\'), {}, {}};
    const auto refused = WriteRaceFile(path, huge);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->message, "「r.kelmira」: ファイルが 64 MiB を超えるため書き込みません。");

    const auto unwritable = WriteRaceFile(dir.filePath("no/such/folder/r.kelmira"), race);
    ASSERT_TRUE(unwritable.has_value());
    EXPECT_TRUE(unwritable->message.startsWith("「r.kelmira」: 書き込めません（")) << unwritable->message.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

}  // namespace
}  // namespace kelmira
