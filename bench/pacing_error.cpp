// How far plans are from what real finishers ran. For every finisher of every race in a
// results folder (read by the core's results reader, core/results_table.h; the folder's
// README table names each race's distance and course, bench/course_table.h), a plan is made for that finisher's own finish time, and its time at each split
// point is held against the finisher's real time there. The table gives, for each race,
// the median |error| over all finishers and split points in per cent of the real time:
//   model      the pacing model (core/pacing_model.h) on the course
//   even       even pace, no course
//   course     the course plan of today: the running time spread by the road grade cost
//              (the arithmetic of MakeRacePlan's even curve with no start loss, used
//              directly so that races of a day or more are measured too)
//   fractions  each split point at the race's own median share of the finish time
//   bands      the same in 20 bands of finish time (equal counts)
// The last two are made from the race's own results, a floor for any model.
//
//   pacing_error [FOLDER]                      the table (default ../shared/results)
//   pacing_error --fit [FOLDER]                fit the model: leave one course out, keep each
//                                              course's last year aside, then fit on all
//   pacing_error --params a,b,k,c,h,d,s [FOLDER]   the table with other numbers
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bench/course_table.h"
#include "core/course.h"
#include "core/cutoff.h"
#include "core/distance_text.h"
#include "core/pace_calculator.h"
#include "core/pacing_model.h"
#include "core/race_plan.h"
#include "core/results_table.h"
#include "gpx/gpx_reader.h"

