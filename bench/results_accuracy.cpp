// How well a race's results plan the next edition: for each pair of consecutive years in
// the shared results folder, every finisher of the later year is planned from the earlier
// year's results at that finisher's own finish time, and the median |error| at the later
// year's split points is printed in % of the real split time: between the points by the
// pacing model on the flat, and again on the race's course where the folder has one; beside
// them the plan of the same runners by the even weights alone, flat and on the course.
// The shares are exact at the points, so the last two columns measure the rows between
// them: the plan from every other split point of the earlier year, at the points left out,
// spread by the model (between m%) and by the even weights (between e%), on the course
// where there is one.
//   results_accuracy [FOLDER]   default: the shared folder beside the project; a missing
//                               folder or file is skipped with a line saying so.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/course.h"
#include "core/pacing_model.h"
#include "core/results_plan.h"
#include "core/results_table.h"
#include "core/share_curve.h"
#include "gpx/gpx_reader.h"

namespace {

using namespace kelmira;

struct Race {
    const char* name;
    double km;
    std::vector<int> years;
    double target;       // the figure to hold within 1.05x, 0 where none is set
    const char* course;  // its GPX file from the results folder, empty for none (flat)
};

// The course fitted to the race's distance, or none.
std::optional<CourseProfile> CourseOf(const std::string& path, double km) {
    if (path.empty()) return std::nullopt;
    auto read = ReadGpxFile(QString::fromStdString(path));
    if (!std::holds_alternative<Course>(read)) return std::nullopt;
    auto fitted = FitCourse(std::get<Course>(read), km);
    if (!std::holds_alternative<CourseProfile>(fitted)) return std::nullopt;
    return std::get<CourseProfile>(std::move(fitted));
}

std::optional<ResultsTable> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ResultsTable table = ReadResults(text);
    if (table.problem != ResultsProblem::None) return std::nullopt;
    return table;
}

