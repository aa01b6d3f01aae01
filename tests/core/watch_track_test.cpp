// The timed track a watch is given: the plan's time between its rows, a point at every
// row, the marks where the rows carry them, and thinning that moves no row or mark; then
// the FIT files' refusals and notes (their decoding is the independent reader's, tests/fit).
#include "core/fit_course.h"
#include "core/fit_encode.h"
#include "core/track_thin.h"
#include "core/watch_track.h"
#include "core/watch_words.h"
#include "tests/common/course_maker.h"
#include "tests/core/plan_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <variant>

namespace kelmira {
namespace {

using test::Settings;
using testing_course::Corner;
using testing_course::MakeCourse;

// EncodeTime takes 16-bit fields, so the int arguments are cast by hand; the last field stays
// zero, as the tests use whole seconds only.
TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(s), 0);
}
// A TDateTime counts in days, so the factor turns it into seconds and the tolerances below can be
// read as seconds: 1e-3 is a millisecond.
double Sec(TDateTime t) { return t.days() * kSecondsPerDay; }

// Throws where a test body would use ASSERT, because a GoogleTest ASSERT can only leave a function
// that returns void. The loss is the time from the gun to the start line, none unless given.
Calculation Goal(const char* distance, TDateTime goal, TDateTime loss = {}) {
    const auto done = Calculate(Direction::LapFromGoal, {distance, 1, {}, goal, loss});
    if (!std::holds_alternative<Calculation>(done)) throw std::runtime_error("refused");
    return std::get<Calculation>(done);
}

// The km is the race's distance, which the course is scaled to meet. A refused course throws, so
// no test goes on with a profile that was never made.
CourseProfile Fitted(const Course& course, double km) {
    auto fitted = FitCourse(course, km);
    if (!std::holds_alternative<CourseProfile>(fitted)) throw std::runtime_error("course refused");
    return std::get<CourseProfile>(fitted);
}

// A hilly 100 km, its course a little longer than the race (scaled), with cut-offs.
struct Hundred {
    // Members are initialised in the order they are declared, and the profile is fitted to this
    // course, so the course must stay first. Its 4001 points make 4000 steps, each 25 m once
    // scaled to 100 km.
    Course course = MakeCourse(testing_course::HundredKmHills(), 101.3, 4001);
    // The course measures 101.3 km and the race 100, so a distance along the course is multiplied
    // by about 0.987 to become a race distance.
    CourseProfile profile = Fitted(course, 100.0);
    Calculation done = Goal("100", At(11, 0, 0), At(0, 3, 10));
    // The half-way cut-off carries 0.0 as its km because its place comes from the race's distance,
    // here 50 km. Tests that change the list rely on the 25 km one being first.
    std::vector<Cutoff> cutoffs = {{CutoffPlace::Km, 25.0, At(12, 0, 0), 0, {}},
                                   {CutoffPlace::Half, 0.0, At(14, 30, 0), 0, {}},
                                   {CutoffPlace::Km, 77.7, At(19, 0, 0), 0, {}}};
};

TEST(PlanTimeAt, BetweenRowsAsTheFinerPlanHasIt) {
    // the times between the 5 km rows, spread as the plan spreads them, are the 1 km plan's rows
    const Hundred race;
    struct Case {
        const char* what;
        double strategy;
        bool onCourse;
    };
    const Case cases[] = {{"even on the course", 0.0, true},
                          {"second half slower on the course", 4.0, true},
                          {"second half faster on the course", -3.0, true},
                          {"without a course", 2.5, false}};
    for (const Case& c : cases) {
        // A null profile means a plan without a course. The same pointer goes to both plans and to
        // PlanTimeAt; times spread over another profile would not meet the finer plan's rows.
        const CourseProfile* profile = c.onCourse ? &race.profile : nullptr;
        const RacePlan coarse = MakeRacePlan(race.done, Settings(SplitEvery::Km5, c.strategy, race.cutoffs), profile);
        const RacePlan fine = MakeRacePlan(race.done, Settings(SplitEvery::Km1, c.strategy, race.cutoffs), profile);
        ASSERT_FALSE(coarse.rows.empty()) << c.what;
        for (const PlanRow& row : fine.rows) {
            EXPECT_NEAR(Sec(PlanTimeAt(coarse, profile, row.km)), Sec(row.fromGun), 1e-3) << c.what << " at " << row.km;
        }
        // Times run from the gun, so kilometre 0 is passed after the loss, 3:10 here, and not at
        // zero.
        EXPECT_EQ(PlanTimeAt(coarse, profile, 0.0), race.done.loss) << c.what << ": the start line";
    }
}

