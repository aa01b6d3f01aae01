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
#include <limits>
#include <string>
#include <vector>

#include "core/race_plan_text.h"
#include "tests/common/course_maker.h"
#include "tests/core/plan_settings.h"

namespace kelmira {
namespace {

using namespace testing_course;

// The result is a time of day as a fraction of a day. Durations of a day or more are therefore not
// built here: the cases that need them divide by hand, as in TDateTime(58.0 / 24.0) for 58 hours.
TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(s), 0);
}

// Turns either outcome into text, so a test can compare messages with a plain EXPECT_EQ. A file
// that was read gives "(read)", which no expected message equals, so a missing refusal shows up as
// a readable mismatch rather than an exception.
std::string Refusal(const std::variant<Race, RaceRefused>& read) {
    const RaceRefused* refused = std::get_if<RaceRefused>(&read);
    return refused ? refused->message.toStdString() : std::string("(read)");
}

// A refusal is recorded as a failure with its message, and an empty race is returned so the caller
// can go on. ADD_FAILURE is used because the ASSERT macros need a function that returns void.
Race Read(const QByteArray& bytes) {
    auto read = ReadRace(bytes, "r.kelmira");
    if (const RaceRefused* refused = std::get_if<RaceRefused>(&read)) {
        ADD_FAILURE() << refused->message.toStdString();
        return {};
    }
    return std::get<Race>(std::move(read));
}

// Keeps the GPX bytes beside the course read from them, as an embedded course needs both: the
// bytes go into the file, the parsed course into the plan. If ReadGpx refuses, the EXPECT records
// it and std::get then throws, which ends the test.
RaceCourse CourseOf(const QByteArray& gpx, const QString& fileName) {
    auto read = ReadGpx(gpx, fileName);
    EXPECT_TRUE(std::holds_alternative<Course>(read));
    return RaceCourse{fileName, gpx, std::make_shared<const Course>(std::get<Course>(std::move(read))), {}};
}

// The course name written here, 峠越え100, is what the embedded course test looks for in its plan.
// That test asks for 10,001 points; the others take the default to keep the many files built from
// this race smaller.
QByteArray HillsGpx(std::size_t points = 1'001) {
    return QByteArray::fromStdString(CourseGpx(MakeCourse(HundredKmHills(), 100.0, points, "峠越え100")));
}

// A night 100 km with every field off its start value: ≪ with the lap per 5 km, a loss,
// by mile, -2.5 %, the time of day on the band, four cut-offs (two the next day), a
// pasted guide, the course and a field of another program's.
Race HundredKm() {
    // This race is the base of nearly every test below: the round trips change it, and the damaged
    // files are its JSON with one thing broken. It must stay valid itself, or the refusals would
    // name some other field than the one a test damaged.
    Race race;
    race.name = "峠越え100km";
    race.distance = "100";
    race.direction = Direction::LapFromGoal;
    race.lapKm = 5;
    race.lap = At(0, 35, 0);
    race.goal = At(11, 40, 0);
    race.loss = At(0, 3, 0);
    // In each cut-off the number after the time counts days. The 1 at 80.5 km is what makes the
    // file say 翌05:00:00. Half and Finish leave the kilometres at 0.0, since the place itself says
    // where they are.
    race.settings = test::Settings(SplitEvery::Mile, -2.5,
                                   {{CutoffPlace::Km, 40, At(0, 30, 0), 0, {}},
                                    {CutoffPlace::Half, 0.0, At(1, 30, 0), 0, {}},
                                    {CutoffPlace::Km, 80.5, At(5, 0, 0), 1, {}},
                                    {CutoffPlace::Finish, 0.0, At(8, 0, 0), 0, {}}},
                                   At(20, 0, 0));
    race.bandTimeOfDay = true;
    race.guide = "第1関門 40km 0:30\n中間点 1:30\n";
    race.course = CourseOf(HillsGpx(), "hills.gpx");
    // Neither field is one the reader knows. Between them they hold a text, a list, a number and
    // characters outside ASCII, so the kept value has to survive as JSON and not as a flat string.
    race.unknown = QJsonObject{{"x-club", "走友会"}, {"x-list", QJsonArray{1, "二"}}};
    return race;
}

// Past results as a race keeps them: two points, two bands, one untimed split.
ResultsSummary PastResults() {
    // The second point has 0 km and the half flag instead, so its distance comes from the flag.
    // Each band has one share a point, in the order of the points: in the first band 0.115 belongs
    // to 5km and 0.47 to the half.
    ResultsSummary s;
    s.year = 2023;
    s.points = {{5.0, false}, {0.0, true}};
    s.pointNames = {"5km", "中間"};
    // NaN marks the split with no time. NaN is unequal even to itself, so the round trip of these
    // results passes only if the comparison of races treats two untimed splits as equal.
    s.bands = {{5, 12000.0, 12240.5, 12480.0, {0.115, 0.47}},
               {7, 12480.0, 12600.0, 12720.0, {std::numeric_limits<double>::quiet_NaN(), 0.4725}}};
    return s;
}

// The race file with its results edited: `edit` changes the results object.
QByteArray EditedResults(const std::function<void(QJsonObject&)>& edit) {
    // All but the results stays valid, so a refusal can only come from the edit. toObject gives a
    // copy, which is why the edited object is put back into the race's JSON before it is written
    // out.
    Race race = HundredKm();
    race.results = PastResults();
    QJsonObject json = RaceJson(race);
    QJsonObject results = json["results"].toObject();
    edit(results);
    json["results"] = results;
    return QJsonDocument(json).toJson();
}

// Gives a changed copy of the first band and leaves the results alone; SetFirstBand puts the copy
// back. The two are used as a pair, so that a case breaks one value of the band and the others
// stay in order.
QJsonObject FirstBandWith(const QJsonObject& results, const char* key, const QJsonValue& value) {
    QJsonObject band = results["bands"].toArray().at(0).toObject();
    band[key] = value;
    return band;
}

