// The course file reader: GPX 1.0 and 1.1, tracks and routes, segments joined, missing
// elevations, and every kind of bad file refused with one message naming it.
#include "gpx/gpx_reader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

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
        // tracks and segments joined in file order; the route is not used when there is a track
        GoodCase{"segments.gpx", "first", {{1, 1, 1.0}, {2, 1, 2.0}, {3, 1, 3.0}, {4, 1, 4.0}}},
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

// A billion laughs would be gigabytes expanded: the reader stops at the DOCTYPE.
TEST(GpxLimits, EntityDefinitionsEndQuicklyInBoundedMemory) {
    QFile file(TestFile("billion_laughs.gpx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const long before = PeakKilobytes();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(std::holds_alternative<GpxRefused>(ReadGpx(bytes, "x.gpx")));
    EXPECT_LT(clock.elapsed(), 5'000);              // a hang guard, not a speed target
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
        double km;
    };
    for (const Case& c : std::vector<Case>{{"distanzrunning__tokyo_marathon.gpx", 416, 42.747},
                                           {"relive3d__tokyo-marathon.gpx", 15306, 42.728},
                                           {"prettygpx__diagonale_des_fous.gpx", 40718, 167.541},
                                           {"runningroutes__manchester-marathon-2026.gpx", 352, 42.234}}) {
        if (!shared.exists(c.file)) continue;
        auto read = ReadGpxFile(shared.filePath(c.file));
        ASSERT_TRUE(std::holds_alternative<Course>(read)) << Refusal(read);
        const Course& course = std::get<Course>(read);
        EXPECT_EQ(course.points.size(), c.points) << c.file;
        const auto fitted = FitCourse(course, c.km);
        ASSERT_TRUE(std::holds_alternative<CourseProfile>(fitted)) << c.file;
        EXPECT_NEAR(std::get<CourseProfile>(fitted).measuredKm, c.km, 0.001) << c.file;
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

}  // namespace
}  // namespace kelmira