TEST(TimeTrack, EveryRowHasItsPointAndTime) {
    const Hundred race;
    const RacePlan plan = MakeRacePlan(race.done, Settings(SplitEvery::Km5, 2.0, race.cutoffs), &race.profile);
    // TimeTrack needs the course for its positions and the profile for the scale and the spread of
    // time, so the two must belong together.
    const auto track = TimeTrack(plan, race.course, race.profile);
    ASSERT_TRUE(track);
    const std::vector<TimedPoint>& points = track->points;
    EXPECT_EQ(points.front().metres, 0.0);
    // The track holds whole seconds. Plan times go through ShownSeconds before they are compared,
    // so both sides are rounded by the same rule.
    EXPECT_EQ(points.front().fromGun, ShownSeconds(race.done.loss));
    EXPECT_EQ(points.back().metres, 100'000.0);
    EXPECT_EQ(points.back().fromGun, ShownSeconds(plan.summary.finishFromGun));
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Neighbours may be equal here but may not run back: neither the distance nor the clock
        // falls from one point to the next.
        ASSERT_GE(points[i].metres, points[i - 1].metres) << i;
        ASSERT_GE(points[i].fromGun, points[i - 1].fromGun) << i;
    }
    // A row's point is sought by exact distance, without a tolerance, so the track has to store
    // row.km * 1000.0 itself and not a sum of steps that comes close to it.
    for (const PlanRow& row : plan.rows) {
        const auto at = std::find_if(points.begin(), points.end(),
                                     [&](const TimedPoint& p) { return p.row && p.metres == row.km * 1000.0; });
        ASSERT_NE(at, points.end()) << row.km;
        EXPECT_EQ(at->fromGun, ShownSeconds(row.fromGun)) << row.km;
        // on the line of the course, which runs east along the equator
        EXPECT_NEAR(at->lat, 0.0, 1e-12);
        // The course starts at 0, 0, so the great circle from there is the distance along it.
        // Scaling makes it race metres: the 50 km row lies about 50,650 m along the course, and
        // 50,650 / 1.013 is 50,000.
        EXPECT_NEAR(GreatCircleM({0.0, 0.0, {}}, {at->lat, at->lon, {}}) * race.profile.scale, row.km * 1000.0, 0.5);
    }
    // every course point, and the rows that fall between them
    EXPECT_GE(points.size(), race.course.points.size());
    // A row that falls on a course point shares it and adds nothing, so the sum is an upper bound
    // and not the exact count.
    EXPECT_LE(points.size(), race.course.points.size() + plan.rows.size());
}