void SetFirstBand(QJsonObject& results, const QJsonObject& band) {
    // The array taken from the object is a copy too, so setting its first element is not enough:
    // the whole array has to be stored again.
    QJsonArray bands = results["bands"].toArray();
    bands[0] = band;
    results["bands"] = bands;
}

// One round-trip case: what it is called in a failure, and what it does to the night 100 km before
// the race is written.
struct Change {
    const char* what;
    std::function<void(Race&)> change;
};
// GoogleTest finds this by the argument's type and prints the case by its words. Without it a
// failing parameter would be shown as raw bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class RoundTripTest : public testing::TestWithParam<Change> {};

// Writes the changed race, reads it and compares, then writes the result again. The second
// comparison, of bytes, also catches a difference that the comparison of races might not look at,
// such as a changed order or number format.
TEST_P(RoundTripTest, EveryFieldReadsBackEqual) {
    Race race = HundredKm();
    GetParam().change(race);
    const QByteArray bytes = RaceBytes(race);
    const Race read = Read(bytes);
    EXPECT_TRUE(read == race) << bytes.left(2000).toStdString();
    EXPECT_EQ(RaceBytes(read), bytes);  // written again, byte for byte the same
    // An ASSERT, since the next check reaches into the course of both races. The number of points
    // then shows that the course was parsed again from the embedded GPX and did not come back
    // empty.
    ASSERT_EQ(read.course.has_value(), race.course.has_value());
    if (race.course) {
        EXPECT_EQ(read.course->course->points.size(), race.course->course->points.size());
    }
}

// Each case starts from the night 100 km and changes only what its words say, except the start
// values, which replace the whole race. A new field of the race needs a case here with a value
// that is not its start value.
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
                               // The last and first second of a day, and a loss of one second. A
                               // goal and a gun of 0:00:00 must be written as times and not be
                               // mistaken for times left out.
                               r.lap = At(23, 59, 59);
                               r.goal = At(0, 0, 0);
                               r.loss = At(0, 0, 1);
                               r.settings.gun = At(0, 0, 0);
                           }},
                    Change{"a race past a day, by 10 km", [](Race& r) {
                               r.distance = "250";
                               // 58 hours is 2 days and 10 hours, so the hours written must count
                               // past 24 and not wrap to 10:00:00. The lap is 835 seconds,
                               // 0:13:55, and the loss is 239:59:59, the longest time the reader
                               // takes.
                               r.goal = TDateTime(58.0 / 24.0);
                               r.lap = TDateTime((13 * 60 + 55) / kSecondsPerDay);
                               r.loss = TDateTime((239 * 3600 + 59 * 60 + 59) / kSecondsPerDay);
                               r.settings.every = SplitEvery::Km10;
                           }},
                    Change{"at the cut-offs only", [](Race& r) { r.settings.every = SplitEvery::CutoffsOnly; }},
                    Change{"the gun's date", [](Race& r) { r.settings.date = RaceDate{2026, 5, 3}; }},
                    Change{"a typed distance", [](Race& r) { r.distance = " 1e2 "; }},
                    Change{"a cut-off a hair inside", [](Race& r) {
                               // The nearest cut-offs to both ends of the 100 km that are still
                               // allowed: 0.01 km is the 10 m the refusal message asks for, and
                               // 99.99999999999999 lies just under the finish. Written with fewer
                               // digits the second would come back as 100 and the races would
                               // differ.
                               r.settings.cutoffs = {{CutoffPlace::Km, 0.01, At(20, 5, 0), 0, {}},
                                                     {CutoffPlace::Km, 99.99999999999999, At(9, 0, 0), 1, {}}};
                           }},
                    Change{"cut-offs on later days, some named", [](Race& r) {
                               // Days 2, 3 and 10 lie past what 翌 can say for the next day, so the
                               // day's number itself has to be written. The last name has quotes
                               // and a backslash, which must be escaped in the file, and the
                               // second cut-off has no name between two that do.
                               r.settings.cutoffs = {{CutoffPlace::Km, 40, At(5, 0, 0), 2, "県庁前交差点"},
                                                     {CutoffPlace::Km, 60, At(5, 0, 0), 3, {}},
                                                     {CutoffPlace::Finish, 0.0, At(8, 0, 0), 10, "\"港\" 広場\\"}};
                           }},
                    Change{"as many cut-offs as a race holds", [](Race& r) {
                               r.settings.cutoffs.clear();
                               // Exactly the cap, the largest count that is read. With 1,000
                               // cut-offs the last is at 1 + 999 × 0.05 = 50.95 km, well inside
                               // the race, so only the count is put to the test. The refusal for
                               // one more is among the damaged files.
                               for (int i = 0; i < kMaxRaceCutoffs; ++i) {
                                   r.settings.cutoffs.push_back({CutoffPlace::Km, 1 + i * 0.05, At(23, 0, 0), 0, {}});
                               }
                           }},
                    Change{"no cut-offs, guide, course or unknown field", [](Race& r) {
                               // Everything a race may do without is taken out at once. What is
                               // absent must read back as absent: no course rather than an empty
                               // one, and no unknown fields left behind.
                               r.settings.cutoffs.clear();
                               r.guide.clear();
                               r.course.reset();
                               r.unknown = {};
                           }},
                    Change{"names with quotes, lines and controls", [](Race& r) {
                               // A quote, a backslash, a line break, a tab and a control
                               // character, each of which JSON allows in a string only when
                               // escaped.
                               r.name = "\"走\"\\\n\t\x01";
                               // The length of 5 is needed for the zero byte: built from the
                               // literal alone, the string would end after the a. It counts a, the
                               // zero, b, the carriage return and the line feed.
                               r.guide = std::string("a\0b\r\n", 5);
                               r.course->fileName = "コース \"1\".gpx";
                           }},
                    Change{"a course's own unknown field", [](Race& r) {
                               r.course->unknown = QJsonObject{{"x-crs", "WGS84"}};
                           }},
                    Change{"past results, a split untimed in one band", [](Race& r) {
                               r.results = PastResults();
                           }},
                    Change{"past results of no known year", [](Race& r) {
                               r.results = PastResults();
                               // 0 stands for no known year. It cannot go into the file as a
                               // number, because the reader takes only 1900 to 2099 or null.
                               r.results->year = 0;
                           }}));