double MedianOf(std::vector<double>& v) {
    if (v.empty()) return NAN;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// The even weights of the course (its road grade cost, or the distance on the flat) as a
// pacing curve with no fade: the spreading between the points before the model took it.
constexpr PacingParams kEvenWeights{0.0, 0.0, 1.0, INFINITY, 0.0, 0.0, 0.0};

struct Errors {
    double results = NAN;  // at every split point, spread by the model
    double even = NAN;     // the even weights alone
    // planned from every other split point of the earlier year and measured at the rest:
    // the rows between the points, spread by the model and by the even weights
    double betweenModel = NAN;
    double betweenEven = NAN;
    std::size_t fellBack = 0;
};

Errors Measure(const ResultsTable& before, const ResultsTable& after, double km, const CourseProfile* course) {
    const ResultsSummary summary = SummarizeResults(before);
    // the same summary with every other point (the 1st, 3rd, ...) kept, the rest left untimed
    ResultsSummary sparse = summary;
    for (ResultsBand& band : sparse.bands) {
        for (std::size_t p = 1; p < band.shares.size(); p += 2) band.shares[p] = NAN;
    }
    const auto kept = [&](double at) {
        for (std::size_t p = 0; p < summary.points.size(); p += 2) {
            const double k = summary.points[p].half ? km / 2.0 : summary.points[p].km;
            if (std::abs(k - at) < 1e-6) return true;
        }
        return false;
    };
    const PacingCurve model = MakePacingCurve(km, course);
    const PacingCurve even = MakePacingCurve(km, course, kEvenWeights);
    std::vector<double> errors, evenErrors, betweenModel, betweenEven;
    Errors out;
    for (std::size_t r = 0; r < after.rows; ++r) {
        const double finish = after.Finish(r);
        const double fade = FadeFor(model.params, finish);
        const ResultsSelection selection = SelectResults(summary, finish);
        if (!selection.enough) ++out.fellBack;
        const std::vector<SharePoint> points = SharePoints(summary, selection, km);
        const std::vector<SharePoint> few = SharePoints(sparse, SelectResults(sparse, finish), km);
        const auto error = [&](double share, double real) { return std::abs(share * finish - real) / real * 100.0; };
        for (std::size_t p = 0; p < after.points.size(); ++p) {
            const double at = after.points[p].half ? km / 2.0 : after.points[p].km;
            const double real = after.At(r, p);
            if (std::isnan(real)) continue;  // not timed there
            errors.push_back(error(ShareAt(points, at, model, fade), real));
            evenErrors.push_back(error(ShareAt({}, at, even, 0.0), real));
            if (selection.enough && !kept(at)) {
                betweenModel.push_back(error(ShareAt(few, at, model, fade), real));
                betweenEven.push_back(error(ShareAt(few, at, even, 0.0), real));
            }
        }
    }
    out.results = MedianOf(errors);
    out.even = MedianOf(evenErrors);
    out.betweenModel = MedianOf(betweenModel);
    out.betweenEven = MedianOf(betweenEven);
    return out;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string folder = argc > 1 ? argv[1] : KELMIRA_SHARED_RESULTS;
    // the Berlin-wall course is three overlapping sections without elevation: flat
    const std::vector<Race> races = {
        {"berlin", 42.195, {2014, 2015, 2016}, 1.81, "courses/berlin_marathon.gpx"},
        {"chicago", 42.195, {2014, 2015, 2016}, 2.26, "courses/chicago_marathon.gpx"},
        {"london", 42.195, {2014, 2015, 2016}, 1.86, "courses/london_marathon.gpx"},
        {"boston", 42.195, {2015, 2017}, 2.12, "../gpx/funmaps__boston_marathon.gpx"},
        {"mauerweglauf", 161.7, {2015, 2016, 2017}, 0.0, ""},
        {"wser", 161.256, {2017, 2018, 2019, 2021}, 0.0, "courses/wser_2018_strava.gpx"},
    };
    std::printf("%-14s %-11s %9s %9s %9s %9s %9s %9s %9s %8s %s\n", "race", "years", "finishers", "results%",
                "even%", "course r%", "course e%", "between m%", "between e%", "target%", "within 1.05x");
    bool allWithin = true;
    for (const Race& race : races) {
        for (std::size_t k = 0; k + 1 < race.years.size(); ++k) {
            const std::string a = folder + "/" + race.name + "-" + std::to_string(race.years[k]) + ".csv";
            const std::string b = folder + "/" + race.name + "-" + std::to_string(race.years[k + 1]) + ".csv";
            const std::optional<ResultsTable> before = Read(a);
            const std::optional<ResultsTable> after = Read(b);
            if (!before || !after) {
                std::printf("%-14s skipped: %s or %s cannot be read\n", race.name, a.c_str(), b.c_str());
                continue;
            }
            const Errors e = Measure(*before, *after, race.km, nullptr);
            const std::optional<CourseProfile> course =
                *race.course ? CourseOf(folder + "/" + race.course, race.km) : std::nullopt;
            const Errors onCourse = course ? Measure(*before, *after, race.km, &*course) : Errors{};
            // the figures to hold are for one pair of each race: the last marathon pair,
            // and Western States 2018 -> 2019
            const bool last = k + 2 == race.years.size();
            double target = last ? race.target : 0.0;
            if (std::string(race.name) == "wser" && race.years[k] == 2018) target = 2.27;
            const bool within = target == 0.0 || e.results <= target * 1.05;
            allWithin = allWithin && within;
            const auto figure = [](double v) {
                char text[16];
                std::snprintf(text, sizeof text, "%.2f", v);
                return std::isnan(v) ? std::string("-") : std::string(text);
            };
            // the rows between the points, on the course where there is one
            const Errors& between = course ? onCourse : e;
            std::printf("%-14s %d→%d %9zu %9.2f %9.2f %9s %9s %10s %10s %8s %s%s\n", race.name, race.years[k],
                        race.years[k + 1], after->rows, e.results, e.even, figure(onCourse.results).c_str(),
                        figure(onCourse.even).c_str(), figure(between.betweenModel).c_str(),
                        figure(between.betweenEven).c_str(),
                        target > 0.0 ? std::to_string(target).substr(0, 4).c_str() : "-",
                        target > 0.0 ? (within ? "yes" : "NO") : "-",
                        e.fellBack ? (" (" + std::to_string(e.fellBack) + " fell back)").c_str() : "");
        }
    }
    return allWithin ? 0 : 1;
}
