/*
 * Carries the plan's choices between the settings store and PlanChoices, as text. Loading starts
 * from the defaults and replaces the gun, the split distance and the strategy only when the stored
 * text can be read, so a damaged entry costs just that one choice. Saving writes under the same
 * keys that loading reads, so the two functions have to change together.
 */
#include "ui/plan/plan_store.h"

#include <QTime>

#include "core/cutoff.h"
#include "ui/controls.h"
#include "ui/settings_file.h"

namespace kelmira {

namespace {


// Renaming a key leaves what was saved under the old one unread.
constexpr char kGunKey[] = "plan/gun";
constexpr char kEveryKey[] = "plan/every";
constexpr char kStrategyKey[] = "plan/strategy";
constexpr char kBandKey[] = "plan/bandNumber";
constexpr char kCutoffsKey[] = "plan/cutoffs";
constexpr char kCourseKey[] = "plan/course";
// more than any race has; a file with more is garbage, and the rest is ignored
constexpr std::size_t kMostCutoffs = 100;

// The name is stored rather than the enum's number, so reordering SplitEvery does not change what
// a saved file means.
struct EveryName {
    SplitEvery every;
    const char* name;
};
constexpr EveryName kEveryNames[] = {{SplitEvery::Km1, "1km"}, {SplitEvery::Km5, "5km"}, {SplitEvery::Mile, "mile"}};

}  // namespace

PlanChoices LoadPlanChoices() {
    const QSettings store = SettingsFile();
    PlanChoices choices;
    PlanSettings& s = choices.settings;

    const QTime gun = QTime::fromString(store.value(kGunKey).toString(), controls::kClockFormat);
    // The time becomes a fraction of a day: 9:00 is 32,400,000 ms, which gives 0.375.
    if (gun.isValid()) s.gun = TDateTime(gun.msecsSinceStartOfDay() / kMillisecondsPerDay);

    const QString every = store.value(kEveryKey).toString();
    for (const EveryName& e : kEveryNames) {
        if (every == QLatin1String(e.name)) s.every = e.every;
    }

    bool number = false;
    const double strategy = store.value(kStrategyKey).toString().toDouble(&number);
    if (number && StrategyFits(strategy)) s.strategy = strategy;

    // Anything but this exact word, a missing entry included, means time from the gun.
    choices.bandTimeOfDay = store.value(kBandKey).toString() == QLatin1String("timeOfDay");

    const std::string lines = store.value(kCutoffsKey).toString().toStdString();
    for (const Cutoff& cutoff : ReadCutoffList(lines)) {
        // A list of 130 keeps its first 100, in their order.
        if (s.cutoffs.size() == kMostCutoffs) break;
        s.cutoffs.push_back(cutoff);
    }
    choices.coursePath = store.value(kCourseKey).toString();
    return choices;
}

void SavePlanChoices(QSettings& store, const PlanChoices& choices) {
    const PlanSettings& s = choices.settings;
    store.setValue(kGunKey, QString::fromStdString(ClockText(s.gun)));
    for (const EveryName& e : kEveryNames) {
        if (e.every == s.every) store.setValue(kEveryKey, e.name);
    }
    store.setValue(kStrategyKey, QString::number(s.strategy));
    store.setValue(kBandKey, choices.bandTimeOfDay ? "timeOfDay" : "fromGun");
    QStringList lines;
    for (const Cutoff& cutoff : s.cutoffs) lines << QString::fromStdString(CutoffText(cutoff));
    store.setValue(kCutoffsKey, lines.join('\n'));
    store.setValue(kCourseKey, choices.coursePath);
}

}  // namespace kelmira