// A file of an earlier version has no names and writes 翌 as it did; names, where some
// cut-off has one, come after the cut-offs, one a cut-off.
TEST(RaceFile, CutoffNamesAreAnOptionalFieldBesideTheCutoffs) {
    // No cut-off of the base race has a name, so the list of names is left out altogether instead
    // of being written with four empty texts.
    const QByteArray old = RaceBytes(HundredKm());
    EXPECT_FALSE(old.contains("cutoffNames"));
    EXPECT_TRUE(old.contains("\"80.5km 翌05:00:00\""));
    Race named = HundredKm();
    // One name is enough to bring the whole list into the file. The third of four cut-offs is
    // named, so the list must have empty texts before and after it to keep each name at the place
    // of its cut-off.
    named.settings.cutoffs[2].name = "峠";
    const QByteArray bytes = RaceBytes(named);
    EXPECT_TRUE(bytes.contains("\"cutoffNames\": [\n        \"\",\n        \"\",\n        \"峠\",\n        \"\"\n    ]"))
        << bytes.left(1200).toStdString();
    // fewer names than cut-offs: the rest have none
    QByteArray shorter = old;
    // Puts a list of two names in front of the guide, for four cut-offs. The next line then
    // changes the second name, so the first replacement has to come first.
    shorter.replace("\"guide\"", "\"cutoffNames\": [\"\", \"中間\"],\n    \"guide\"");
    // The doubled backslashes leave JSON escapes in the file, so the parser yields a real tab,
    // return and line feed inside the name. That run must become one space and the space at the
    // end must go: 中 間.
    shorter.replace("\"中間\"", "\"中\\t\\r\\n間 \"");  // a name is one line, as the plan's table cell has it
    const Race read = Read(shorter);
    ASSERT_EQ(read.settings.cutoffs.size(), 4u);
    EXPECT_EQ(read.settings.cutoffs[1].name, "中 間");
    EXPECT_EQ(read.settings.cutoffs[3].name, "");
}

TEST(RaceFile, ARaceWithoutResultsIsWrittenAsBefore) {
    // The field is left out rather than written as null, and its absence reads back as no results.
    // The check on the bytes covers the written file, the one before it the JSON object it is made
    // from.
    EXPECT_FALSE(RaceJson(HundredKm()).contains("results"));
    EXPECT_FALSE(RaceBytes(HundredKm()).contains("\"results\""));
    EXPECT_FALSE(Read(RaceBytes(HundredKm())).results.has_value());
}

TEST(RaceFile, WrittenToAFileAndReadBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("峠越え.kelmira");
    const Race race = HundredKm();
    // WriteRaceFile returns a refusal only if it fails, so an empty result means the file was
    // written.
    EXPECT_FALSE(WriteRaceFile(path, race).has_value());
    auto read = ReadRaceFile(path);
    ASSERT_TRUE(std::holds_alternative<Race>(read)) << Refusal(read);
    EXPECT_TRUE(std::get<Race>(read) == race);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"峠越え.kelmira"});  // no temporary file left
}

