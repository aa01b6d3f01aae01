// How the pace band shares a plan's rows out on strips and pages (LayOutBand): a
// table of races, from a marathon on one strip to a night 100 km that runs past its
// first page, and a hilly marathon whose climb marks keep the strip's width; and the
// pages the band is painted on.
#include <QBuffer>
#include <QPdfWriter>
#include <QTest>
#include <algorithm>
#include <variant>
#include <vector>

#include "core/cutoff.h"
#include "core/plan_race.h"
#include "core/race_plan.h"
#include "tests/common/course_maker.h"
#include "tests/core/plan_settings.h"
#include "ui/plan/plan_band.h"

using namespace kelmira;

namespace {

// The plan of a race run at an even pace per km from a 9:00 gun, on a course if one is given.
RacePlan Plan(const char* km, int lapSeconds, const PlanSettings& settings, const CourseProfile* course = nullptr) {
    const PaceRequest request{km, 1, EncodeTime(0, static_cast<std::uint16_t>(lapSeconds / 60),
                                                static_cast<std::uint16_t>(lapSeconds % 60), 0), {}, {}};
    return MakeRacePlan(std::get<Calculation>(Calculate(Direction::GoalFromLap, request)), settings, course);
}

// The plan of a race past a day, by its goal, from a 5:00 gun.
RacePlan PastADay(const char* km, double goalHours, PlanSettings settings) {
    settings.gun = EncodeTime(5, 0, 0, 0);
    const PaceRequest request{km, 1, {}, TDateTime(goalHours / 24.0), {}};
    return MakeRacePlan(std::get<Calculation>(CalculatePlan(Direction::LapFromGoal, request)), settings);
}

// Four cut-offs of a 100-mile on its second day, and the finish.
const std::vector<Cutoff> kHundredMile =
    ReadCutoffList("100km 翌0:30\n125km 翌4:00\n143km 翌7:00\n150km 翌8:15\nゴール 翌11:00");

// A marathon flat to 10 km, up 300 m to 20 km and down again to 30 km: 30 m a km either way.
const CourseProfile kHillyMarathon = std::get<CourseProfile>(
    FitCourse(testing_course::MakeCourse({{0, 0}, {10, 0}, {20, 300}, {30, 0}, {42.195, 0}}, 42.195, 4220), 42.195));

// Nine cut-offs of a night 100 km, most of them between the 1 km points.
const std::vector<Cutoff> kNight100 =
    ReadCutoffList("22.6km 11:30\n33.4km 12:50\n44.3km 14:10\n中間点 15:00\n57.8km 15:50\n68.1km 17:05\n"
                    "79.5km 18:20\n91.2km 19:45\nゴール 20:40");

}  // namespace

Q_DECLARE_METATYPE(RacePlan)

class BandLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void sharesRowsOutOnStripsAndPages_data();
    void sharesRowsOutOnStripsAndPages();
    void namesTheCutoffsPlaces();
};

// A cut-off's name follows its place on the band, on its own row and on a row it shares.
void BandLayoutTest::namesTheCutoffsPlaces() {
    std::vector<Cutoff> cutoffs = ReadCutoffList("12.5km 11:00\n20km 12:00\nゴール 15:00\n中間点 13:00");
    cutoffs[0].name = "県庁前交差点";
    cutoffs[1].name = "みどり橋";
    const RacePlan plan = Plan("42.195", 300, test::Settings(SplitEvery::Km5, 0.0, cutoffs));
    QStringList places;
    for (const PlanRow& row : plan.rows) {
        if (CarriesCutoff(row)) places << QString::fromStdString(BandPlace(row, plan.every));
    }
    QCOMPARE(places, (QStringList{"12.5km 県庁前交差点", "20km みどり橋", "中間点", "ゴール"}));
}

