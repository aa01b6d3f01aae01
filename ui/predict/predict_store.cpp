/*
 * Writes the prediction inputs as text entries and reads them back with checks. Loading starts
 * from the defaults in PredictChoices and replaces a field only when its entry parses and lies in
 * range, so one bad entry does not spoil the others. Saving checks nothing, which leaves the rules
 * for usable values to the loading side.
 */
#include "ui/predict/predict_store.h"

#include <cmath>
#include <iterator>

#include "core/clock_time.h"
#include "core/plain_text.h"
#include "core/text_to_float.h"
#include "ui/settings_file.h"
#include "ui/texts.h"

namespace kelmira {

namespace {


// Loading and saving share these keys; renaming one makes the value already stored under the old
// name fall back to its default.
constexpr char kPresetKey[] = "predict/preset";
constexpr char kDistanceKey[] = "predict/distance";
constexpr char kSecondsKey[] = "predict/seconds";
constexpr char kExponentKey[] = "predict/exponent";
constexpr char kModelKey[] = "predict/model";

}  // namespace

PredictChoices LoadPredictChoices() {
    const QSettings store = SettingsFile();
    PredictChoices choices;
    bool number = false;
    // toInt gives 0 for text that is no number, and 0 is a valid preset, so the flag has to be
    // asked: "abc" leaves preset at 1.
    const int preset = store.value(kPresetKey).toString().toInt(&number);
    if (number && preset >= 0 && preset < static_cast<int>(std::size(texts::kPresets))) choices.preset = preset;
    // The preset must be settled first: above 0 it decides the distance by itself, and the stored
    // distance text is not looked at.
    if (choices.preset > 0) {
        choices.distance = QString::fromUtf8(texts::kPresets[choices.preset].distance);
    } else {
        // the box's text as typed, if it still reads as a number; short, as a typed distance is
        const QString typed = store.value(kDistanceKey).toString().left(40);
        if (TextToFloat(HalfWidth(typed.toStdString()))) choices.distance = typed;
    }
    const int seconds = store.value(kSecondsKey).toString().toInt(&number);
    if (number && seconds > 0 && seconds < kSecondsPerDay) choices.seconds = seconds;
    const double k = store.value(kExponentKey).toString().toDouble(&number);
    // on the window's step, as the spin box shows it
    if (number && ExponentFits(k)) choices.exponent = std::round(k / kExponentStep) * kExponentStep;
    // A missing entry or any other word means Riegel.
    choices.vdot = store.value(kModelKey).toString() == QLatin1String("vdot");
    return choices;
}

void SavePredictChoices(const PredictChoices& choices) {
    QSettings store = SettingsFile();
    store.setValue(kPresetKey, QString::number(choices.preset));
    store.setValue(kDistanceKey, choices.distance);
    store.setValue(kSecondsKey, QString::number(choices.seconds));
    // Two fixed decimals, as many as the window's spin box shows.
    store.setValue(kExponentKey, QString::number(choices.exponent, 'f', 2));
    store.setValue(kModelKey, choices.vdot ? "vdot" : "riegel");
}

}  // namespace kelmira