// The course travels inside the race: planned from the race file read back, it gives the
// very rows the GPX file gives.
TEST(RaceFile, TheEmbeddedCoursePlansAsItsGpxFile) {
    // Two plans are made with the same calculation and settings, one on the course from the race
    // file and one on the course read straight from the GPX. Only the way the course travelled
    // differs, so any difference in the output comes from embedding it.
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
    // Only the file's own name is kept, not the folder it was chosen from.
    EXPECT_EQ(race.course->fileName, "hills.gpx");
    const QString racePath = dir.filePath("100.kelmira");
    ASSERT_FALSE(WriteRaceFile(racePath, race).has_value());
    ASSERT_TRUE(QFile::remove(gpxPath));  // the race opens without it
    auto read = ReadRaceFile(racePath);
    ASSERT_TRUE(std::holds_alternative<Race>(read)) << Refusal(read);
    const Race& opened = std::get<Race>(read);

    auto fromFile = ReadGpx(HillsGpx(10'001), "hills.gpx");
    // Both plans go through here and take direction, request and settings from the opened race.
    // The course is fitted to the calculated distance before planning. std::get throws if the
    // calculation or the fit is refused, which fails the test instead of comparing two empty
    // plans.
    const auto plan = [&opened](const Course& course) {
        const auto done = std::get<Calculation>(Calculate(opened.direction, RequestOf(opened)));
        const CourseProfile profile = std::get<CourseProfile>(FitCourse(course, done.distance));
        return MakeRacePlan(done, opened.settings, &profile);
    };
    const RacePlan onFile = plan(std::get<Course>(fromFile));
    const RacePlan onRace = plan(*opened.course->course);
    // Without this, two plans that had both lost their course would compare equal and the test
    // would pass for nothing.
    ASSERT_TRUE(onRace.course.has_value());
    EXPECT_EQ(onRace.course->name, "峠越え100");
    // The tab-separated and the plain text are both compared, since they are separate outputs of
    // the same plan.
    EXPECT_EQ(PlanTsv(onRace), PlanTsv(onFile));
    EXPECT_EQ(PlanText(onRace), PlanText(onFile));
}

TEST(RaceFile, ACourseNotInUtf8IsKeptByteForByte) {
    // The bytes C9 and E9 are É and é in ISO-8859-1 but no valid UTF-8 here, so the GPX cannot
    // stand in the JSON as text without being changed. The file then holds it as gpxBase64.
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<gpx version=\"1.1\"><trk><name>\xC9t\xE9</name>"
                              "<trkseg><trkpt lat=\"0\" lon=\"0\"/><trkpt lat=\"0\" lon=\"0.1\"/></trkseg></trk></gpx>\n";
    Race race;
    race.course = CourseOf(latin1, "ete.gpx");
    EXPECT_EQ(race.course->course->name, "Été");
    const QByteArray bytes = RaceBytes(race);
    EXPECT_TRUE(bytes.contains("\"gpxBase64\"")) << bytes.toStdString();
    const Race read = Read(bytes);
    ASSERT_TRUE(read.course.has_value());
    // The bytes must be the same, not just the text: recoded as UTF-8, the GPX would no longer
    // match the encoding its first line declares, and the name would be read wrongly.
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
    // The text form has to go before the base64 form is added, since a course with both is
    // refused.
    course.remove("gpx");
    course["gpxBase64"] = QString::fromLatin1(HillsGpx().toBase64());
    json["course"] = course;
    const Race read = Read(QJsonDocument(json).toJson());
    const QJsonObject written = QJsonDocument::fromJson(RaceBytes(read)).object();
    EXPECT_EQ(written["x-weather"], json["x-weather"]);
    // Checked with contains, because the field's value is null: the point is that it is still in
    // the file and was not dropped as empty.
    EXPECT_TRUE(written.contains("zz"));
    EXPECT_EQ(written["x-list"], QJsonArray({1, "二"}));
    EXPECT_EQ(written["course"].toObject()["x-source"], "大会サイト");
    // The GPX came in as base64 and goes out as text. The form is chosen again at each write from
    // the bytes themselves, and these are valid UTF-8.
    EXPECT_EQ(written["course"].toObject()["gpx"].toString().toUtf8(), HillsGpx());
    EXPECT_TRUE(Read(RaceBytes(read)) == read);
}

// A byte-order mark, as the file's UTF-8 or escaped, where it starts a field's name or a
// text: the marked name is the field's name, and a text keeps its mark; written again,
// the race reads back equal, byte for byte the same.
struct Marked {
    const char* what;
    std::function<QByteArray(QByteArray)> edit;  // the night 100 km's bytes, marked
    std::function<void(Race&)> expect;           // the night 100 km, as the marked file reads
};
void PrintTo(const Marked& m, std::ostream* os) { *os << m.what; }

class MarkedFileTest : public testing::TestWithParam<Marked> {};

// The marked file is compared with a race built by hand, so a mark wrongly dropped or kept shows
// as a difference. After that the race must survive its own writing, once as a race and once as
// bytes.
TEST_P(MarkedFileTest, ReadsAsTheRunnerSeesItAndBackEqual) {
    const Race read = Read(GetParam().edit(RaceBytes(HundredKm())));
    Race expected = HundredKm();
    GetParam().expect(expected);
    EXPECT_TRUE(read == expected) << RaceBytes(read).left(1500).toStdString();
    // If a mark hid the name of the course field, the field would count as unknown and the race
    // would have no course. This says so directly, apart from the comparison above.
    ASSERT_EQ(read.course.has_value(), expected.course.has_value());
    const QByteArray bytes = RaceBytes(read);
    EXPECT_TRUE(Read(bytes) == read);
    EXPECT_EQ(RaceBytes(Read(bytes)), bytes);
}

const QByteArray kMark = "\xEF\xBB\xBF";
// Works on its own copy and replaces every occurrence. A text that is not found leaves the bytes
// unchanged, so the searched text must match the writer's output exactly, down to the space after
// the colon.
QByteArray Replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to) { return bytes.replace(from, to); }

INSTANTIATE_TEST_SUITE_P(
    Race, MarkedFileTest,
    testing::Values(
        Marked{"the course's name marked",
               [](QByteArray b) { return Replaced(b, "\"course\":", "\"" + kMark + "course\":"); }, [](Race&) {}},
        Marked{"the course's name marked, escaped",
               [](QByteArray b) { return Replaced(b, "\"course\":", "\"\\uFEFFcourse\":"); }, [](Race&) {}},
        Marked{"the name's name marked twice",
               [](QByteArray b) { return Replaced(b, "\"name\":", "\"" + kMark + kMark + "name\":"); }, [](Race&) {}},
        Marked{"the course file's name marked",
               [](QByteArray b) { return Replaced(b, "\"file\":", "\"\\ufefffile\":"); }, [](Race&) {}},
        Marked{"the name's text marked",
               [](QByteArray b) { return Replaced(b, "\"name\": \"", "\"name\": \"" + kMark); },
               [](Race& r) { r.name.prepend(QChar::ByteOrderMark); }},
        Marked{"the guide marked twice, escaped",
               [](QByteArray b) { return Replaced(b, "\"guide\": \"", "\"guide\": \"\\ufeff\\ufeff"); },
               [](Race& r) { r.guide = "\xEF\xBB\xBF\xEF\xBB\xBF" + r.guide; }},
        Marked{"an unknown text marked",
               [](QByteArray b) { return Replaced(b, "\"走友会\"", "\"" + kMark + "走友会\""); },
               [](Race& r) { r.unknown["x-club"] = QString(QChar::ByteOrderMark) + "走友会"; }},
        Marked{"a mark inside an unknown list",
               [](QByteArray b) { return Replaced(b, "\"二\"", "\"" + kMark + "二" + kMark + "\""); },
               [](Race& r) {
                   // The list has to be built anew, as one element is changed. Both marks stay,
                   // the one in front of 二 and the one behind it.
                   r.unknown["x-list"] = QJsonArray{1, QString(QChar::ByteOrderMark) + "二" + QChar::ByteOrderMark};
               }}));

// A race whose texts start with marks, written: every one reads back.
TEST(RaceFile, MarkedTextsAreWrittenSoTheyReadBack) {
    const QString mark(QChar::ByteOrderMark);
    Race race = HundredKm();
    race.name = mark + race.name;
    // Marks inside an unknown field: in a nested field's name, where it belongs to the name and
    // must stay, and as a text of nothing but the mark, which must not come back empty.
    race.unknown = QJsonObject{{"x-a", mark + "a"}, {"x-b", QJsonObject{{mark + "key", mark}}}};
    race.course->fileName = mark + race.course->fileName;
    const QByteArray bytes = RaceBytes(race);
    EXPECT_TRUE(Read(bytes) == race) << bytes.left(600).toStdString();
    // The marks may be in the file only as escapes. The round trip alone would not tell how they
    // were written.
    EXPECT_FALSE(bytes.contains(kMark));
}

// The base file, with one field set to a value or taken out (an undefined value).
QByteArray Edited(const char* key, const QJsonValue& value) {
    // The result is still well-formed JSON with every other field valid, so the refusal must name
    // this field. Note that it is laid out by QJsonDocument and not by the race writer; cases that
    // search for exact bytes start from RaceBytes instead.
    QJsonObject json = RaceJson(HundredKm());
    if (value.isUndefined()) json.remove(key);
    else json[key] = value;
    return QJsonDocument(json).toJson();
}

// The same for one field inside the course, which is then put back through Edited. The other
// course fields stay, so adding gpxBase64 this way gives a course with its GPX twice.
QByteArray EditedCourse(const char* key, const QJsonValue& value) {
    QJsonObject course = RaceJson(HundredKm())["course"].toObject();
    if (value.isUndefined()) course.remove(key);
    else course[key] = value;
    return Edited("course", course);
}

QByteArray ManyPointsGpx(std::size_t count) {
    QByteArray text = "<gpx version=\"1.1\"><trk><trkseg>";
    // One point takes exactly 24 bytes and the tags around them 53, so 64 leaves room. With a
    // point over the million that is about 24 MB, or 28 MB once its quotes are escaped. This stays
    // under the file's 64 MiB, so the cap on points is the one that refuses.
    text.reserve(static_cast<qsizetype>(count * 24 + 64));
    for (std::size_t i = 0; i < count; ++i) text += "<trkpt lat=\"0\" lon=\"0\"/>";
    return text + "</trkseg></trk></gpx>";
}

// One damaged file and the message it must get. The bytes come from a function so that large
// inputs, such as the one over 64 MiB, are built only when their case runs and not when the tests
// are registered.
struct Damage {
    const char* what;
    std::function<QByteArray()> bytes;
    const char* message;  // after 「r.kelmira」:
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedFileTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFileTest, IsRefusedWithOneMessageNamingFileAndField) {
    // The whole message is compared, so a second complaint added to it would fail as well. The
    // file's name in the brackets is the one given to ReadRace.
    EXPECT_EQ(Refusal(ReadRace(GetParam().bytes(), "r.kelmira")), std::string("「r.kelmira」: ") + GetParam().message);
}

// Passed as the value, this makes Edited and EditedCourse take the field out, for the messages
// that say a field is missing.
const QJsonValue kGone(QJsonValue::Undefined);

// The messages quote the value as compact JSON, with an object's fields in order of name, and cut
// it after 48 characters with an ellipsis. So {"count":0,"fastest":12000,"median":12240.5,"sha…
// ends inside shares, and with a count of 1.5, two characters longer, it ends after the s.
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
               "Kelmira のレースファイルではありません（項目「形式」(format) が \"kelmira-race\" ではありません）。"},
        Damage{"an array", [] { return QByteArray("[1, 2]"); },
               "Kelmira のレースファイルではありません（項目「形式」(format) が \"kelmira-race\" ではありません）。"},
        Damage{"another format", [] { return Edited("format", "gpx"); },
               "Kelmira のレースファイルではありません（項目「形式」(format) が \"kelmira-race\" ではありません）。"},
        Damage{"no format", [] { return Edited("format", kGone); },
               "Kelmira のレースファイルではありません（項目「形式」(format) が \"kelmira-race\" ではありません）。"},
        Damage{"a later version", [] { return Edited("version", 2); },
               "新しい版の Kelmira で作られたファイルです（version 2。この版が読めるのは version 1 まで）。"},
        Damage{"version 0", [] { return Edited("version", 0); }, "項目「版」(version) の値 0 は使えません（1 以上の整数）。"},
        Damage{"version 1.5", [] { return Edited("version", 1.5); }, "項目「版」(version) の値 1.5 は使えません（1 以上の整数）。"},
        Damage{"version as text", [] { return Edited("version", "1"); },
               "項目「版」(version) の値 \"1\" は使えません（1 以上の整数）。"},
        // each field missing or out of its range
        Damage{"no name", [] { return Edited("name", kGone); }, "項目「名前」(name) がありません。"},
        Damage{"a name no text", [] { return Edited("name", 5); }, "項目「名前」(name) の値 5 は使えません（文字列）。"},
        Damage{"a name of a lone surrogate",
               [] { return Replaced(RaceBytes(HundredKm()), "\"name\": \"", "\"name\": \"\\ud800"); },
               "項目「名前」(name) の値 \"\\ud800峠越え100km\" は使えません（文字列）。"},
        Damage{"distance no number", [] { return Edited("distance", "abc"); },
               "項目「距離」(distance) の値 \"abc\" は使えません（0 より大きい距離 (Km) の文字列: \"42.195\"）。"},
        Damage{"distance zero", [] { return Edited("distance", "0"); },
               "項目「距離」(distance) の値 \"0\" は使えません（0 より大きい距離 (Km) の文字列: \"42.195\"）。"},
        Damage{"distance as a number", [] { return Edited("distance", 42.195); },
               "項目「距離」(distance) の値 42.195 は使えません（0 より大きい距離 (Km) の文字列: \"42.195\"）。"},
        Damage{"no direction", [] { return Edited("direction", kGone); }, "項目「計算の向き」(direction) がありません。"},
        Damage{"a direction unknown", [] { return Edited("direction", "forward"); },
               "項目「計算の向き」(direction) の値 \"forward\" は使えません（\"goalFromLap\" か \"lapFromGoal\"）。"},
        Damage{"a lap per 2 km", [] { return Edited("lapKm", 2); }, "項目「ラップの距離」(lapKm) の値 2 は使えません（1 か 5）。"},
        Damage{"a lap in two fields", [] { return Edited("lap", "5:00"); },
               "項目「ラップ」(lap) の値 \"5:00\" は使えません（\"H:MM:SS\"、239:59:59 まで）。"},
        Damage{"a goal of 240 hours", [] { return Edited("goal", "240:00:00"); },
               "項目「ゴールタイム」(goal) の値 \"240:00:00\" は使えません（\"H:MM:SS\"、239:59:59 まで）。"},
        Damage{"a goal in four-digit hours", [] { return Edited("goal", "0028:00:00"); },
               "項目「ゴールタイム」(goal) の値 \"0028:00:00\" は使えません（\"H:MM:SS\"、239:59:59 まで）。"},
        Damage{"a loss of 60 minutes", [] { return Edited("loss", "00:60:00"); },
               "項目「スタートロス」(loss) の値 \"00:60:00\" は使えません（\"H:MM:SS\"、239:59:59 まで）。"},
        Damage{"no goal", [] { return Edited("goal", kGone); }, "項目「ゴールタイム」(goal) がありません。"},
        Damage{"a gun past the day", [] { return Edited("gun", "25:00:00"); },
               "項目「号砲時刻」(gun) の値 \"25:00:00\" は使えません（時刻 \"HH:MM:SS\"）。"},
        Damage{"a gun at 24:00", [] { return Edited("gun", "24:00:00"); },
               "項目「号砲時刻」(gun) の値 \"24:00:00\" は使えません（時刻 \"HH:MM:SS\"）。"},
        Damage{"a gun of one-digit minutes", [] { return Edited("gun", "7:5:00"); },
               "項目「号砲時刻」(gun) の値 \"7:5:00\" は使えません（時刻 \"HH:MM:SS\"）。"},
        Damage{"a lap in full-width digits", [] { return Edited("lap", "０:04:30"); },
               "項目「ラップ」(lap) の値 \"０:04:30\" は使えません（\"H:MM:SS\"、239:59:59 まで）。"},
        Damage{"a loss with a sign", [] { return Edited("loss", "+0:01:00"); },
               "項目「スタートロス」(loss) の値 \"+0:01:00\" は使えません（\"H:MM:SS\"、239:59:59 まで）。"},
        Damage{"a goal after a space", [] { return Edited("goal", " 3:00:00"); },
               "項目「ゴールタイム」(goal) の値 \" 3:00:00\" は使えません（\"H:MM:SS\"、239:59:59 まで）。"},
        Damage{"a date off the calendar", [] { return Edited("date", "2026-02-30"); },
               "項目「日付」(date) の値 \"2026-02-30\" は使えません（日付 \"YYYY-MM-DD\" か null）。"},
        Damage{"every 2 km", [] { return Edited("every", "2"); },
               "項目「通過点」(every) の値 \"2\" は使えません（\"1\"、\"5\"、\"10\"、\"mile\"、\"cutoffs\"）。"},
        Damage{"a strategy off its steps", [] { return Edited("strategy", 0.3); },
               "項目「ペース配分」(strategy) の値 0.3 は使えません（-10 から 10 まで、0.5 刻みの数か \"typical\"）。"},
        Damage{"a strategy beyond 10", [] { return Edited("strategy", 10.5); },
               "項目「ペース配分」(strategy) の値 10.5 は使えません（-10 から 10 まで、0.5 刻みの数か \"typical\"）。"},
        Damage{"a band unknown", [] { return Edited("band", "big"); },
               "項目「帯の大きな数字」(band) の値 \"big\" は使えません（\"fromGun\" か \"timeOfDay\"）。"},
        Damage{"cut-offs as one text", [] { return Edited("cutoffs", "40km 10:00"); },
               "項目「関門」(cutoffs) の値 \"40km 10:00\" は使えません（関門の行の配列）。"},
        Damage{"a cut-off without a time", [] { return Edited("cutoffs", QJsonArray{"40km 10:00", "50km"}); },
               "項目「関門」(cutoffs)（2番目） の値 \"50km\" は使えません（関門の行: \"25km 12:10:00\"、\"中間点 11:40:00\"、"
               "\"50km 翌03:00:00\"）。"},
        Damage{"two cut-offs in one", [] { return Edited("cutoffs", QJsonArray{"40km 10:00\n50km 11:00"}); },
               "項目「関門」(cutoffs)（1番目） の値 \"40km 10:00\\n50km 11:00\" は使えません（関門の行: \"25km 12:10:00\"、"
               "\"中間点 11:40:00\"、\"50km 翌03:00:00\"）。"},
        Damage{"names as one text", [] { return Edited("cutoffNames", "港"); },
               "項目「関門の名前」(cutoffNames) の値 \"港\" は使えません（関門の名前の文字列の配列 (関門の数まで)）。"},
        Damage{"more names than cut-offs", [] { return Edited("cutoffNames", QJsonArray{"a", "b", "c", "d", "e"}); },
               "項目「関門の名前」(cutoffNames) の値 [\"a\",\"b\",\"c\",\"d\",\"e\"] は使えません（関門の名前の文字列の配列 (関門の数まで)）。"},
        Damage{"a name no text", [] { return Edited("cutoffNames", QJsonArray{"a", 2}); },
               "項目「関門の名前」(cutoffNames)（2番目） の値 2 は使えません（文字列）。"},
        Damage{"a cut-off no text", [] { return Edited("cutoffs", QJsonArray{40}); },
               "項目「関門」(cutoffs)（1番目） の値 40 は使えません（関門の行: \"25km 12:10:00\"、\"中間点 11:40:00\"、"
               "\"50km 翌03:00:00\"）。"},
        Damage{"a cut-off beyond the race", [] { return Edited("cutoffs", QJsonArray{"100.5km 10:00"}); },
               "項目「関門」(cutoffs)（1番目） の値 \"100.5km 10:00\" は使えません（レースの 100 Km の内、スタートラインから "
               "10 m 以上の関門）。"},
        Damage{"a cut-off at the start line", [] { return Edited("cutoffs", QJsonArray{"0.005km 20:10"}); },
               "項目「関門」(cutoffs)（1番目） の値 \"0.005km 20:10\" は使えません（レースの 100 Km の内、スタートラインから "
               "10 m 以上の関門）。"},
        Damage{"more cut-offs than a race holds",
               [] {
                   QJsonArray many;
                   // The loop runs one past the cap, giving 1,001 cut-offs. The last is at 1 +
                   // 1000 × 0.05 = 51 km, inside the 100 km, so no single cut-off is at fault and
                   // the message is about their number.
                   for (int i = 0; i <= kMaxRaceCutoffs; ++i) many.append(QStringLiteral("%1km 23:00").arg(1 + i * 0.05));
                   return Edited("cutoffs", many);
               },
               "項目「関門」(cutoffs) の関門が 1,000 を超えています。"},
        Damage{"a guide no text", [] { return Edited("guide", QJsonArray{}); },
               "項目「貼り付けた要項」(guide) の値 [] は使えません（文字列か null）。"},
        // the course
        Damage{"results as text", [] { return Edited("results", "berlin.csv"); },
               "項目「過去の結果」(results) の値 \"berlin.csv\" は使えません（{\"points\": […], \"bands\": […]} か null）。"},
        Damage{"a year of results long past", [] { return EditedResults([](QJsonObject& r) { r["year"] = 1800; }); },
               "項目「過去の結果の年」(results.year) の値 1800 は使えません（1900 から 2099 までの年か null）。"},
        Damage{"a point at no distance", [] {
                   // The list shrinks to one point while the bands still have two shares each. The
                   // message expected names the point, so points are checked before the bands are
                   // matched against them.
                   return EditedResults([](QJsonObject& r) { r["points"] = QJsonArray{QJsonObject{{"name", "0km"}, {"km", 0}}}; });
               },
               "項目「過去の結果の分割点」(results.points) の値 {\"km\":0,\"name\":\"0km\"} は使えません（{\"name\": …, \"km\": 0 より大きい数} か {\"name\": …, \"half\": true}）。"},
        Damage{"a band of no finisher", [] {
                   return EditedResults([](QJsonObject& r) { SetFirstBand(r, FirstBandWith(r, "count", 0)); });
               },
               "項目「過去の結果の帯」(results.bands)（1番目） の値 {\"count\":0,\"fastest\":12000,\"median\":12240.5,\"sha… は使えません（{\"count\": 1 以上の整数, \"fastest\"・\"median\"・\"slowest\": この順の秒, \"shares\": 分割点ごとに 0〜1 の数か null}）。"},
        Damage{"a band of half a finisher", [] {
                   return EditedResults([](QJsonObject& r) { SetFirstBand(r, FirstBandWith(r, "count", 1.5)); });
               },
               "項目「過去の結果の帯」(results.bands)（1番目） の値 {\"count\":1.5,\"fastest\":12000,\"median\":12240.5,\"s… は使えません（{\"count\": 1 以上の整数, \"fastest\"・\"median\"・\"slowest\": この順の秒, \"shares\": 分割点ごとに 0〜1 の数か null}）。"},
        Damage{"a band with a share past the finish", [] {
                   // A share is a part of the finish time, so 1.2 would put the split after the
                   // finish. There are still two shares for two points, which leaves the range as
                   // the only thing wrong.
                   return EditedResults([](QJsonObject& r) { SetFirstBand(r, FirstBandWith(r, "shares", QJsonArray{0.1, 1.2})); });
               },
               "項目「過去の結果の帯」(results.bands)（1番目） の値 {\"count\":5,\"fastest\":12000,\"median\":12240.5,\"sha… は使えません（{\"count\": 1 以上の整数, \"fastest\"・\"median\"・\"slowest\": この順の秒, \"shares\": 分割点ごとに 0〜1 の数か null}）。"},
        Damage{"a band with a share too few", [] {
                   // One share for two points: each share is matched to a point by its place, so
                   // the counts must agree. An untimed split is given as null, not left out.
                   return EditedResults([](QJsonObject& r) { SetFirstBand(r, FirstBandWith(r, "shares", QJsonArray{0.1})); });
               },
               "項目「過去の結果の帯」(results.bands)（1番目） の値 {\"count\":5,\"fastest\":12000,\"median\":12240.5,\"sha… は使えません（{\"count\": 1 以上の整数, \"fastest\"・\"median\"・\"slowest\": この順の秒, \"shares\": 分割点ごとに 0〜1 の数か null}）。"},
        Damage{"a band slower at its fastest than at its median", [] {
                   // 13000 seconds is more than the median of 12240.5, which breaks the order of
                   // fastest, median, slowest.
                   return EditedResults([](QJsonObject& r) { SetFirstBand(r, FirstBandWith(r, "fastest", 13000)); });
               },
               "項目「過去の結果の帯」(results.bands)（1番目） の値 {\"count\":5,\"fastest\":13000,\"median\":12240.5,\"sha… は使えません（{\"count\": 1 以上の整数, \"fastest\"・\"median\"・\"slowest\": この順の秒, \"shares\": 分割点ごとに 0〜1 の数か null}）。"},
        Damage{"a course as a path", [] { return Edited("course", "hills.gpx"); },
               "項目「コース」(course) の値 \"hills.gpx\" は使えません（{\"file\": …, \"gpx\": …} か null）。"},
        Damage{"a course without its file's name", [] { return EditedCourse("file", kGone); },
               "項目「コースのファイル名」(course.file) がありません。"},
        Damage{"a course without its GPX", [] { return EditedCourse("gpx", kGone); },
               "項目「コース」(course) の値 {\"file\":\"hills.gpx\"} は使えません（項目「GPX」(gpx) か「GPX (base64)」(gpxBase64) のどちらか一つ）。"},
        Damage{"a course with its GPX twice", [] { return EditedCourse("gpxBase64", QString::fromLatin1(HillsGpx().toBase64())); },
               "項目「コース」(course) の値 {\"file\":\"hills.gpx\",\"gpx\":\"<?xml version=\\\"1.0\\\"… は使えません（項目「GPX」(gpx) か「GPX (base64)」(gpxBase64) "
               "のどちらか一つ）。"},
        Damage{"a course with a null GPX beside its base64",
               [] {
                   // A null gpx still counts as given. The two forms are told apart by which
                   // fields are present, not by which have a usable value, so this is refused like
                   // a course with both.
                   QJsonObject course{{"file", "hills.gpx"}, {"gpx", QJsonValue::Null}, {"gpxBase64", QString::fromLatin1(HillsGpx().toBase64())}};
                   return Edited("course", course);
               },
               "項目「コース」(course) の値 {\"file\":\"hills.gpx\",\"gpx\":null,\"gpxBase64\":\"PD94… は使えません（項目「GPX」(gpx) か「GPX (base64)」(gpxBase64) "
               "のどちらか一つ）。"},
        Damage{"a name given twice, once marked",
               [] { return Replaced(RaceBytes(HundredKm()), "\"guide\":", "\"\\ufeffname\": \"二\",\n    \"guide\":"); },
               "項目(name) が二つあります（一つは名前の前に見えない文字 U+FEFF があります）。"},
        Damage{"a course's file given twice, once marked",
               [] { return Replaced(RaceBytes(HundredKm()), "\"file\":", "\"\\ufefffile\": \"b.gpx\", \"file\":"); },
               "項目(course.file) が二つあります（一つは名前の前に見えない文字 U+FEFF があります）。"},
        Damage{"a course's GPX no text", [] { return EditedCourse("gpx", 1); },
               "項目「コースのGPX」(course.gpx) の値 1 は使えません（文字列）。"},
        Damage{"a course's base64 broken", [] {
                   QJsonObject course{{"file", "hills.gpx"}, {"gpxBase64", "***"}};
                   return Edited("course", course);
               },
               "項目「コースのGPX (base64)」(course.gpxBase64) の値 \"***\" は使えません（base64 の文字列）。"},
        Damage{"a course that is no XML", [] { return EditedCourse("gpx", "not xml"); },
               "項目「コースのGPX」(course.gpx) のコースを読めません: 「hills.gpx」: コースのファイル（GPX）ではないか、壊れています（1行目）。"},
        Damage{"a course of one point", [] {
                   // The GPX is well-formed and has a track, so it gets past the XML checks and is
                   // refused for its one point. The reader's own message, with the course file's
                   // name, is carried inside the message about the field.
                   return EditedCourse("gpx", "<gpx><trk><trkseg><trkpt lat=\"0\" lon=\"0\"/></trkseg></trk></gpx>");
               },
               "項目「コースのGPX」(course.gpx) のコースを読めません: 「hills.gpx」: コースの地点が1つしかありません。"},
        // the caps
        Damage{"over 64 MiB", [] { return QByteArray(kMaxRaceBytes + 1, ' '); }, "ファイルが 64 MiB を超えています。"},
        Damage{"a course of more than a million points",
               [] { return EditedCourse("gpx", QString::fromLatin1(ManyPointsGpx(kMaxGpxPoints + 1))); },
               "項目「コースのGPX」(course.gpx) のコースを読めません: 「hills.gpx」: コースの地点が 1,000,000 を超えています。"}));