void BandLayoutTest::sharesRowsOutOnStripsAndPages_data() {
    QTest::addColumn<RacePlan>("plan");
    QTest::addColumn<int>("rows");
    QTest::addColumn<std::vector<std::size_t>>("firstRows");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("pages");
    using test::Settings;
    // 8 splits, half-way and the finish: 12 mm head and 1.5 mm foot, 10 rows of 8.5 mm
    QTest::newRow("marathon by 5 km") << Plan("42.195", 300, Settings(SplitEvery::Km5)) << 10
                                      << std::vector<std::size_t>{0} << 34.0 << 99.0 << 4 << 1;
    // 44 rows: two strips of 22, 13.5 + 22 x 8.5 = 200.5 mm
    QTest::newRow("marathon by 1 km") << Plan("42.195", 300, Settings(SplitEvery::Km1)) << 44
                                      << std::vector<std::size_t>{0, 22} << 34.0 << 201.0 << 4 << 1;
    // the even plan's column widens the strip by 15 mm: three strips to a page
    QTest::newRow("marathon by 1 km, even column")
        << Plan("42.195", 300, Settings(SplitEvery::Km1, -2.0)) << 44 << std::vector<std::size_t>{0, 22} << 49.0
        << 201.0 << 3 << 1;
    // 20 rows climb or descend 30 m, each with a line of its own under the place (3 mm
    // more): the strip stays 49 mm wide; 11 of them on the first strip, 13.5 + 22 x 8.5 + 11 x 3
    QTest::newRow("hilly marathon by 1 km, even column")
        << Plan("42.195", 300, Settings(SplitEvery::Km1, -2.0), &kHillyMarathon) << 44
        << std::vector<std::size_t>{0, 22} << 49.0 << 234.0 << 3 << 1;
    // 15, 20 and 25 km, half-way and 30 km: 13.5 + 10 x 8.5 + 5 x 3 = 113.5 mm, 34 mm wide
    QTest::newRow("hilly marathon by 5 km")
        << Plan("42.195", 300, Settings(SplitEvery::Km5), &kHillyMarathon) << 10 << std::vector<std::size_t>{0}
        << 34.0 << 114.0 << 4 << 1;
    // 100 rows and 7 between the km points; 9 rows carry a 4.5 mm cut-off line: five
    // strips of at most 25 rows, four to a page, so the fifth goes on a second page
    QTest::newRow("100 km by 1 km with cut-offs, past one page")
        << Plan("100", 420, Settings(SplitEvery::Km1, 0.0, kNight100)) << 107
        << std::vector<std::size_t>{0, 21, 42, 64, 85} << 34.0 << 214.0 << 4 << 2;
    // a 100-mile in 28:30:00 by 10 km: 16 splits, half-way, two cut-offs between the
    // rows and the finish on one strip, five with a cut-off line: 13.5 + 20 x 8.5 + 5 x 4.5;
    // at its cut-offs only, five rows: 13.5 + 5 x (8.5 + 4.5)
    QTest::newRow("100-mile by 10 km, cut-offs on the second day")
        << PastADay("161", 28.5, Settings(SplitEvery::Km10, 0.0, kHundredMile)) << 20 << std::vector<std::size_t>{0}
        << 34.0 << 206.0 << 4 << 1;
    QTest::newRow("100-mile at its cut-offs only")
        << PastADay("161", 28.5, Settings(SplitEvery::CutoffsOnly, 0.0, kHundredMile)) << 5
        << std::vector<std::size_t>{0} << 34.0 << 79.0 << 4 << 1;
}

void BandLayoutTest::sharesRowsOutOnStripsAndPages() {
    QFETCH(RacePlan, plan);
    QFETCH(int, rows);
    QFETCH(std::vector<std::size_t>, firstRows);
    QFETCH(double, width);
    QFETCH(double, length);
    QFETCH(int, perPage);
    QFETCH(int, pages);
    QCOMPARE(static_cast<int>(plan.rows.size()), rows);
    QVERIFY(plan.refusedCutoffs.empty());
    const BandLayout layout = LayOutBand(plan);
    QCOMPARE(layout.firstRows, firstRows);
    QCOMPARE(layout.stripWidth, width);
    QCOMPARE(layout.stripLength, length);
    QCOMPARE(layout.stripsPerPage, perPage);
    QCOMPARE(layout.pages(), pages);
    // every strip within its rows and the page's length
    for (int s = 0; s < layout.strips(); ++s) {
        const std::size_t end = s + 1 < layout.strips() ? layout.firstRows[static_cast<std::size_t>(s) + 1] : plan.rows.size();
        QVERIFY(end - layout.firstRows[static_cast<std::size_t>(s)] <= kBandRowsPerStrip);
    }
    QVERIFY(layout.stripLength <= band::kPageHeight);

    // and the band as painted has as many pages
    QBuffer pdf;
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    {
        QPdfWriter writer(&pdf);
        PaintBand(writer, plan, false);
    }
    QCOMPARE(pdf.data().count("/Type /Page\n"), pages);
}

QTEST_MAIN(BandLayoutTest)
#include "band_layout_test.moc"