TEST(TimeTrack, MarksAtTheCutoffsAndTheFinish) {
    const Hundred race;
    const RacePlan plan = MakeRacePlan(race.done, Settings(SplitEvery::Km5, 0.0, race.cutoffs), &race.profile);
    const auto track = TimeTrack(plan, race.course, race.profile);
    ASSERT_TRUE(track);
    struct Expected {
        MarkKind kind;
        const char* name;
        double metres;
    };
    // Marks come in race order, and a cut-off without a name is called by its number and distance.
    // The half-way one is written as 50 km like the rest.
    const Expected expected[] = {{MarkKind::Cutoff, "第1関門 25km", 25'000.0},
                                 {MarkKind::Cutoff, "第2関門 50km", 50'000.0},
                                 {MarkKind::Cutoff, "第3関門 77.7km", 77'700.0},
                                 {MarkKind::Finish, "ゴール", 100'000.0}};
    ASSERT_EQ(track->marks.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        const TrackMark& mark = track->marks[k];
        EXPECT_EQ(mark.kind, expected[k].kind) << k;
        EXPECT_EQ(mark.name, expected[k].name) << k;
        // A mark holds an index into the track's points and no place of its own, so whatever adds
        // or drops points has to move the indices with them.
        EXPECT_NEAR(track->points[mark.point].metres, expected[k].metres, 1e-6) << k;
    }
}

TEST(TimeTrack, OneMarkAPlaceAtTheAidStationsAndCutoffs) {
    // an aid station at a cut-off, one between the rows (given twice), one on a split row,
    // and one at the finish, which stands in no race
    const Hundred race;
    const std::vector<AidStation> aid = {{25.0, {}}, {33.3, {}}, {33.3, {}}, {60.0, {}}, {100.0, {}}};
    struct Expected {
        MarkKind kind;
        const char* name;
        double metres;
    };
    using enum MarkKind;
    struct Case {
        const char* what;
        bool typical;
        std::vector<Expected> marks;
    };
    // Where an aid station meets a cut-off there is one mark, with the kind of the aid station and
    // the name of the cut-off. The two cases differ only at 50 and 77.7 km, where the kind changes
    // and the name stays.
    const Case cases[] = {
        {"no stops: a cut-off stays one where no aid station meets it", false,
         {{AidStation, "第1関門 25km", 25'000}, {AidStation, "エイド 33.3km", 33'300}, {Cutoff, "第2関門 50km", 50'000},
          {AidStation, "エイド 60km", 60'000}, {Cutoff, "第3関門 77.7km", 77'700}, {Finish, "ゴール", 100'000}}},
        {"実績型: every cut-off is a stop", true,
         {{AidStation, "第1関門 25km", 25'000}, {AidStation, "エイド 33.3km", 33'300}, {AidStation, "第2関門 50km", 50'000},
          {AidStation, "エイド 60km", 60'000}, {AidStation, "第3関門 77.7km", 77'700}, {Finish, "ゴール", 100'000}}},
    };
    for (const Case& c : cases) {
        PlanSettings settings = Settings(SplitEvery::Km10, 0.0, race.cutoffs);
        settings.aidStations = aid;
        settings.typical = c.typical;
        const RacePlan plan = MakeRacePlan(race.done, settings, &race.profile);
        // The aid stations are handed over a second time, beside the plan made with them, and both
        // must be the same list for marks and times to agree.
        const auto track = TimeTrack(plan, race.course, race.profile, aid);
        ASSERT_TRUE(track) << c.what;
        ASSERT_EQ(track->marks.size(), c.marks.size()) << c.what;
        for (std::size_t k = 0; k < c.marks.size(); ++k) {
            const TrackMark& mark = track->marks[k];
            EXPECT_EQ(mark.kind, c.marks[k].kind) << c.what << " " << k;
            EXPECT_EQ(mark.name, c.marks[k].name) << c.what << " " << k;
            EXPECT_NEAR(track->points[mark.point].metres, c.marks[k].metres, 1e-6) << c.what << " " << k;
        }
        // the mark between the rows has the time the plan passes it
        const TimedPoint& between = track->points[track->marks[1].point];
        // A place with a stop has two times, the arrival and the departure, so a single time is
        // compared only in the plan without stops.
        if (!c.typical) {
            EXPECT_EQ(between.fromGun, ShownSeconds(PlanTimeAt(plan, &race.profile, 33.3))) << c.what;
        }
    }
}

TEST(TimeTrack, AStopIsTheArrivalThenTheDepartureAtOnePlace) {
    const Hundred race;
    PlanSettings settings = Settings(SplitEvery::Km10, 0.0, race.cutoffs);
    settings.typical = true;
    // This station brings its own stop of 7:30, which is 450 seconds; the cut-offs give none.
    settings.aidStations = {{33.3, At(0, 7, 30)}};
    const RacePlan plan = MakeRacePlan(race.done, settings, &race.profile);
    ASSERT_TRUE(plan.stops);
    const auto track = TimeTrack(plan, race.course, race.profile, settings.aidStations);
    ASSERT_TRUE(track);
    const std::vector<TimedPoint>& points = track->points;
    std::size_t stops = 0;
    for (const PlanRow& row : plan.rows) {
        // The search returns the first point at the row's distance, and that one has to be the
        // arrival. The departure is then looked for right behind it, so the order of the two
        // matters.
        const auto at = std::find_if(points.begin(), points.end(), [&](const TimedPoint& p) { return p.metres == row.km * 1000.0; });
        ASSERT_NE(at, points.end()) << row.km;
        EXPECT_EQ(at->fromGun, ShownSeconds(row.fromGun)) << row.km;
        if (!CarriesStop(row)) {
            // The finish is the last point, with nothing after it to look at. Any other row
            // without a stop must have exactly one point, so the next one lies further on.
            if (row.kind != RowKind::Finish) {
                EXPECT_GT(std::next(at)->metres, at->metres) << row.km;
            }
            continue;
        }
        ++stops;
        const TimedPoint& departs = *std::next(at);
        EXPECT_EQ(departs.fromGun, ShownSeconds(*row.departsFromGun)) << row.km;
        EXPECT_EQ(departs.metres, at->metres) << row.km;
        EXPECT_EQ(departs.lat, at->lat) << row.km;
        EXPECT_EQ(departs.lon, at->lon) << row.km;
        EXPECT_TRUE(departs.row) << row.km;  // thinning keeps it
        // the next point runs on from the departure
        EXPECT_GE(std::next(at, 2)->fromGun, departs.fromGun) << row.km;
    }
    EXPECT_EQ(stops, 4u);  // the aid station and the three cut-offs
    // Comparing doubles exactly works because the row's km is the 33.3 that was given, not a
    // computed value.
    const auto own = std::find_if(plan.rows.begin(), plan.rows.end(), [](const PlanRow& row) { return row.km == 33.3; });
    ASSERT_NE(own, plan.rows.end());
    EXPECT_EQ(ShownSeconds(*own->stop), 450);  // its own stop, not the race's 4:00
    // A limit of 500 is far below the 4001 course points, so the thinning has real work to do. The
    // count of row points must not change, which covers the departures as well as the arrivals.
    const TimedTrack thinned = ThinnedTrack(*track, 500);
    EXPECT_EQ(std::count_if(thinned.points.begin(), thinned.points.end(), [](const TimedPoint& p) { return p.row; }),
              std::count_if(points.begin(), points.end(), [](const TimedPoint& p) { return p.row; }));
}

TEST(TimeTrack, ACoursePointTwiceAtAStopRunsNeverBack) {
    // a course file with a point written twice (its 25 km), where the plan stops 2 cm on:
    // both copies are the stop's place, neither a point after the departure
    Hundred race;
    // The element inserted is a reference into the same vector, which std::vector allows even when
    // the insert moves its storage. Index 1000 is the 25 km point, as 1000 steps of 25 m are
    // 25,000 m.
    race.course.points.insert(race.course.points.begin() + 1001, race.course.points[1000]);
    // The profile was fitted to the course before the insert, so it has to be fitted again to
    // match the points.
    race.profile = Fitted(race.course, 100.0);
    // The stop is at 25,000.02 m, just past both copies at 25,000.00 m. A copy placed after the
    // departure would take the distance back by 2 cm, which the loop below would catch.
    race.cutoffs[0].km = 25.00002;
    PlanSettings settings = Settings(SplitEvery::Km10, 0.0, race.cutoffs);
    settings.typical = true;
    const RacePlan plan = MakeRacePlan(race.done, settings, &race.profile);
    const auto track = TimeTrack(plan, race.course, race.profile);
    ASSERT_TRUE(track);
    for (std::size_t i = 1; i < track->points.size(); ++i) {
        ASSERT_GE(track->points[i].metres, track->points[i - 1].metres) << i;
        ASSERT_GE(track->points[i].fromGun, track->points[i - 1].fromGun) << i;
    }
}

TEST(TimeTrack, CutoffsNamedByTheirPlaceAndCutToTheWatchsField) {
    // the place's name where the cut-off has one, its distance where not; a FIT course
    // point holds 31 bytes, cut on a character and not after a blank
    const Hundred race;
    struct Case {
        const char* what;
        std::string name;
        std::string mark;
        std::string onWatch;  // empty: the whole mark
    };
    // The prefix 第1関門 with its blank takes 11 bytes. Six characters and two digits add 20 and fill
    // the 31 exactly. The long name stops at 29, since one more character would make 32. The
    // Duncan name would end in a blank at byte 31, so 30 remain. With 木場公園 at 23 bytes, two
    // runners of four bytes reach 31 and the third does not fit.
    const Case cases[] = {
        {"no name: the distance", "", "第1関門 25km", ""},
        {"a name", "県庁前", "第1関門 県庁前", ""},
        {"a name of exactly 31 bytes", "県庁前交差点12", "第1関門 県庁前交差点12", ""},
        {"a long name: whole characters", "県庁前交差点東側歩道橋下", "第1関門 県庁前交差点東側歩道橋下", "第1関門 県庁前交差点"},
        {"cut after a word", "Duncan Canyon Point 2", "第1関門 Duncan Canyon Point 2", "第1関門 Duncan Canyon Point"},
        {"a character of four bytes", "木場公園🏃🏃🏃", "第1関門 木場公園🏃🏃🏃", "第1関門 木場公園🏃🏃"},
    };
    constexpr std::int64_t kMarch2027 = 1'804'378'200;
    for (const Case& c : cases) {
        std::vector<Cutoff> cutoffs = race.cutoffs;
        cutoffs[0].name = c.name;
        const RacePlan plan = MakeRacePlan(race.done, Settings(SplitEvery::Km5, 0.0, cutoffs), &race.profile);
        const auto track = TimeTrack(plan, race.course, race.profile);
        ASSERT_TRUE(track) << c.what;
        ASSERT_EQ(track->marks.size(), 4u) << c.what;
        EXPECT_EQ(track->marks[0].name, c.mark) << c.what;
        EXPECT_EQ(track->marks[1].name, "第2関門 50km") << c.what << ": the next one keeps its number";

        const WatchResult result = FitCourseFile(*track, "峠越え", {kMarch2027, kMarch2027});
        ASSERT_TRUE(std::holds_alternative<WatchFile>(result)) << c.what;
        const WatchFile& file = std::get<WatchFile>(result);
        const std::string shown = c.onWatch.empty() ? c.mark : c.onWatch;
        // The name is sought with the zeros that fill up its field, so a name left too long does
        // not match where zeros should follow. The subtraction is unsigned: a shown name longer
        // than the field would wrap round.
        const std::string field = shown + std::string(kFitPointNameBytes - shown.size(), '\0');
        EXPECT_NE(std::string(file.bytes.begin(), file.bytes.end()).find(field), std::string::npos) << c.what;
        // A cut name is reported in one note that quotes both the whole mark and what is left of
        // it; a name that fits leaves no note.
        if (c.onWatch.empty()) {
            EXPECT_TRUE(file.notes.empty()) << c.what;
        } else {
            ASSERT_EQ(file.notes.size(), 1u) << c.what;
            EXPECT_EQ(file.notes[0], std::string("名前「") + c.mark + "」は FIT の欄（31 バイト）に収まらないため「" + c.onWatch +
                                         "」に切りました。")
                << c.what;
        }
    }
}

TEST(TimeTrack, NoneWithoutRows) {
    const Hundred race;
    // Only the refusal is set, so the plan has no rows, and TimeTrack answers with an empty
    // optional instead of a track without points.
    RacePlan refused;
    refused.refused = "no running";
    EXPECT_FALSE(TimeTrack(refused, race.course, race.profile));
}

TEST(ThinTrack, KeepsWhatShapesTheTrack) {
    // Builds points a ten-thousandth of a degree apart. With the corner at the last index the line
    // never turns: line(100, 99) is straight, while line(100, 50) turns north after point 50.
    const auto line = [](std::size_t count, std::size_t corner) {
        std::vector<ThinPoint> points;
        for (std::size_t i = 0; i < count; ++i) {
            const double x = static_cast<double>(i) * 1e-4;
            // east to the corner, then north
            points.push_back(i <= corner ? ThinPoint{0.0, x, 0.0, false}
                                         : ThinPoint{x - static_cast<double>(corner) * 1e-4, static_cast<double>(corner) * 1e-4, 0.0, false});
        }
        return points;
    };
    struct Case {
        const char* what;
        std::vector<ThinPoint> points;
        std::size_t limit;
        std::vector<std::size_t> kept;
    };
    // Two marked points and the two ends make four, just the limit of their case, so nothing is
    // left over for an unmarked point.
    std::vector<ThinPoint> marked = line(100, 99);
    marked[17].keep = true;
    marked[60].keep = true;
    std::vector<ThinPoint> allMarked = line(6, 5);
    for (ThinPoint& p : allMarked) p.keep = true;
    // ThinTrack returns the indices it keeps, in rising order. The ends always stay here, and the
    // point farthest off the line between them comes next, which is the corner at 50. Marked
    // points outrank the limit: all six stay although it is 3.
    const Case cases[] = {
        {"within the limit: all", line(5, 2), 5, {0, 1, 2, 3, 4}},
        {"the corner first", line(100, 50), 3, {0, 50, 99}},
        {"a straight line: the ends", line(100, 99), 2, {0, 99}},
        {"the marked stay, nothing else on a line", marked, 4, {0, 17, 60, 99}},
        {"the marked beyond the limit: all of them", allMarked, 3, {0, 1, 2, 3, 4, 5}},
    };
    // a watch left running at the start: points on the line itself are not split one at a
    // time, which would take their count squared
    std::vector<ThinPoint> standing(300'000, ThinPoint{35.0, 139.0, 10.0, false});
    standing.push_back({35.0, 139.1, 10.0, false});
    const std::vector<std::size_t> kept = ThinTrack(standing, 1'000);
    // The limit is filled even though no point between the ends shapes the line. With 300,000
    // standing points and one more, the last index is 300,000.
    EXPECT_EQ(kept.size(), 1'000u);
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), 300'000u);
    for (const Case& c : cases) EXPECT_EQ(ThinTrack(c.points, c.limit), c.kept) << c.what;
}

TEST(ThinnedTrack, AtMostTheLimitWithRowsAndMarksInPlace) {
    const Course course = MakeCourse({{0, 0}, {10, 300}, {21, 0}, {42.195, 50}}, 42.195, 30'001);
    const CourseProfile profile = Fitted(testing_course::WithNoise(course, 3.0), 42.195);
    const Calculation done = Goal("42.195", At(3, 30, 0));
    // The cut-off at 12.3 km lies between the kilometre rows, so its mark needs a point of its own
    // that thinning must keep.
    const RacePlan plan = MakeRacePlan(done, Settings(SplitEvery::Km1, 0.0, {{CutoffPlace::Km, 12.3, At(11, 0, 0), 0, {}}}),
                                       &profile);
    // The noisy course is made a second time from the same arguments, so WithNoise must return the
    // same points again for the profile to fit this course.
    const auto track = TimeTrack(plan, testing_course::WithNoise(course, 3.0), profile);
    ASSERT_TRUE(track);
    const TimedTrack thinned = ThinnedTrack(*track, kMaxFitRecords);
    EXPECT_EQ(thinned.thinnedFrom, track->points.size());
    EXPECT_EQ(thinned.points.size(), kMaxFitRecords);
    // Distances rise strictly here, unlike in the tests above that allow equal neighbours: this
    // plan has no stops, so no place needs two points.
    for (std::size_t i = 1; i < thinned.points.size(); ++i) ASSERT_GT(thinned.points[i].metres, thinned.points[i - 1].metres);
    std::size_t rows = 0;
    for (const TimedPoint& p : thinned.points) rows += p.row ? 1 : 0;
    EXPECT_EQ(rows, plan.rows.size() + 1);  // and the start line
    ASSERT_EQ(thinned.marks.size(), track->marks.size());
    for (std::size_t k = 0; k < thinned.marks.size(); ++k) {
        // Thinning renumbers the points, so the mark's old and new index differ; what must stay
        // equal is the place and the time found through each index in its own track.
        const TimedPoint& was = track->points[track->marks[k].point];
        const TimedPoint& is = thinned.points[thinned.marks[k].point];
        EXPECT_EQ(is.metres, was.metres);
        EXPECT_EQ(is.lon, was.lon);
        EXPECT_EQ(is.fromGun, was.fromGun);
    }
}

TEST(FitCourseFile, RefusedAndNoted) {
    const Hundred race;
    const RacePlan plan = MakeRacePlan(race.done, Settings(SplitEvery::Km5, 0.0, race.cutoffs), &race.profile);
    const auto track = TimeTrack(plan, race.course, race.profile);
    ASSERT_TRUE(track);
    constexpr std::int64_t kMarch2027 = 1'804'378'200;
    struct Case {
        const char* what;
        std::string name;
        std::int64_t gun;
        std::optional<std::string> refused;  // else the notes' count
        std::size_t notes;
    };
    // A long name costs a note, while a time outside FIT's range refuses the file. In the last
    // case the gun is still an hour inside the range, but a race of some eleven hours ends about
    // ten hours past it, so checking the gun alone would not do.
    const Case cases[] = {
        {"a name that fits", "富士山麓ウルトラ", kMarch2027, std::nullopt, 0},
        {"a name past its field", std::string(30, 'x') + "富士山麓ウルトラマラソン１００ｋｍの部", kMarch2027, std::nullopt, 1},
        {"a gun in 1995: not a FIT date", "a", 788'918'400, watch_words::kTimeOutOfRange, 0},
        {"a finish past 2126", "a", fit::kEpochUnix + fit::kLastTime - 3600, watch_words::kTimeOutOfRange, 0},
    };
    for (const Case& c : cases) {
        const WatchResult result = FitCourseFile(*track, c.name, {c.gun, kMarch2027});
        if (c.refused) {
            ASSERT_TRUE(std::holds_alternative<WatchRefused>(result)) << c.what;
            EXPECT_EQ(std::get<WatchRefused>(result).message, *c.refused) << c.what;
        } else {
            ASSERT_TRUE(std::holds_alternative<WatchFile>(result)) << c.what;
            EXPECT_EQ(std::get<WatchFile>(result).notes.size(), c.notes) << c.what;
        }
    }
}

TEST(FitWorkoutFile, RefusesAPlanWithoutRows) {
    RacePlan refused;
    refused.refused = "走る時間がありません";
    const WatchResult result = FitWorkoutFile(refused, "x", 0);
    ASSERT_TRUE(std::holds_alternative<WatchRefused>(result));
    // The plan's own reason is passed on word for word, so the user reads why there is no plan and
    // not a general message about the file.
    EXPECT_EQ(std::get<WatchRefused>(result).message, "走る時間がありません");
}

}  // namespace
}  // namespace kelmira
