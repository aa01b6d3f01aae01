// The course file reader: GPX 1.0 and 1.1, tracks and routes, segments joined (and where
// each begins), missing elevations, and every kind of bad or hostile file refused with one
// message naming it; the real course files, where the machine has them, to the bit.
#include "gpx/gpx_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/race_plan.h"
#include "tests/common/course_maker.h"

namespace kelmira {
namespace {

QString TestFile(const char* name) { return QStringLiteral(KELMIRA_GPX_FILES "/") + QString::fromUtf8(name); }

Course Read(const char* name) {
    auto read = ReadGpxFile(TestFile(name));
    if (const GpxRefused* refused = std::get_if<GpxRefused>(&read)) {
        ADD_FAILURE() << name << ": " << refused->message.toStdString();
        return {};
    }
    return std::get<Course>(std::move(read));
}

std::string Refusal(const std::variant<Course, GpxRefused>& read) {
    const GpxRefused* refused = std::get_if<GpxRefused>(&read);
    return refused ? refused->message.toStdString() : std::string("(read)");
}

struct GoodCase {
    const char* file;
    std::string name;
    std::vector<CoursePoint> points;
    std::vector<std::size_t> segmentStarts = {};
};
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.file; }

class GoodFileTest : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodFileTest, ReadsItsPointsInOrder) {
    const GoodCase& c = GetParam();
    const Course course = Read(c.file);
    EXPECT_EQ(course.name, c.name);
    ASSERT_EQ(course.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_DOUBLE_EQ(course.points[i].lat, c.points[i].lat) << i;
        EXPECT_DOUBLE_EQ(course.points[i].lon, c.points[i].lon) << i;
        EXPECT_EQ(course.points[i].elevation, c.points[i].elevation) << i;
    }
    EXPECT_EQ(course.segmentStarts, c.segmentStarts);
}

INSTANTIATE_TEST_SUITE_P(
    Gpx, GoodFileTest,
    testing::Values(
        // the file's name in GPX 1.0 sits in <gpx> itself; <time> and <speed> are skipped
        GoodCase{"v10.gpx", "湖一周 1.0", {{35.0, 139.0, 10.0}, {35.001, 139.0, 12.5}, {35.002, 139.0, 11.0}}},
        // the track's name before the metadata's; waypoints and extensions skipped; lon before lat
        GoodCase{"v11_track.gpx", "ハーフ", {{35.0, 139.0, 100.0}, {35.0, 139.001, 101.0}, {-35.5, -139.25, -3.5}}},
        GoodCase{"route.gpx", "ルート", {{35.0, 139.0, 5.0}, {35.1, 139.0, 6.0}}},
        // no namespace, blanks before the root, no name: the file's own name
        GoodCase{"no_namespace.gpx", "no_namespace", {{1.0, 2.0, 3.0}, {1.001, 2.0, 4.0}}},
        // tracks and segments joined in file order, the first point of each segment after the
        // first marked (an empty one is none); the route is not used when there is a track
        GoodCase{"segments.gpx", "first", {{1, 1, 1.0}, {2, 1, 2.0}, {3, 1, 3.0}, {4, 1, 4.0}}, {2, 3}},
        // routes too are segments
        GoodCase{"routes.gpx", "一本目", {{35.0, 139.0, 5.0}, {35.1, 139.0, 6.0}, {35.2, 139.0, 7.0}}, {2}},
        GoodCase{"missing_elevation.gpx",
                 "missing_elevation",
                 {{0, 0, std::nullopt}, {0, 0.001, 20.0}, {0, 0.002, std::nullopt}, {0, 0.003, 40.0}}}));

struct BadCase {
    const char* file;
    const char* message;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.file; }

class BadFileTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadFileTest, IsRefusedWithOneMessageNamingIt) {
    const BadCase& c = GetParam();
    EXPECT_EQ(Refusal(ReadGpxFile(TestFile(c.file))), std::string("「") + c.file + "」: " + c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Gpx, BadFileTest,
    testing::Values(BadCase{"not_xml.gpx", "コースのファイル（GPX）ではないか、壊れています（1行目）。"},
                    BadCase{"truncated.gpx", "ファイルが途中で切れています。"},
                    BadCase{"not_gpx.gpx", "GPXファイルではありません。"},
                    BadCase{"no_points.gpx", "コースの地点（trkpt / rtept）がありません。"},
                    BadCase{"one_point.gpx", "コースの地点が1つしかありません。"},
                    BadCase{"latitude_outside.gpx", "緯度が -90〜90 の範囲外です（90.5、4行目）。"},
                    BadCase{"longitude_outside.gpx", "経度が -180〜180 の範囲外です（-180.01、4行目）。"},
                    BadCase{"bad_number.gpx", "数値として読めない値があります（35,5、4行目）。"},
                    BadCase{"nan.gpx", "数値として読めない値があります（NaN、3行目）。"},
                    BadCase{"infinity.gpx", "数値として読めない値があります（inf、3行目）。"},
                    BadCase{"missing_latitude.gpx", "数値として読めない値があります（、3行目）。"},
                    BadCase{"billion_laughs.gpx", "DOCTYPE に実体（ENTITY）の定義があるため読み込みません。"},
                    BadCase{"external_entity.gpx", "DOCTYPE に実体（ENTITY）の定義があるため読み込みません。"},
                    BadCase{"undeclared_entity.gpx", "コースのファイル（GPX）ではないか、壊れています（2行目）。"},
                    BadCase{"no_such_file.gpx", "ファイルを開けません。"}));

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A billion laughs would be gigabytes expanded: the reader stops at the DOCTYPE (a hang
// would meet ctest's time limit).
TEST(GpxLimits, EntityDefinitionsEndQuicklyInBoundedMemory) {
    QFile file(TestFile("billion_laughs.gpx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const long before = PeakKilobytes();
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(std::holds_alternative<GpxRefused>(ReadGpx(bytes, "x.gpx")));
    EXPECT_LT(PeakKilobytes() - before, 16 * 1024);  // under 16 MiB more at the peak
}

TEST(GpxLimits, AFileOver64MiBIsRefusedUnread) {
    QTemporaryDir dir;
    QFile file(dir.filePath("huge.gpx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kMaxGpxBytes + 1));  // sparse: nothing written
    file.close();
    EXPECT_EQ(Refusal(ReadGpxFile(file.fileName())), "「huge.gpx」: ファイルが 64 MiB を超えています。");
    // exactly 64 MiB is read (and, being zeros, is no XML)
    ASSERT_TRUE(file.resize(kMaxGpxBytes));
    EXPECT_NE(Refusal(ReadGpxFile(file.fileName())), "「huge.gpx」: ファイルが 64 MiB を超えています。");
}

TEST(GpxLimits, MoreThanAMillionPointsAreRefused) {
    const auto gpx = [](std::size_t count) {
        QByteArray text = "<gpx version=\"1.1\"><trk><trkseg>";
        text.reserve(static_cast<qsizetype>(count * 24 + 64));
        for (std::size_t i = 0; i < count; ++i) text += "<trkpt lat=\"0\" lon=\"0\"/>";
        return text + "</trkseg></trk></gpx>";
    };
    EXPECT_EQ(Refusal(ReadGpx(gpx(kMaxGpxPoints + 1), "many.gpx")),
              "「many.gpx」: コースの地点が 1,000,000 を超えています。");
    EXPECT_TRUE(std::holds_alternative<Course>(ReadGpx(gpx(kMaxGpxPoints), "many.gpx")));
}

// 100 km of 100,000 points, written and read back: the course the plan examples use.
TEST(GpxSynthetic, AHundredKmCourseOfAHundredThousandPoints) {
    const Course made = testing_course::MakeCourse(testing_course::HundredKmHills(), 100.0, 100'000, "百キロ");
    const std::string text = testing_course::CourseGpx(made);
    auto read = ReadGpx(QByteArray::fromStdString(text), "hills.gpx");
    ASSERT_TRUE(std::holds_alternative<Course>(read)) << Refusal(read);
    const Course& course = std::get<Course>(read);
    EXPECT_EQ(course.name, "百キロ");
    ASSERT_EQ(course.points.size(), 100'000u);
    EXPECT_NEAR(course.points.back().lon, made.points.back().lon, 1e-7);
    EXPECT_EQ(course.points[50'000].elevation, 400.0);

    const auto fitted = FitCourse(course, 100.0);
    ASSERT_TRUE(std::holds_alternative<CourseProfile>(fitted));
    const CourseProfile& profile = std::get<CourseProfile>(fitted);
    EXPECT_NEAR(profile.measuredKm, 100.0, 0.001);  // seven decimals of a degree: about a centimetre
    EXPECT_NEAR(profile.Climb(), 997.1, 0.1);
    EXPECT_NEAR(profile.Descent(), 597.1, 0.1);
}

// The real courses in the shared folder, where there is one (it is not part of the tree).
TEST(GpxRealFiles, EveryCourseReadsAndTheKnownOnesFit) {
    const QDir shared(QStringLiteral(KELMIRA_SHARED_GPX));
    if (!shared.exists()) GTEST_SKIP() << "no shared course files at " << KELMIRA_SHARED_GPX;
    struct Case {
        const char* file;
        std::size_t points;
        double km;  // measured, jumps between segments left out
        std::size_t gaps;
        bool noisy;
    };
    for (const Case& c : std::vector<Case>{{"distanzrunning__tokyo_marathon.gpx", 416, 42.747, 0, false},
                                           {"relive3d__tokyo-marathon.gpx", 15306, 42.728, 0, false},
                                           {"funmaps__tokyo_marathon.gpx", 2922, 42.291, 0, true},
                                           {"funmaps__boston_marathon.gpx", 1381, 42.428, 0, false},
                                           {"prettygpx__diagonale_des_fous.gpx", 40718, 167.541, 0, false},
                                           // sparse: a 1,017 m step within its segment, run
                                           {"runningroutes__manchester-marathon-2026.gpx", 352, 42.234, 0, false},
                                           {"gpxpredict__Almaty_Alpine_race.gpx", 209, 4.712, 0, false},
                                           // two segments 1.1 m apart
                                           {"georust__garmin_with_extensions.gpx", 3540, 18.189, 0, false},
                                           {"georust__garmin-activity.gpx", 988, 12.821, 0, false},
                                           // 12.7 km from the end of its second track to the start of the third
                                           {"gpxpy__korita-zbevnica.gpx", 871, 14.917, 1, false}}) {
        if (!shared.exists(c.file)) continue;
        auto read = ReadGpxFile(shared.filePath(c.file));
        ASSERT_TRUE(std::holds_alternative<Course>(read)) << Refusal(read);
        const Course& course = std::get<Course>(read);
        EXPECT_EQ(course.points.size(), c.points) << c.file;
        const auto fitted = FitCourse(course, c.km);
        ASSERT_TRUE(std::holds_alternative<CourseProfile>(fitted)) << c.file;
        const CourseProfile& profile = std::get<CourseProfile>(fitted);
        EXPECT_NEAR(profile.measuredKm, c.km, 0.001) << c.file;
        EXPECT_EQ(profile.gaps, c.gaps) << c.file;
        EXPECT_EQ(profile.Noisy(), c.noisy) << c.file;
    }
    // every other file reads, but for a watch recording of waypoints only (no track, no route)
    const QString waypointsOnly = QStringLiteral("tuckfraffic__marathon.gpx");
    for (const QString& name : shared.entryList({QStringLiteral("*.gpx")})) {
        const auto read = ReadGpxFile(shared.filePath(name));
        if (name == waypointsOnly) {
            EXPECT_EQ(Refusal(read), "「" + name.toStdString() + "」: コースの地点（trkpt / rtept）がありません。");
        } else if (const GpxRefused* refused = std::get_if<GpxRefused>(&read)) {
            ADD_FAILURE() << name.toStdString() << ": " << refused->message.toStdString();
        }
    }
}

// Each real course file gives these points, bit for bit (a digest of every latitude,
// longitude and elevation), this name and this many segments: what the reader read from
// them when it was checked against Qt's XML reader. The files are beside the repository
// (never copied in); a file the machine does not have is skipped.
std::uint64_t PointsDigest(const std::vector<CoursePoint>& points) {
    std::uint64_t digest = 0xcbf29ce484222325ull;  // FNV-1a over the doubles' bytes
    const auto add = [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) digest = (digest ^ bytes[i]) * 0x100000001b3ull;
    };
    for (const CoursePoint& p : points) {
        add(&p.lat, sizeof p.lat);
        add(&p.lon, sizeof p.lon);
        const unsigned char none[sizeof(double)] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        if (p.elevation) add(&*p.elevation, sizeof(double));
        else add(none, sizeof none);
    }
    return digest;
}

TEST(GpxRealFiles, EachGivesItsPointsBitForBit) {
    struct Case {
        const char* folder;  // under ../shared
        const char* file;
        std::size_t points, segmentStarts;
        const char* name;
        std::uint64_t digest;
    };
    const Case cases[] = {
        {"gpx", "distanzrunning__tokyo_marathon.gpx", 416, 0, "Tokyo marathon", 0xf7f13bec80c9ebf4ull},
        {"gpx", "funmaps__boston_marathon.gpx", 1381, 0, "Boston Marathon 2025 - 42.195 km", 0x91e4ed25d9ce7dcfull},
        {"gpx", "funmaps__tokyo_marathon.gpx", 2922, 0, "Tokyo Marathon 2025 - 42.195 km", 0x3bc9596b7d3108acull},
        {"gpx", "georust__garmin-activity.gpx", 988, 0, "casual stroll", 0xc624b2ef5588602bull},
        {"gpx", "georust__garmin_with_extensions.gpx", 3540, 1, "2019-05-01 06:31:11 Tag", 0xb61a0f7024655501ull},
        {"gpx", "gpxpredict__Almaty_Alpine_race.gpx", 209, 0, "Alpine Race Oi Qaragay 4.7 km 700 D+", 0xec7fa6fe0c48e57bull},
        {"gpx", "gpxpy__cerknicko-jezero-without-elevations.gpx", 296, 6, "ACTIVE LOG", 0xa44585b5cb6ad72full},
        {"gpx", "gpxpy__korita-zbevnica.gpx", 871, 2, "03-OCT-10", 0x31f6afdf6398f253ull},
        {"gpx", "gpxpy__track_with_speed.gpx", 3, 0, "gpxpy__track_with_speed", 0x690df1c78183d7bdull},
        {"gpx", "prettygpx__diagonale_des_fous.gpx", 40718, 0, "Diagonale des fous 2018", 0x5f7f544c11fa8c69ull},
        {"gpx", "relive3d__tokyo-marathon.gpx", 15306, 0, "Route 2025-03-02 12:34pm", 0xae9c3644bfe999adull},
        {"gpx", "runningroutes__bob-graham-round.gpx", 11844, 4, "Leg 1", 0x787ca86f78da21f1ull},
        {"gpx", "runningroutes__manchester-marathon-2026.gpx", 352, 0, "Manchester Marathon 2026", 0xfb9d7c42e5e37f3cull},
        {"results/courses", "berlin_marathon.gpx", 606, 0, "BMW Berlin-Marathon 2025 - 42.195 km", 0x347c56ea7aac5f78ull},
        {"results/courses", "berliner_mauerweg_1.gpx", 570, 0, "mauerweg1 gesamt", 0x6fbffdfad8b98fcfull},
        {"results/courses", "berliner_mauerweg_2.gpx", 780, 0, "mauerweg 2 gesamt", 0xcfb80089de92cca3ull},
        {"results/courses", "berliner_mauerweg_3.gpx", 1091, 0, "mauerweg 3 gesamt", 0xf4bf2c098c7c171dull},
        {"results/courses", "chicago_marathon.gpx", 163, 0, "Bank of America Chicago Marathon 2025 - 42.195 km", 0x61ac583e013c545full},
        {"results/courses", "london_marathon.gpx", 909, 0, "TCS London Marathon 2025 - 42.195 km", 0x41c15f388403ba75ull},
        {"results/courses", "utmb_2023_tracedetrail.gpx", 10800, 0, "UTMB 2023 sur TraceDeTrail.fr", 0x1306ff94c6105209ull},
        {"results/courses", "wser_2018_strava.gpx", 15024, 0, "Western States 2018 - M10", 0x60511fe9ac5dfb1bull},
    };
    const QDir shared(QStringLiteral(KELMIRA_SHARED));
    if (!shared.exists()) GTEST_SKIP() << "no shared course files at " << KELMIRA_SHARED;
    for (const Case& c : cases) {
        const QString path = shared.filePath(QString::fromUtf8(c.folder) + "/" + QString::fromUtf8(c.file));
        if (!QFileInfo::exists(path)) continue;
        auto read = ReadGpxFile(path);
        ASSERT_TRUE(std::holds_alternative<Course>(read)) << c.file << ": " << Refusal(read);
        const Course& course = std::get<Course>(read);
        EXPECT_EQ(course.points.size(), c.points) << c.file;
        EXPECT_EQ(course.segmentStarts.size(), c.segmentStarts) << c.file;
        EXPECT_EQ(course.name, c.name) << c.file;
        EXPECT_EQ(PointsDigest(course.points), c.digest) << c.file;
    }
}

// Bytes that are broken, hostile or easy to get wrong: the verdict each must give, the
// message after 「x.gpx」:, or the points read and their elevations.
struct BytesCase {
    const char* what;
    std::string bytes;
    std::string refusal;                                // "" when read
    std::vector<std::optional<double>> elevations = {};  // of the points read, one each
    std::string name = "x";
};
void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.what; }

class GpxBytesTest : public testing::TestWithParam<BytesCase> {};

TEST_P(GpxBytesTest, GivesItsVerdict) {
    const BytesCase& c = GetParam();
    const auto read = ReadGpx(QByteArray::fromStdString(c.bytes), QStringLiteral("x.gpx"));
    if (!c.refusal.empty()) {
        EXPECT_EQ(Refusal(read), "「x.gpx」: " + c.refusal);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<Course>(read)) << Refusal(read);
    const Course& course = std::get<Course>(read);
    EXPECT_EQ(course.name, c.name);
    ASSERT_EQ(course.points.size(), c.elevations.size());
    for (std::size_t i = 0; i < c.elevations.size(); ++i) EXPECT_EQ(course.points[i].elevation, c.elevations[i]) << i;
}

const std::string kSeg = "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><ele>";
const std::string kTail = "</ele></trkpt><trkpt lat=\"1\" lon=\"3\"/></trkseg></trk></gpx>";
const std::string kBroken = "コースのファイル（GPX）ではないか、壊れています（";
const std::string kCut = "ファイルが途中で切れています。";
const std::string kNoPointsText = "コースの地点（trkpt / rtept）がありません。";

INSTANTIATE_TEST_SUITE_P(
    Gpx, GpxBytesTest,
    testing::Values(
        // the text of an <ele>
        BytesCase{"CDATA in an elevation", kSeg + "<![CDATA[ 5 ]]>" + kTail, "", {5.0, std::nullopt}},
        BytesCase{"blanks and a plus around it", kSeg + "\n +5 \t" + kTail, "", {5.0, std::nullopt}},
        BytesCase{"character references", kSeg + "&#53;&#x30;" + kTail, "", {50.0, std::nullopt}},
        BytesCase{"a byte-order mark in the number, kept in the message", kSeg + "\xEF\xBB\xBF" "6" + kTail,
                  "数値として読めない値があります（\xEF\xBB\xBF" "6、1行目）。"},
        BytesCase{"a control character in it", kSeg + "12\x01" + kTail, kBroken + "1行目）。"},
        BytesCase{"an undeclared entity in it", kSeg + "1e&foo;" + kTail, kBroken + "1行目）。"},
        BytesCase{"cut short inside it", kSeg + "12", kCut},
        BytesCase{"its end tag misspelt", kSeg + "1</le>", kBroken + "1行目）。"},
        BytesCase{"a number refused on the line its end tag ends",
                  "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><ele>\n1\n</ele></trkpt>"
                  "<trkpt lat=\"1\" lon=\"2\"><ele>\nx\n</ele\n></trkpt></trkseg></trk></gpx>",
                  "数値として読めない値があります（x、6行目）。"},
        BytesCase{"a latitude refused on the line its start tag ends",
                  "<gpx><trk><trkseg>\n<trkpt lat=\"1\"\n lon=\"2\"\n/>\n<trkpt\nlat=\"95\"\nlon=\"3\">\n</trkpt>"
                  "</trkseg></trk></gpx>",
                  "緯度が -90〜90 の範囲外です（95、7行目）。"},
        // names, attributes, namespaces
        BytesCase{"a prefix declared, lon before lat",
                  "<gpx xmlns:g=\"u\"><g:trk><g:trkseg><g:trkpt lon='2' lat='1'/><g:trkpt lat=\"2\" lon=\"2\"/>"
                  "</g:trkseg></g:trk></gpx>",
                  "", {std::nullopt, std::nullopt}},
        BytesCase{"an undeclared prefix", "<gpx><trk><trkseg><x:trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>",
                  kBroken + "1行目）。"},
        BytesCase{"one attribute twice by its namespace",
                  "<gpx xmlns:a=\"u\" xmlns:b=\"u\"><trk><trkseg><trkpt a:lat=\"1\" b:lat=\"1\" lat=\"1\" lon=\"2\"/>"
                  "</trkseg></trk></gpx>",
                  kBroken + "1行目）。"},
        BytesCase{"one attribute twice", "<gpx><trk><trkseg><trkpt lat=\"1\" lat=\"2\" lon=\"2\"/></trkseg></trk></gpx>",
                  kBroken + "1行目）。"},
        BytesCase{"a prefix undeclared by an empty namespace", "<gpx xmlns:p=\"\"/>", kBroken + "1行目）。"},
        BytesCase{"a second root", "<gpx\n/>\n<gpx/>", kBroken + "3行目）。"},
        BytesCase{"text after the root", "<gpx>x</gpx>y", kBroken + "1行目）。"},
        BytesCase{"an end tag alone", "</gpx>", kBroken + "1行目）。"},
        BytesCase{"]]> in text", "<gpx>]]>\n</gpx>", kBroken + "1行目）。"},
        BytesCase{"a blank name skipped, a name's text around a child",
                  "<gpx><trk><name> \xE3\x80\x80 </name><name>a<b/>c</name><trkseg><trkpt lat=\"1\" lon=\"2\"/>"
                  "<trkpt lat=\"1\" lon=\"3\"/></trkseg></trk></gpx>",
                  "", {std::nullopt, std::nullopt}, "ac"},
        // the DOCTYPE
        BytesCase{"an undeclared entity under an external subset, left out",
                  "<!DOCTYPE gpx SYSTEM \"x.dtd\"><gpx><trk><name>&ext;</name><trkseg><trkpt lat=\"1\" lon=\"2\"/>"
                  "<trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>",
                  "", {std::nullopt, std::nullopt}},
        BytesCase{"attribute defaults, which would add a latitude",
                  "<!DOCTYPE gpx [<!ATTLIST trkpt lat CDATA \"5\">]><gpx><trk><trkseg><trkpt lon=\"1\"/>"
                  "<trkpt lon=\"2\"/></trkseg></trk></gpx>",
                  kBroken + "1行目）。"},
        BytesCase{"an entity declared and never used", "<!DOCTYPE gpx [<!ENTITY a \"b\">]><gpx/>",
                  "DOCTYPE に実体（ENTITY）の定義があるため読み込みません。"},
        // encodings and the end of the bytes
        BytesCase{"nothing", "", "GPXファイルではありません。"},
        BytesCase{"only an XML declaration", "<?xml version=\"1.0\"?>", "GPXファイルではありません。"},
        BytesCase{"no UTF-8", "<gpx>\xFF</gpx>", kBroken + "1行目）。"},
        BytesCase{"an encoding no decoder knows", "<?xml version=\"1.0\" encoding=\"no-such-code\"?><gpx/>",
                  kBroken + "1行目）。"},
        BytesCase{"UTF-16 by its byte-order mark", std::string("\xFF\xFE<\0g\0p\0x\0/\0>\0", 14), kNoPointsText},
        BytesCase{"ISO-8859-1 as declared",
                  "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><gpx><trk><name>Caf\xE9</name><trkseg>"
                  "<trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"1\" lon=\"3\"/></trkseg></trk></gpx>",
                  "", {std::nullopt, std::nullopt}, "Caf\xC3\xA9"},
        BytesCase{"Shift_JIS as declared",
                  "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><gpx><trk><name>\x93\x8C\x8B\x9E</name><trkseg>"
                  "<trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"1\" lon=\"3\"/></trkseg></trk></gpx>",
                  "", {std::nullopt, std::nullopt}, "東京"}));

// Attributes by the hundred thousand on one point: read (or, with one given twice,
// refused) as any other file, the work growing with the attributes, not their square
// (bench/course_bench.cpp times it).
TEST(GpxHostile, HundredsOfThousandsOfAttributes) {
    const auto file = [](int attributes, bool twice) {
        std::string text = "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"";
        for (int i = 0; i < attributes; ++i) text += " attr" + std::to_string(i) + "=\"\"";
        if (twice) text += " attr0=\"\"";
        return QByteArray::fromStdString(text + "/><trkpt lat=\"1\" lon=\"3\"/></trkseg></trk></gpx>");
    };
    const QByteArray many = file(200'000, false);
    ASSERT_GT(many.size(), 2'600'000);
    const auto read = ReadGpx(many, QStringLiteral("x.gpx"));
    ASSERT_TRUE(std::holds_alternative<Course>(read)) << Refusal(read);
    EXPECT_EQ(std::get<Course>(read).points.size(), 2u);
    EXPECT_EQ(Refusal(ReadGpx(file(200'000, true), QStringLiteral("x.gpx"))),
              "「x.gpx」: " + kBroken + "1行目）。");
}

// What is not a regular file would block the open (a FIFO with no writer) or never end
// (a device): refused unopened, as a folder is.
TEST(GpxLimits, OnlyARegularFileIsRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("course.gpx"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const std::string notAFile = "」: 通常のファイルではないため読み込みません。";
    EXPECT_EQ(Refusal(ReadGpxFile(fifo)), "「course.gpx" + notAFile);
    EXPECT_EQ(Refusal(ReadGpxFile(dir.path())),
              "「" + QFileInfo(dir.path()).fileName().toStdString() + "」: ファイルではなくフォルダのため読み込みません。");
    EXPECT_EQ(Refusal(ReadGpxFile(QStringLiteral("/"))), "「/」: ファイルではなくフォルダのため読み込みません。");
    EXPECT_EQ(Refusal(ReadGpxFile(QStringLiteral("/dev/zero"))), "「zero" + notAFile);
    // a link to a regular file is the file
    const QString link = dir.filePath(QStringLiteral("link.gpx"));
    ASSERT_TRUE(QFile::link(TestFile("route.gpx"), link));
    EXPECT_EQ(Refusal(ReadGpxFile(link)), "(read)");
}

// The one flat marathon three times: a route, a watch's recording and a course whose
// elevation is noisy (380 m of climb over ±100 m). Smoothed more, the noisy one climbs
// within a quarter of what the others do, and its 1 km splits at 3:30:00 come within 8 s
// of the recording's (the two clean files are within 5 s of each other).
TEST(GpxRealFiles, TheNoisyTokyoMarathonPlansAsTheCleanOnes) {
    const QDir shared(QStringLiteral(KELMIRA_SHARED_GPX));
    const char* files[] = {"distanzrunning__tokyo_marathon.gpx", "relive3d__tokyo-marathon.gpx",
                           "funmaps__tokyo_marathon.gpx"};
    for (const char* file : files) {
        if (!shared.exists(file)) GTEST_SKIP() << "no " << file << " at " << KELMIRA_SHARED_GPX;
    }
    const auto calculated = Calculate(Direction::LapFromGoal, {"42.195", 1, {}, EncodeTime(3, 30, 0, 0), {}});
    ASSERT_TRUE(std::holds_alternative<Calculation>(calculated));
    PlanSettings settings;
    settings.every = SplitEvery::Km1;
    struct Planned {
        CourseProfile profile;
        std::vector<double> splits;  // seconds, each whole km and the last part
    };
    std::vector<Planned> planned;
    for (const char* file : files) {
        auto read = ReadGpxFile(shared.filePath(file));
        ASSERT_TRUE(std::holds_alternative<Course>(read)) << Refusal(read);
        auto fitted = FitCourse(std::get<Course>(read), 42.195);
        ASSERT_TRUE(std::holds_alternative<CourseProfile>(fitted)) << file;
        Planned p{std::get<CourseProfile>(std::move(fitted)), {}};
        const RacePlan plan = MakeRacePlan(std::get<Calculation>(calculated), settings, &p.profile);
        double before = 0.0;
        for (const PlanRow& row : plan.rows) {
            if (row.kind == RowKind::Half) continue;
            const double fromGun = row.fromGun.days() * kSecondsPerDay;
            p.splits.push_back(fromGun - before);
            before = fromGun;
        }
        planned.push_back(std::move(p));
    }
    const auto mostApart = [](const Planned& a, const Planned& b) {
        double most = 0.0;
        for (std::size_t i = 0; i < a.splits.size(); ++i) most = std::max(most, std::fabs(a.splits[i] - b.splits[i]));
        return most;
    };
    const Planned& route = planned[0];
    const Planned& recording = planned[1];
    const Planned& noisy = planned[2];
    ASSERT_TRUE(noisy.profile.Noisy());
    EXPECT_GT(noisy.profile.usualClimb, 300.0);
    for (const Planned* clean : {&route, &recording}) {
        EXPECT_FALSE(clean->profile.Noisy());
        EXPECT_NEAR(noisy.profile.Climb(), clean->profile.Climb(), 0.25 * clean->profile.Climb());
        ASSERT_EQ(noisy.splits.size(), clean->splits.size());
    }
    EXPECT_LE(mostApart(route, recording), 5.5);
    EXPECT_LE(mostApart(noisy, recording), 8.0);
}

}  // namespace
}  // namespace kelmira
