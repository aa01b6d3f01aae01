// The two calculation commands: goal from lap ("≫") and lap from goal ("≪").
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimeEdit>

#include "ui/form_design.h"
#include "ui/main_form.h"
#include "ui/message_box.h"
#include "ui/time_picker.h"

namespace kelmira {

void TForm1::showSplitLines(const PaceResult& result) {
    LapList->clear();
    for (const std::string& line : SplitLines(result)) {
        // Constructing the item with LapList as parent appends it and hands over ownership;
        // clear() above deletes the previous ones.
        auto* item = new QListWidgetItem(QString::fromStdString(line), LapList);
        item->setSizeHint(QSize(0, kSplitLineHeight));
    }
}

bool TForm1::calculate(Direction direction) {
    // Runs a still-pending exit check now, ahead of its zero-delay timer; a non-number is
    // reported, the box becomes "0" and nothing is calculated.
    if (!settleEdit1Exit()) return false;
    const std::string distanceText = Edit1->text().toStdString();
    auto answer = Calculate(direction, {distanceText, LapKm, PickerValue(dtpLap), PickerValue(dtpTime), PickerValue(dtLos)});
    if (const auto* refused = std::get_if<Refused>(&answer)) {
        const QString message = QString::fromStdString(refused->message);
        switch (refused->why) {
        case Refusal::NotANumber: ShowErrorReport(this, message); break;
        case Refusal::BadDistance:
            ShowMessage(this, message);
            Edit1->setFocus();
            break;
        case Refusal::OverDay:
        case Refusal::OverLimit: ShowMessage(this, message); break;  // the main window's calculation never goes past a day
        }
        // last and lastDistance stay as they were, so the pace band still copies the earlier
        // result.
        return false;
    }
    last = std::get<Calculation>(std::move(answer));
    // Set before calculated is emitted, because raceCalculated stores it as the race's distance.
    lastDistance = distanceText;
    return true;
}

void TForm1::Button1Click() {
    if (calculate(Direction::GoalFromLap)) showCalculation();
}

void TForm1::Button2Click() {
    if (calculate(Direction::LapFromGoal)) showCalculation();
}

// Needs last to be set; showRace also calls it, with a race's calculation it has stored itself.
void TForm1::showCalculation() {
    showSplitLines(last->result);
    if (last->direction == Direction::GoalFromLap) {
        SetPickerValue(dtpTime, last->goal);
        dtpLosLap->hide();
        lblLosLap->hide();
    } else {
        SetPickerValue(dtpLap, last->lap);
        // A LapFromGoal result must carry lossLap here; the other direction hides its picker
        // instead.
        SetPickerValue(dtpLosLap, *last->result.lossLap);
        dtpLosLap->show();
        lblLosLap->show();
    }
    emit calculated(*last);
}

}  // namespace kelmira
