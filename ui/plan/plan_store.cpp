/*
 * Carries plan settings out of the "plan" group of a QSettings store, then clears that group.
 * ReadOldPlanSettings leaves the store untouched, so ForgetOldPlanSettings has to come after it; a
 * read after that finds no group and returns nothing.
 */
#include "ui/plan/plan_store.h"

#include <QSettings>
#include <QTime>

#include "core/cutoff.h"
#include "ui/controls.h"

namespace kelmira {

namespace {

constexpr char kGroup[] = "plan";
constexpr char kGunKey[] = "plan/gun";
constexpr char kEveryKey[] = "plan/every";
constexpr char kStrategyKey[] = "plan/strategy";
constexpr char kBandKey[] = "plan/bandNumber";
constexpr char kCutoffsKey[] = "plan/cutoffs";
constexpr char kCourseKey[] = "plan/course";
// more than any race has; a file with more is garbage, and the rest is ignored
constexpr std::size_t kMostCutoffs = 100;

struct EveryName {
    SplitEvery every;
    const char* name;
};
constexpr EveryName kEveryNames[] = {{SplitEvery::Km1, "1km"}, {SplitEvery::Km5, "5km"}, {SplitEvery::Mile, "mile"},
                                     {SplitEvery::Km10, "10km"}, {SplitEvery::CutoffsOnly, "cutoffs"}};

}  // namespace

std::optional<OldPlanSettings> ReadOldPlanSettings(const QSettings& store) {
    // Group and keys are looked up from the store's current group, so no beginGroup may be open
    // here.
    if (!store.childGroups().contains(kGroup)) return std::nullopt;
    OldPlanSettings old;
    PlanSettings& s = old.choices.settings;

    const QTime gun = QTime::fromString(store.value(kGunKey).toString(), controls::kClockFormat);
    // The time becomes a fraction of a day: 09:00 is 32,400,000 ms, or 0.375.
    if (gun.isValid()) s.gun = TDateTime(gun.msecsSinceStartOfDay() / kMillisecondsPerDay);

    const QString every = store.value(kEveryKey).toString();
    // An unknown name matches no entry and leaves the default.
    for (const EveryName& e : kEveryNames) {
        if (every == QLatin1String(e.name)) s.every = e.every;
    }

    bool number = false;
    // A failed conversion returns 0, which could pass for a real strategy; number tells the two
    // apart.
    const double strategy = store.value(kStrategyKey).toString().toDouble(&number);
    if (number && StrategyFits(strategy)) s.strategy = strategy;

    old.choices.bandTimeOfDay = store.value(kBandKey).toString() == QLatin1String("timeOfDay");

    const std::string lines = store.value(kCutoffsKey).toString().toStdString();
    for (const Cutoff& cutoff : ReadCutoffList(lines)) {
        if (s.cutoffs.size() == kMostCutoffs) break;
        s.cutoffs.push_back(cutoff);
    }
    old.coursePath = store.value(kCourseKey).toString();
    return old;
}

// Removing the group takes every key under it, also those not read above.
void ForgetOldPlanSettings(QSettings& store) { store.remove(kGroup); }

}  // namespace kelmira