namespace kelmira {
namespace {

constexpr std::size_t kBands = 20;
// finishers of a race that the fit looks at, evenly spread over the finish times
constexpr std::size_t kFitFinishers = 2000;

// A finisher as the measurement walks them: the finish and the time at each split point.
struct Finisher {
    double finish = 0.0;                    // seconds
    std::vector<std::optional<double>> at;  // seconds from the start, one per split point
};

// A race's finishers in the file's order, with its split points by distance.
struct Field {
    std::vector<double> splitKm;
    std::vector<Finisher> finishers;
};

// The field of a results table on a race of distanceKm (a half-way point at its half).
Field FieldOf(const ResultsTable& table, double distanceKm) {
    Field field;
    for (const SplitPlace& p : table.points) field.splitKm.push_back(p.half ? distanceKm / 2.0 : p.km);
    field.finishers.reserve(table.rows);
    for (std::size_t r = 0; r < table.rows; ++r) {
        Finisher f{table.Finish(r), std::vector<std::optional<double>>(table.points.size())};
        for (std::size_t k = 0; k < table.points.size(); ++k) {
            if (!std::isnan(table.At(r, k))) f.at[k] = table.At(r, k);
        }
        field.finishers.push_back(std::move(f));
    }
    return field;
}

struct Race {
    std::string name;    // the file's name without .csv
    std::string course;  // as the README names it; races of one course are one race in the fit
    double distanceKm = 0.0;
    std::shared_ptr<const CourseProfile> profile;  // none: run as flat
    Field table;
};

std::optional<QByteArray> Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

std::vector<Race> ReadRaces(const QString& folder) {
    std::vector<Race> races;
    const std::optional<QByteArray> readme = Bytes(folder + "/README.md");
    if (!readme) return races;
    std::map<std::string, std::shared_ptr<const CourseProfile>> fitted;  // by course and distance
    for (const NamedCourse& named : ReadCourseTable(readme->toStdString())) {
        const std::optional<QByteArray> csv = Bytes(folder + "/" + QString::fromStdString(named.file));
        if (!csv) continue;
        const ResultsTable table = ReadResults(csv->toStdString());
        if (table.problem != ResultsProblem::None || table.rows == 0) {
            std::fprintf(stderr, "%s: not a results table, left out\n", named.file.c_str());
            continue;
        }
        Race race;
        race.name = named.file.substr(0, named.file.size() - 4);
        race.course = named.course;
        race.distanceKm = named.distanceKm;
        race.table = FieldOf(table, named.distanceKm);
        const std::string key = named.course + "@" + std::to_string(named.distanceKm);
        if (!fitted.count(key)) {
            std::shared_ptr<const CourseProfile> profile;
            const QString path = folder + "/" + QString::fromStdString(named.course);
            if (QFileInfo::exists(path)) {
                auto read = ReadGpxFile(path);
                if (auto* course = std::get_if<Course>(&read)) {
                    auto fit = FitCourse(*course, named.distanceKm);
                    if (auto* p = std::get_if<CourseProfile>(&fit)) profile = std::make_shared<CourseProfile>(*p);
                    else std::fprintf(stderr, "%s: %s, run as flat\n", named.course.c_str(),
                                      std::get<CourseRefused>(fit).message.c_str());
                }
            } else {
                std::fprintf(stderr, "%s: no such course file, run as flat\n", named.course.c_str());
            }
            fitted[key] = profile;
        }
        race.profile = fitted[key];
        races.push_back(std::move(race));
    }
    return races;
}

double Median(std::vector<double>& v) {
    if (v.empty()) return NAN;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// The finishers' real shares t/T at each split point, median over a range of finishers.
std::vector<double> MedianShares(const Field& t, std::size_t from, std::size_t to) {
    std::vector<double> shares(t.splitKm.size(), NAN);
    for (std::size_t k = 0; k < t.splitKm.size(); ++k) {
        std::vector<double> v;
        for (std::size_t i = from; i < to; ++i) {
            const Finisher& f = t.finishers[i];
            if (f.at[k]) v.push_back(*f.at[k] / f.finish);
        }
        shares[k] = Median(v);
    }
    return shares;
}

// A plan: the share of a finisher's time at split point k.
using Plan = std::function<double(std::size_t finisher, std::size_t k)>;

// Median |error| in per cent over the finishers (every `each`-th) and split points.
double MedianError(const Field& t, const Plan& plan, std::size_t each = 1) {
    std::vector<double> errors;
    for (std::size_t i = 0; i < t.finishers.size(); i += each) {
        const Finisher& f = t.finishers[i];
        for (std::size_t k = 0; k < f.at.size(); ++k) {
            if (!f.at[k]) continue;
            const double planned = plan(i, k) * f.finish;
            errors.push_back(100.0 * std::fabs(planned - *f.at[k]) / *f.at[k]);
        }
    }
    return Median(errors);
}

// The model's shares at the race's split points for any finish time: the curve's sums
// there, so that a finisher costs one division per point.
struct ModelAtSplits {
    PacingParams params;
    std::vector<double> cost, fade;
    double costAll = 0.0, fadeAll = 0.0;

    ModelAtSplits(const Race& race, const PacingParams& p) : params(p) {
        const PacingCurve curve = MakePacingCurve(race.distanceKm, race.profile.get(), p);
        // ShareAt with a fade of 0 and of 1 splits the two sums apart again
        PacingParams noFade = p, unitFade = p;
        noFade.fadeAt3h = 0.0, noFade.fadePerDoubling = 0.0;
        unitFade.fadeAt3h = 1.0, unitFade.fadePerDoubling = 0.0;
        PacingCurve c0 = curve, c1 = curve;
        c0.params = noFade;
        c1.params = unitFade;
        costAll = curve.costTo.empty() ? race.distanceKm : curve.costTo.back();
        fadeAll = curve.fadeTo.empty() ? 0.0 : curve.fadeTo.back();
        for (double km : race.table.splitKm) {
            const double s0 = ShareAt(c0, 0.0, km) * costAll;
            const double s1 = ShareAt(c1, 0.0, km) * (costAll + fadeAll);
            cost.push_back(s0);
            fade.push_back(s1 - s0);
        }
    }
    double Share(double seconds, std::size_t k) const {
        const double f = FadeFor(params, seconds);
        return (cost[k] + f * fade[k]) / (costAll + f * fadeAll);
    }
};

double ModelError(const Race& race, const PacingParams& p, std::size_t each = 1) {
    const ModelAtSplits model(race, p);
    const Field& t = race.table;
    return MedianError(t, [&](std::size_t i, std::size_t k) { return model.Share(t.finishers[i].finish, k); }, each);
}

struct Row {
    double model, even, course, fractions, bands;
};

Row Measure(const Race& race, const PacingParams& p) {
    const Field& t = race.table;
    const double d = race.distanceKm;
    Row row{};
    row.model = ModelError(race, p);
    row.even = MedianError(t, [&](std::size_t, std::size_t k) { return t.splitKm[k] / d; });
    if (race.profile) {
        const CourseProfile& c = *race.profile;
        const double whole = CostTo(c, d);
        row.course = MedianError(t, [&](std::size_t, std::size_t k) { return CostTo(c, t.splitKm[k]) / whole; });
    } else {
        row.course = row.even;  // flat: the course plan is the even one
    }
    const std::vector<double> all = MedianShares(t, 0, t.finishers.size());
    row.fractions = MedianError(t, [&](std::size_t, std::size_t k) { return all[k]; });
    const std::size_t n = t.finishers.size();
    std::vector<std::vector<double>> bands;
    for (std::size_t b = 0; b < kBands; ++b) bands.push_back(MedianShares(t, b * n / kBands, (b + 1) * n / kBands));
    row.bands = MedianError(t, [&](std::size_t i, std::size_t k) {
        const double share = bands[std::min(i * kBands / n, kBands - 1)][k];
        return std::isnan(share) ? all[k] : share;
    });
    return row;
}

// The arithmetic above against the plan itself, where the plan can be made (a finish
// under a day): a cut-off row at each split point of the race's fastest finisher, each an aid
// station of no stop, with the course even and with 実績型. Whether they agree to the second, or the first that does not.
std::string PlanCheck(const Race& race) {
    const Field& t = race.table;
    const Finisher& f = t.finishers.front();
    if (!(f.finish < kSecondsPerDay)) return "no finish under a day: the arithmetic alone";
    const auto calculated = Calculate(Direction::LapFromGoal, {DistanceText(race.distanceKm), 1, {},
                                                               TDateTime(f.finish / kSecondsPerDay), {}});
    const Calculation* done = std::get_if<Calculation>(&calculated);
    if (!done) return "the plan refused the finish";
    PlanSettings settings;
    settings.gun = TDateTime(0.0);
    for (const double km : t.splitKm) {
        settings.cutoffs.push_back({CutoffPlace::Km, km, TDateTime(0.0), 0, {}});
        // no stop there: the finishers' times are arrivals, and the model holds the stops
        settings.aidStations.push_back({km, TDateTime(0.0)});
    }
    const ModelAtSplits model(race, kFittedPacing);
    const CourseProfile* course = race.profile.get();
    const double whole = course ? CostTo(*course, race.distanceKm) : race.distanceKm;
    for (const bool typical : {false, true}) {
        settings.typical = typical;
        const RacePlan plan = MakeRacePlan(*done, settings, course);
        for (std::size_t k = 0; k < t.splitKm.size(); ++k) {
            const double km = t.splitKm[k];
            const auto row = std::find_if(plan.rows.begin(), plan.rows.end(),
                                          [km](const PlanRow& r) { return std::fabs(r.km - km) <= kSamePlaceKm; });
            if (row == plan.rows.end()) return "no plan row at a split point";
            const double share = typical ? model.Share(f.finish, k) : (course ? CostTo(*course, km) : km) / whole;
            if (std::fabs(row->fromGun.days() * kSecondsPerDay - share * f.finish) > 1.0) {
                return std::string(typical ? "実績型" : "course") + " differs from the plan at " + DistanceText(km) + " km";
            }
        }
    }
    return "the plan agrees to the second";
}

void PrintTable(const std::vector<Race>& races, const PacingParams& p) {
    std::printf("| race | finishers | model | even | course | fractions | bands | model / fractions |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const Race& race : races) {
        const Row r = Measure(race, p);
        std::printf("| %s | %zu | %.2f %% | %.2f %% | %.2f %% | %.2f %% | %.2f %% | %.2f |\n", race.name.c_str(),
                    race.table.finishers.size(), r.model, r.even, r.course, r.fractions, r.bands,
                    r.model / r.fractions);
    }
    std::printf("\nThe course and 実績型 columns against MakeRacePlan (the fastest finisher of each race):\n");
    for (const Race& race : races) std::printf("  %s: %s\n", race.name.c_str(), PlanCheck(race).c_str());
}

// ---- the fit ----

// The numbers the fit moves, in the order of --params.
constexpr std::size_t kFree = 7;
using Vec = std::array<double, kFree>;

PacingParams ToParams(const Vec& v) { return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]}; }

// The fit's objective: the mean over the courses of the mean over their races of the
// median error, so that each course weighs the same however many years it has.
double Objective(const std::vector<const Race*>& races, const PacingParams& p) {
    std::map<std::string, std::pair<double, int>> byCourse;
    for (const Race* race : races) {
        const std::size_t each = std::max<std::size_t>(1, race->table.finishers.size() / kFitFinishers);
        auto& [sum, count] = byCourse[race->course];
        sum += ModelError(*race, p, each);
        ++count;
    }
    double total = 0.0;
    for (const auto& [course, sc] : byCourse) total += sc.first / sc.second;
    return byCourse.empty() ? 0.0 : total / static_cast<double>(byCourse.size());
}

// Nelder-Mead over the numbers marked free, from start with the given first steps.
Vec Minimize(const std::function<double(const Vec&)>& f, Vec start, const Vec& step, const std::array<bool, kFree>& free) {
    std::vector<std::size_t> dims;
    for (std::size_t i = 0; i < kFree; ++i)
        if (free[i]) dims.push_back(i);
    const std::size_t n = dims.size();
    if (n == 0) return start;
    std::vector<std::pair<double, Vec>> simplex;
    simplex.emplace_back(f(start), start);
    for (std::size_t d : dims) {
        Vec v = start;
        v[d] += step[d];
        simplex.emplace_back(f(v), v);
    }
    const auto blend = [](const Vec& a, const Vec& b, double t) {
        Vec v;
        for (std::size_t i = 0; i < kFree; ++i) v[i] = a[i] + t * (b[i] - a[i]);
        return v;
    };
    for (int iteration = 0; iteration < 60 * static_cast<int>(n); ++iteration) {
        std::sort(simplex.begin(), simplex.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (simplex.back().first - simplex.front().first < 1e-4) break;
        Vec centre{};
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t i = 0; i < kFree; ++i) centre[i] += simplex[j].second[i] / static_cast<double>(n);
        const Vec& worst = simplex.back().second;
        const Vec reflected = blend(centre, worst, -1.0);
        const double fr = f(reflected);
        if (fr < simplex.front().first) {
            const Vec expanded = blend(centre, worst, -2.0);
            const double fe = f(expanded);
            simplex.back() = fe < fr ? std::make_pair(fe, expanded) : std::make_pair(fr, reflected);
        } else if (fr < simplex[n - 1].first) {
            simplex.back() = {fr, reflected};
        } else {
            const Vec contracted = blend(centre, worst, 0.5);
            const double fc = f(contracted);
            if (fc < simplex.back().first) {
                simplex.back() = {fc, contracted};
            } else {
                for (std::size_t j = 1; j <= n; ++j) {
                    simplex[j].second = blend(simplex[0].second, simplex[j].second, 0.5);
                    simplex[j].first = f(simplex[j].second);
                }
            }
        }
    }
    std::sort(simplex.begin(), simplex.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return simplex.front().second;
}

// The parts of the model, each fitted on top of the one before.
struct ModelPart {
    const char* name;
    std::array<bool, kFree> free;
};
constexpr std::array<ModelPart, 4> kModelParts{{
    {"no fade, trail courses flat", {false, false, false, false, false, false, false}},
    {"+ fade by share and finish time", {true, true, true, false, false, false, false}},
    {"+ trail cost, linear", {true, true, true, false, true, true, false}},
    {"+ trail cost, steep descents", {true, true, true, false, true, true, true}},
}};
// no fade, and a trail cost that is the flat's: each part starts from none of itself
const Vec kStart{0.0, 0.0, 1.0, 20.0, 0.0, 0.0, 0.0};
const Vec kStep{0.05, 0.05, 1.0, 5.0, 0.02, 0.01, 0.0005};

Vec FitPart(const std::vector<const Race*>& train, const ModelPart& part) {
    return Minimize([&](const Vec& v) { return Objective(train, ToParams(v)); }, kStart, kStep, part.free);
}

void Fit(const std::vector<Race>& races) {
    std::vector<std::string> courses;
    for (const Race& r : races)
        if (std::find(courses.begin(), courses.end(), r.course) == courses.end()) courses.push_back(r.course);
    std::printf("Leave one course out: fitted on the others, measured on its races (median |error|, %%)\n\n");
    std::printf("| left out |");
    for (const ModelPart& part : kModelParts) std::printf(" %s |", part.name);
    std::printf("\n|---|");
    for (std::size_t i = 0; i < kModelParts.size(); ++i) std::printf("---|");
    std::printf("\n");
    for (const std::string& out : courses) {
        std::vector<const Race*> train, test;
        for (const Race& r : races) (r.course == out ? test : train).push_back(&r);
        std::printf("| %s |", out.c_str());
        for (const ModelPart& part : kModelParts) {
            const PacingParams p = ToParams(FitPart(train, part));
            std::printf(" %.2f |", Objective(test, p));
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    // by year: each course's last race (by its name's order: race-YEAR) kept aside, where
    // the course has more than one
    std::map<std::string, const Race*> last;
    std::map<std::string, int> count;
    for (const Race& r : races) {
        ++count[r.course];
        if (!last.count(r.course) || last[r.course]->name < r.name) last[r.course] = &r;
    }
    std::vector<const Race*> earlier, later;
    for (const Race& r : races) {
        (count[r.course] > 1 && last[r.course] == &r ? later : earlier).push_back(&r);
    }
    const PacingParams byYear = ToParams(FitPart(earlier, kModelParts.back()));
    std::printf("\nBy year: the whole model fitted on the earlier races, measured on each course's last\n\n");
    std::printf("| kept aside | model | even | fractions |\n|---|---|---|---|\n");
    for (const Race* r : later) {
        const Row row = Measure(*r, byYear);
        std::printf("| %s | %.2f %% | %.2f %% | %.2f %% |\n", r->name.c_str(), row.model, row.even, row.fractions);
    }
    std::vector<const Race*> all;
    for (const Race& r : races) all.push_back(&r);
    std::printf("\nFitted on every course:\n");
    for (const ModelPart& part : kModelParts) {
        const Vec v = FitPart(all, part);
        std::printf("  %-40s objective %.3f  --params %.4f,%.4f,%.3f,%.1f,%.5f,%.5f,%.6f\n", part.name,
                    Objective(all, ToParams(v)), v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    }
}

std::optional<PacingParams> ParseParams(const char* text) {
    Vec v{};
    std::size_t n = 0;
    std::string s(text);
    std::size_t at = 0;
    while (n < kFree) {
        const std::size_t comma = s.find(',', at);
        const std::string cell = s.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        char* end = nullptr;
        v[n++] = std::strtod(cell.c_str(), &end);
        if (end == cell.c_str() || !std::isfinite(v[n - 1])) return std::nullopt;
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    if (n != kFree) return std::nullopt;
    return ToParams(v);
}

}  // namespace
}  // namespace kelmira

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool fit = false;
    kelmira::PacingParams params = kelmira::kFittedPacing;
    QString folder = "../shared/results";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fit") {
            fit = true;
        } else if (arg == "--params" && i + 1 < argc) {
            const auto p = kelmira::ParseParams(argv[++i]);
            if (!p) {
                std::fprintf(stderr, "--params wants seven numbers: a,b,k,climb,hike,descent,steep\n");
                return 2;
            }
            params = *p;
        } else {
            folder = QString::fromLocal8Bit(argv[i]);
        }
    }
    if (!QDir(folder).exists()) {
        std::printf("pacing_error: no results folder at %s, nothing measured\n", folder.toLocal8Bit().constData());
        return 0;
    }
    const std::vector<kelmira::Race> races = kelmira::ReadRaces(folder);
    if (races.empty()) {
        std::printf("pacing_error: no races in %s (its README.md names none), nothing measured\n",
                    folder.toLocal8Bit().constData());
        return 0;
    }
    if (fit) kelmira::Fit(races);
    else kelmira::PrintTable(races, params);
    return 0;
}
