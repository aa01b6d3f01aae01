// The pace band: the result copied as plain text, ready to print or paste.
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QTimeEdit>

#include "ui/main_form.h"
#include "core/pace_band.h"
#include "ui/time_picker.h"

namespace kelmira {

void TForm1::rememberPaceBand(double distance, std::optional<TDateTime> lossLap) {
    paceBandHeading.clear();
    const PaceBandFacts facts{distance, LapKm, PickerValue(dtpLap), PickerValue(dtpTime), PickerValue(dtLos), lossLap};
    for (const std::string& line : PaceBandHeading(facts)) paceBandHeading << QString::fromStdString(line);
}

void TForm1::copyPaceBand() {
    if (LapList->count() == 0) return;  // no result yet: leave the clipboard alone
    QStringList band = paceBandHeading;
    for (int i = 0; i < LapList->count(); ++i) band << LapList->item(i)->text();
    QGuiApplication::clipboard()->setText(band.join('\n') + '\n');
}

}  // namespace kelmira
