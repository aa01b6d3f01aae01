// The course file reader: GPX 1.0 and 1.1, tracks and routes, segments joined (and where
// each begins), missing elevations, and every kind of bad file refused with one message
// naming it; the real course files, where the machine has them.
#include "gpx/gpx_reader.h"
#include "gpx/gpx_scan.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/race_plan.h"
#include "tests/common/course_maker.h"
#include "tests/common/qt_xml_gpx_reader.h"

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

// Every file of the tree and of the shared folder reads as QXmlStreamReader reads it: the
// same points bit for bit, the same name, the same segments, or the same message.
TEST(GpxAgainstQtXml, EveryFileReadsTheSame) {
    QStringList paths;
    for (const char* folder : {KELMIRA_GPX_FILES, KELMIRA_SHARED_GPX}) {
        const QDir dir(QString::fromUtf8(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.gpx")})) paths << dir.filePath(name);
    }
    ASSERT_GE(paths.size(), 20);
    for (const QString& path : paths) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        const auto read = ReadGpx(bytes, QFileInfo(path).fileName());
        const auto expected = reference::ReadGpxByQtXml(bytes, QFileInfo(path).fileName());
        ASSERT_EQ(Refusal(read), Refusal(expected)) << path.toStdString();
        if (!std::holds_alternative<Course>(read)) continue;
        const Course& course = std::get<Course>(read);
        const Course& want = std::get<Course>(expected);
        EXPECT_EQ(course.name, want.name) << path.toStdString();
        EXPECT_EQ(course.segmentStarts, want.segmentStarts) << path.toStdString();
        ASSERT_EQ(course.points.size(), want.points.size()) << path.toStdString();
        for (std::size_t i = 0; i < course.points.size(); ++i) {
            EXPECT_EQ(course.points[i].lat, want.points[i].lat) << path.toStdString() << " " << i;
            EXPECT_EQ(course.points[i].lon, want.points[i].lon) << path.toStdString() << " " << i;
            EXPECT_EQ(course.points[i].elevation, want.points[i].elevation) << path.toStdString() << " " << i;
        }
    }
}

// Bytes where reading XML is easy to get wrong, read as QXmlStreamReader reads them: the
// same course or the same message, line and all.
TEST(GpxAgainstQtXml, TheHardCasesReadTheSame) {
    const std::string seg = "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><ele>";
    const std::string tail = "</ele></trkpt><trkpt lat=\"1\" lon=\"3\"/></trkseg></trk></gpx>";
    const std::vector<std::string> cases = {
        // the text of an <ele> broken before its end: refused for the number read so far
        seg + "1e\x01" + tail, seg + "12\x01" + tail, seg + "1e&foo;" + tail, seg + "10&/ele>" + tail, seg + "1e",
        seg + "12", seg + "\n1e\n\n<x", seg + "1e]]>", seg + "1e<![CDATA[x", seg + "1e</le>",
        seg + "\xEF\xBB\xBF" "6" + tail,                       // a byte-order mark in the number, kept in the message
        seg + "<![CDATA[ 5 ]]>" + tail, seg + " +5 " + tail,  // CDATA and blanks, a plus
        seg + "&#53;&#x30;" + tail,                          // references
        // names, attributes, namespaces
        "<gpx xmlns:g=\"u\"><g:trk><g:trkseg><g:trkpt lon='2' lat='1'/><g:trkpt lat=\"2\" lon=\"2\"/></g:trkseg></g:trk></gpx>",
        "<gpx><trk><trkseg><x:trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>",
        "<gpx xmlns:a=\"u\" xmlns:b=\"u\"><trk><trkseg><trkpt a:lat=\"1\" b:lat=\"1\" lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>",
        "<gpx><trk><trkseg><trkpt lat=\"1\" lat=\"2\" lon=\"2\"/></trkseg></trk></gpx>",
        "<gpx><trk><trkseg><trkpt 1lat=\"1\" lat=\"1\" lon=\"2\"/><trkpt lat=\"1&#10;\" lon=\"3\"/></trkseg></trk></gpx>",
        "<gpx xmlns:p=\"\"/>", "<gpx xmlns:xml=\"u\"/>", "<:gpx/>", "<gpx:/>", "<gpx\n/>\n<gpx/>",
        // markup outside and inside
        "<![CDATA[\n\n]]><gpx/>", "</gpx>", "<!ENTITY  \rx>", "<!NOTATION\xEC", "<?xmlevirs on=\"1.0\" encoding=\"x\"?><gpx/>",
        "<?xml version=\"1.1\"?><gpx/>", "<?xml version=\"1.0\" standalone=\"no\" encoding=\"UTF-8\"?><gpx/>",
        "<?xml version=\"1.0\" encoding=\"no-such-code\"?><gpx/>", "<gpx><!-- a -- b --></gpx>",
        "<gpx><?pi \x01?></gpx>", "<gpx>\n<?pi x", "<gpx>]]>\n</gpx>", "<gpx>x</gpx>y",
        "<!DOCTYPE gpx SYSTEM \"x.dtd\"><gpx><trk><name>&ext;</name><trkseg><trkpt lat=\"1&ext;\" lon=\"2\"/>"
        "<trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>",
        // the end of the bytes
        std::string("<enco\0\0\0\r", 9), "\xEF\xBB\xBF\r\r\r<\r", "<?xm\xF4\x9E", "<gpx/>\xE3\x83", "<gpx>\xFF</gpx>",
        // another encoding
        std::string("\xFF\xFE<\0g\0p\0x\0/\0>\0", 14),
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><gpx><trk><name>Caf\xE9</name><trkseg>"
        "<trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"1\" lon=\"3\"/></trkseg></trk></gpx>",
    };
    for (const std::string& text : cases) {
        const QByteArray bytes = QByteArray::fromStdString(text);
        const auto read = ReadGpx(bytes, "x.gpx");
        const auto expected = reference::ReadGpxByQtXml(bytes, "x.gpx");
        EXPECT_EQ(Refusal(read), Refusal(expected)) << testing::PrintToString(text);
        if (std::holds_alternative<Course>(read) && std::holds_alternative<Course>(expected)) {
            const Course& course = std::get<Course>(read);
            const Course& want = std::get<Course>(expected);
            EXPECT_EQ(course.name, want.name) << testing::PrintToString(text);
            ASSERT_EQ(course.points.size(), want.points.size()) << testing::PrintToString(text);
            for (std::size_t i = 0; i < course.points.size(); ++i) {
                EXPECT_EQ(course.points[i].lat, want.points[i].lat);
                EXPECT_EQ(course.points[i].lon, want.points[i].lon);
                EXPECT_EQ(course.points[i].elevation, want.points[i].elevation);
            }
        }
    }
}

// A long segment is read in parts on threads, each part as though the segment were open
// where it begins, and taken only where the reading finds itself in that state: read in
// parts from the first point on, every file reads as in one pass, points, names, segments
// and problems alike; among them files where a part would begin inside a comment, a
// CDATA section or an attribute, cross a segment's end or meet a name or a broken point.
TEST(GpxScanInParts, ReadsAsInOnePass) {
    const auto point = [](int i) {
        return "<trkpt lat=\"1." + std::to_string(i) + "\" lon=\"2\"><ele>" + std::to_string(i % 7) + "</ele></trkpt>\n";
    };
    std::string points;
    for (int i = 0; i < 400; ++i) points += point(i);
    const std::string head = "<gpx xmlns:x=\"u\"><trk><trkseg>\n";
    std::vector<std::string> texts = {
        head + points + "</trkseg><trkseg>" + points + "</trkseg></trk></gpx>",
        head + points + "<!-- <trkpt lat=\"9\" lon=\"9\"/> -->" + points + "</trkseg></trk></gpx>",
        head + points + "<![CDATA[<trkpt lat=\"9\" lon=\"9\"/>]]>" + points + "</trkseg></trk></gpx>",
        head + points + "<name>late</name>" + points + "</trkseg></trk></gpx>",
        head + points + "<x:e a=\"<trkpt\"/>" + points + "</trkseg></trk></gpx>",
        head + points + "<trkpt lat=\"95\" lon=\"1\"/>" + points + "</trkseg></trk></gpx>",
        head + points + "<trkpt lat=\"1\" lon=\"1\"><ele>x</ele></trkpt>" + points + "</trkseg></trk></gpx>",
        head + points + "<y:e/>" + points + "</trkseg></trk></gpx>",
        head + points + points,  // cut short
        head + points + "</trk>" + points,
    };
    const QDir shared(QStringLiteral(KELMIRA_SHARED_GPX));
    for (const QString& name : shared.entryList({QStringLiteral("*.gpx")})) {
        QFile file(shared.filePath(name));
        if (file.open(QIODevice::ReadOnly)) texts.push_back(file.readAll().toStdString());
    }
    texts.push_back(testing_course::CourseGpx(
        testing_course::MakeCourse(testing_course::HundredKmHills(), 100.0, 100'000, "百キロ")));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        gpx_scan::Options whole, parted;
        whole.partedFrom = std::size_t(-1);
        parted.partedFrom = 1;
        const gpx_scan::Scanned a = gpx_scan::Scan(texts[i], whole);
        const gpx_scan::Scanned b = gpx_scan::Scan(texts[i], parted);
        if (i == 0 || i + 1 == texts.size()) {
            EXPECT_GT(b.partsTaken, 0u) << i;  // the parts are taken
        }
        EXPECT_EQ(a.problem, b.problem) << i;
        EXPECT_EQ(a.line, b.line) << i;
        EXPECT_EQ(a.value, b.value) << i;
        EXPECT_EQ(a.trackName, b.trackName) << i;
        EXPECT_EQ(a.trackStarts, b.trackStarts) << i;
        ASSERT_EQ(a.track.size(), b.track.size()) << i;
        for (std::size_t k = 0; k < a.track.size(); ++k) {
            EXPECT_EQ(a.track[k].lat, b.track[k].lat) << i << " " << k;
            EXPECT_EQ(a.track[k].lon, b.track[k].lon) << i << " " << k;
            EXPECT_EQ(a.track[k].elevation, b.track[k].elevation) << i << " " << k;
        }
    }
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
