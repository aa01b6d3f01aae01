// The prediction window as the main window opens it: an entry just after the race
// plan's in the context menu and its shortcut, usable from the start; and the goal
// it hands back, with the start loss added, which goes through "≪" as a click on it would.
#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <cstdint>

#include "core/words.h"
#include "ui/main_form.h"
#include "ui/message_box.h"
#include "ui/plan/plan_window.h"
#include "ui/predict/predict_texts.h"
#include "ui/predict/predict_window.h"
#include "ui/screen_fit.h"
#include "ui/texts.h"
#include "ui/time_picker.h"

namespace kelmira {

namespace {

// not one of the main window's other keys (Enter, Shift+Enter, Ctrl+C, Ctrl+R)
constexpr QKeyCombination kPredictKey = Qt::CTRL | Qt::Key_E;
constexpr int kGap = 8;

}  // namespace

void TForm1::setupPredictEntry() {
    Predict1 = PopupMenu1->addAction(QString::fromUtf8(predict_texts::kMenuEntry));
    Predict1->setObjectName("Predict1");
    Predict1->setShortcut(kPredictKey);
    addAction(Predict1);  // so that its shortcut works with the menu closed
    connect(Predict1, &QAction::triggered, this, &TForm1::Predict1Click);
}

void TForm1::Predict1Click() {
    if (!predict) {
        predict = new PredictWindow(this);
        connect(predict, &PredictWindow::goalPicked, this, &TForm1::usePrediction);
        connect(Edit1, &QLineEdit::textChanged, predict, &PredictWindow::setMainDistance);
        predict->setMainDistance(Edit1->text());
        // beside the main window: on its left where the screen has room, else on its right
        const QRect main = frameGeometry();
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
        const int width = predict->frameGeometry().width();
        const bool left = main.left() - kGap - width >= screen.left();
        predict->move(left ? QPoint(main.left() - kGap - width, main.top()) : main.topRight() + QPoint(kGap, 0));
    }
    FitOnScreen(predict);  // on the screen at any scaling, the screen perhaps smaller than last time
    predict->show();
    FitOnScreen(predict);  // and as its first layout made it
    predict->raise();
    predict->activateWindow();
}

void TForm1::usePrediction(const QString& distance, TDateTime running) {
    // The prediction is a running time; the goal box counts from the gun, the start
    // loss first. A goal of a day or more, which the goal box cannot hold, is planned
    // in the plan window instead (up to its own limit, which it says).
    const std::int64_t goalSeconds = ShownSeconds(running) + SecondsOfDay(PickerValue(dtLos));
    if (goalSeconds >= kDaySeconds) {
        planWindow()->planGoal(distance, goalSeconds);
        RacePlan1->setEnabled(true);
        RacePlan1Click();
        return;
    }
    showDistance(distance);
    SetPickerValue(dtpTime, TDateTime(goalSeconds / kSecondsPerDay));
    Button2->click();
}

}  // namespace kelmira