TEST(RaceFile, AFileOver64MiBIsRefusedUnread) {
    QTemporaryDir dir;
    QFile file(dir.filePath("huge.kelmira"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over the cap, the smallest size that is refused.
    ASSERT_TRUE(file.resize(kMaxRaceBytes + 1));  // sparse: nothing written
    file.close();
    // The messages give the file's name without its folder, here and for the file that does not
    // exist.
    EXPECT_EQ(Refusal(ReadRaceFile(file.fileName())), "「huge.kelmira」: ファイルが 64 MiB を超えています。");
    EXPECT_EQ(Refusal(ReadRaceFile(dir.filePath("gone.kelmira"))), "「gone.kelmira」: ファイルを開けません。");
}

// A race whose file would pass the cap or not read back is not written, and a failed write
// leaves the old file.
TEST(RaceFile, AWriteThatCannotCompleteLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("r.kelmira");
    Race race;
    ASSERT_FALSE(WriteRaceFile(path, race).has_value());
    // What the file must still hold at the end, after three writes that are refused for different
    // reasons.
    const QByteArray before = RaceBytes(race);

    // half the cap of backslashes, each written as two
    Race huge = race;
    // The GPX alone is well under the cap. Escaped, it is 2 × (half the cap + 1), two bytes over
    // it, so the size has to be judged on the bytes to be written and not on the race. The course
    // itself may be empty, since the write is refused.
    huge.course = RaceCourse{"huge.gpx", QByteArray(kMaxRaceBytes / 2 + 1, '\\'), std::make_shared<const Course>(), {}};
    const auto refused = WriteRaceFile(path, huge);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->message, "「r.kelmira」: ファイルが 64 MiB を超えるため書き込みません。");

    Race cutoffBeyond = race;
    // A new race is 42.195 km long, so a cut-off at 50 km lies beyond its finish. The refusal has
    // the words the reader would use for such a file, after a note that nothing was written.
    cutoffBeyond.settings.cutoffs = {{CutoffPlace::Km, 50.0, At(15, 0, 0), 0, {}}};
    const auto beyond = WriteRaceFile(path, cutoffBeyond);
    ASSERT_TRUE(beyond.has_value());
    EXPECT_EQ(beyond->message, "「r.kelmira」: 書き込みません: 項目「関門」(cutoffs)（1番目） の値 \"50km 15:00:00\" は使えません（レースの "
                               "42.195 Km の内、スタートラインから 10 m 以上の関門）。");

    // The folder does not exist and is not created. Only the start of the message is compared,
    // because the reason in the brackets is not fixed by this test.
    const auto unwritable = WriteRaceFile(dir.filePath("no/such/folder/r.kelmira"), race);
    ASSERT_TRUE(unwritable.has_value());
    EXPECT_TRUE(unwritable->message.startsWith("「r.kelmira」: 書き込めません（")) << unwritable->message.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a file emptied or half overwritten by one of the failed writes
    // would be noticed.
    EXPECT_EQ(file.readAll(), before);
}

}  // namespace
}  // namespace kelmira
