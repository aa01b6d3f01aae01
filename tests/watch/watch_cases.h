// The races the watch files are checked on: small made courses for every run, and the
// real courses beside the repository (../shared) when the machine has them. Each is an
// export request as the window and the command line make it.
#pragma once

#include <QDate>
#include <QString>
#include <QTimeZone>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "core/course.h"
#include "core/pace_request.h"
#include "core/plan_race.h"
#include "core/race_plan.h"
#include "gpx/gpx_reader.h"
#include "tests/common/course_maker.h"
#include "watch/watch_export.h"

namespace kelmira::watch_test {

inline TDateTime At(int h, int m, int s) {
    return EncodeTime(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(s), 0);
}

inline Cutoff CutoffAt(double km, int h, int m, int day = 0, std::string name = {}) {
    return {CutoffPlace::Km, km, At(h, m, 0), day, std::move(name)};
}

// A race ready to export: what it was made of is kept alive beside the request.
struct WatchCase {
    std::string id;  // the files' name
    std::shared_ptr<const Course> course;  // none: a workout
    std::shared_ptr<const CourseProfile> profile;  // shared, so that a copy's request points at it too
    WatchRequest request;
    RacePlan plan;  // the plan the export follows, made here as the window makes it
};

inline WatchCase MakeCase(std::string id, const char* distance, TDateTime goal, TDateTime loss, PlanSettings settings,
                          std::shared_ptr<const Course> course, QString name) {
    WatchCase c;
    c.id = std::move(id);
    // as the plan window and the command line calculate a race: past a day too
    const auto done = CalculatePlan(Direction::LapFromGoal, {distance, 1, {}, goal, loss});
    if (!std::holds_alternative<Calculation>(done)) throw std::runtime_error("refused calculation");
    c.request.done = std::get<Calculation>(done);
    c.request.settings = std::move(settings);
    c.request.name = std::move(name);
    c.request.date = QDate(2027, 3, 7);
    c.request.zone = QTimeZone(9 * 3600);  // the gun's time in Japan
    c.request.created = QDateTime(QDate(2027, 1, 2), QTime(7, 0), QTimeZone::utc());
    c.course = std::move(course);
    if (c.course) {
        auto fitted = FitCourse(*c.course, c.request.done.distance);
        if (!std::holds_alternative<CourseProfile>(fitted)) throw std::runtime_error("course refused");
        c.profile = std::make_shared<const CourseProfile>(std::get<CourseProfile>(std::move(fitted)));
        c.request.course = c.course.get();
        c.request.profile = c.profile.get();
    }
    c.plan = MakeRacePlan(c.request.done, c.request.settings, c.profile.get());
    return c;
}

inline PlanSettings Settings(TDateTime gun, SplitEvery every, double strategy, std::vector<Cutoff> cutoffs,
                             std::vector<AidStation> aid = {}) {
    PlanSettings s;
    s.gun = gun;
    s.every = every;
    s.strategy = strategy;
    s.cutoffs = std::move(cutoffs);
    s.aidStations = std::move(aid);
    return s;
}

// The same, spread as real finishers spread it (実績型), stopping at each aid station and cut-off.
inline PlanSettings Typical(TDateTime gun, SplitEvery every, std::vector<Cutoff> cutoffs, std::vector<AidStation> aid) {
    PlanSettings s = Settings(gun, every, 0.0, std::move(cutoffs), std::move(aid));
    s.typical = true;
    return s;
}

inline AidStation Aid(double km, std::optional<TDateTime> stop = std::nullopt) { return {km, stop}; }

// A race in California: the gun's day and zone (UTC-7 in summer).
inline WatchCase InCalifornia(WatchCase c) {
    c.request.date = QDate(2027, 6, 26);
    c.request.zone = QTimeZone(-7 * 3600);
    return c;
}

// 28:30:00: a hundred miles within the day and a half
inline TDateTime Hours(double hours) { return TDateTime(hours / 24.0); }

inline std::shared_ptr<const Course> Made(Course course) { return std::make_shared<const Course>(std::move(course)); }

// The real course at path, or none when the machine does not have it.
inline std::shared_ptr<const Course> Real(const QString& path) {
    auto read = ReadGpxFile(path);
    if (!std::holds_alternative<Course>(read)) return nullptr;
    return Made(std::get<Course>(std::move(read)));
}

// Every case; those on a real course only when it is there. shared: the folder of ../shared.
inline std::vector<WatchCase> Cases(const QString& shared) {
    using namespace testing_course;
    std::vector<WatchCase> cases;
    // hills and a slower second half, a start loss, cut-offs between and on the rows, an
    // aid station at a cut-off and one between the rows (no stops: not 実績型)
    cases.push_back(MakeCase("hills100", "100", At(11, 0, 0), At(0, 3, 10),
                             Settings(At(5, 0, 0), SplitEvery::Km5, 2.0,
                                      {CutoffAt(25, 9, 0, 0, "県庁前"), {CutoffPlace::Half, 0, At(11, 0, 0), 0, {}},
                                       CutoffAt(77.7, 14, 30, 0, "県庁前交差点東側歩道橋下")},
                                      {Aid(25), Aid(33.3)}),
                             Made(MakeCourse(HundredKmHills(), 101.3, 4001)), "丹沢100K"));
    // 実績型 with stops: at an aid station on a split row, between the rows, of its own
    // length, and at a cut-off (each a stop under 実績型)
    cases.push_back(MakeCase("stops100", "100", At(12, 0, 0), At(0, 2, 0),
                             Typical(At(6, 0, 0), SplitEvery::Km10, {CutoffAt(50, 13, 0, 0, "山の家")},
                                     {Aid(20, At(0, 5, 0)), Aid(33.3), Aid(61.2, At(0, 10, 0))}),
                             Made(MakeCourse(HundredKmHills(), 100.0, 3001)), "止まる100K"));
    // a hundred miles past a day, more points than a watch holds: thinned, over the date
    cases.push_back(InCalifornia(MakeCase("mountain100mi", "160.9344", Hours(28.5), {},
                                          Typical(At(5, 0, 0), SplitEvery::Mile,
                                                  {CutoffAt(80, 23, 0, 0, "峠"), CutoffAt(150, 8, 0, 1)},
                                                  {Aid(40), Aid(120.5, At(0, 15, 0))}),
                                          Made(MakeCourse(HundredKmHills(), 160.9344, 15'001)), "山の100マイル")));
    // more points than a watch holds, mile rows, a name longer than its field
    cases.push_back(MakeCase("dense_marathon", "42.195", At(3, 59, 59), At(0, 0, 45),
                             Settings(At(9, 0, 0), SplitEvery::Mile, -1.5, {CutoffAt(12.3, 10, 40), CutoffAt(35, 13, 0)}),
                             Made(WithNoise(MakeCourse({{0, 20}, {10, 300}, {21, 0}, {42.195, 50}}, 42.195, 30'001), 3.0)),
                             "とても長い名前の市民マラソン大会二〇二七年春季記念大会フルマラソンの部"));
    // a gun at night: the times pass midnight, cut-offs close on the next day and the one after
    cases.push_back(MakeCase("overnight100", "100", At(14, 0, 0), {},
                             Settings(At(22, 0, 0), SplitEvery::Km5, 0.0,
                                      {CutoffAt(40, 5, 0, 1, "山の家"), CutoffAt(90, 1, 0, 2, "湖畔の駐車場")}),
                             Made(MakeCourse(HundredKmHills(), 100.0, 4001)), "夜通し100K"));
    // no course: the workout
    cases.push_back(MakeCase("workout_half", "21.0975", At(1, 45, 0), At(0, 1, 0),
                             Settings(At(10, 0, 0), SplitEvery::Km5, 3.0, {CutoffAt(15, 11, 50)}), nullptr, "ハーフ"));
    // more segments than a watch takes as steps: merged
    cases.push_back(MakeCase("workout_100mi", "160.9344", At(22, 0, 0), At(0, 2, 0),
                             Settings(At(5, 0, 0), SplitEvery::Km1, 4.0, {}), nullptr, "百マイル"));
    if (auto tokyo = Real(shared + "/gpx/relive3d__tokyo-marathon.gpx")) {
        // a marathon with five cut-offs on the real course, an aid station at one and one between them
        cases.push_back(MakeCase("tokyo", "42.195", At(4, 30, 0), At(0, 6, 0),
                                 Settings(At(9, 10, 0), SplitEvery::Km5, 0.0,
                                          {CutoffAt(10, 10, 50), CutoffAt(15, 11, 35), {CutoffPlace::Half, 0, At(12, 20, 0), 0, {}},
                                           CutoffAt(30, 14, 0), CutoffAt(38.4, 15, 10)},
                                          {Aid(15), Aid(33.3)}),
                                 tokyo, "東京マラソン"));
    }
    if (auto wser = Real(shared + "/results/courses/wser_2018_strava.gpx")) {
        // a hundred miles in the mountains in 28:30:00 from a 05:00 gun, 実績型 with its
        // stops: the finish on the next day
        cases.push_back(InCalifornia(MakeCase("wser", "161.256", Hours(28.5), {},
                                              Typical(At(5, 0, 0), SplitEvery::Mile,
                                                      {CutoffAt(48.6, 12, 30), CutoffAt(99.3, 22, 0),
                                                       CutoffAt(126.9, 3, 0, 1), CutoffAt(151.8, 9, 0, 1)},
                                                      {Aid(24.4), Aid(69.8), Aid(114.1, At(0, 10, 0))}),
                                              wser, "Western States 100")));
    }
    return cases;
}

}  // namespace kelmira::watch_test
