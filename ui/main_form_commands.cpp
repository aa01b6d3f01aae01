// The two calculation commands: goal from lap ("≫") and lap from goal ("≪").
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimeEdit>

#include "ui/form_design.h"
#include "ui/main_form.h"
#include "ui/message_box.h"
#include "core/text_to_float.h"
#include "ui/texts.h"
#include "ui/time_picker.h"

namespace kelmira {

std::optional<double> TForm1::distanceOrReport() {
    const QString text = Edit1->text();
    const std::optional<double> distance = TextToFloat(text.toStdString());
    // the typed text is data inside the message, never part of a pattern
    if (!distance) {
        ShowErrorReport(this, QString::fromUtf8(texts::kNotANumberOpen) + text +
                                  QString::fromUtf8(texts::kNotANumberClose));
    }
    return distance;
}

void TForm1::showSplitLines(const std::vector<std::string>& lines) {
    LapList->clear();
    for (const std::string& line : lines) {
        auto* item = new QListWidgetItem(QString::fromStdString(line), LapList);
        item->setSizeHint(QSize(0, kSplitLineHeight));
    }
}

std::optional<TForm1::Calculation> TForm1::calculate(PaceResult (*direction)(const PaceInput&)) {
    if (!settleEdit1Exit()) return std::nullopt;
    const std::optional<double> distance = distanceOrReport();
    if (!distance) return std::nullopt;

    PaceResult result =
        direction({*distance, LapKm, PickerValue(dtpLap), PickerValue(dtpTime), PickerValue(dtLos)});
    switch (result.status) {
    case psBadDistance:
        ShowMessage(this, QString::fromUtf8(texts::kBadDistance));
        Edit1->setFocus();
        return std::nullopt;
    case psOverDay: ShowMessage(this, QString::fromUtf8(texts::kOverDay)); return std::nullopt;
    case psOk: break;
    }
    return Calculation{*distance, std::move(result)};
}

void TForm1::Button1Click() {
    const std::optional<Calculation> done = calculate(&GoalFromLap);
    if (!done) return;
    SetPickerValue(dtpTime, done->result.time);
    showSplitLines(done->result.lines);
    rememberPaceBand(done->distance, std::nullopt);
    dtpLosLap->hide();
    lblLosLap->hide();
}

void TForm1::Button2Click() {
    const std::optional<Calculation> done = calculate(&LapFromGoal);
    if (!done) return;
    SetPickerValue(dtpLap, done->result.time);
    showSplitLines(done->result.lines);
    SetPickerValue(dtpLosLap, *done->result.lossLap);
    rememberPaceBand(done->distance, done->result.lossLap);
    dtpLosLap->show();
    lblLosLap->show();
}

}  // namespace kelmira
