// The race plan window as the main window opens it: an entry at the end of the
// context menu and its shortcut, usable once a calculation has succeeded.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "ui/main_form.h"
#include <QRadioButton>
#include <QTimeEdit>

#include "core/plan_race.h"
#include "ui/plan/plan_texts.h"
#include "ui/plan/plan_window.h"
#include "ui/race_session.h"
#include "ui/screen_fit.h"
#include "ui/time_picker.h"

namespace kelmira {

namespace {

// not one of the window's own keys (Enter, Shift+Enter, Ctrl+C, Tab)
constexpr QKeyCombination kPlanKey = Qt::CTRL | Qt::Key_R;

}  // namespace

void TForm1::setupPlanEntry() {
    PopupMenu1->addSeparator();
    RacePlan1 = PopupMenu1->addAction(QString::fromUtf8(plan_texts::kMenuEntry));
    RacePlan1->setObjectName("RacePlan1");
    RacePlan1->setShortcut(kPlanKey);
    RacePlan1->setEnabled(false);  // there is no plan before the first calculation
    addAction(RacePlan1);  // so that its shortcut works with the menu closed
    connect(RacePlan1, &QAction::triggered, this, &TForm1::RacePlan1Click);
    connect(this, &TForm1::calculated, this, &TForm1::planCalculated);
}

void TForm1::planCalculated() { RacePlan1->setEnabled(true); }

PlanWindow* TForm1::planWindow() {
    if (plan) return plan;
    plan = new PlanWindow(this);
    plan->setRace(session->race());
    plan->setRaceName(session->name());
    connect(this, &TForm1::calculated, plan, &PlanWindow::setCalculation);
    // what the runner changes there changes the race
    connect(plan, &PlanWindow::choicesChanged, this, [this](const PlanChoices& choices) {
        session->change([&choices](Race& race) {
            race.settings = choices.settings;
            race.bandTimeOfDay = choices.bandTimeOfDay;
            race.guide = choices.guide;
        });
    });
    connect(plan, &PlanWindow::courseChanged, this, [this](const std::optional<RaceCourse>& course) {
        session->change([&course](Race& race) { race.course = course; });
    });
    connect(plan, &PlanWindow::resultsChanged, this, [this](const std::optional<ResultsSummary>& results) {
        session->change([&results](Race& race) { race.results = results; });
    });
    connect(plan, &PlanWindow::raceDropped, this, &TForm1::openRaceFile);
    connect(plan, &PlanWindow::raceCalculated, this, &TForm1::planRaceCalculated);
    plan->addRaceMenu({NewRace1, OpenRace1, SaveRace1, SaveRaceAs1, RecentRaces1->menuAction()});
    if (last) plan->setCalculation(*last);
    // beside the main window, on its right
    plan->move(frameGeometry().topRight() + QPoint(8, 0));
    return plan;
}

void TForm1::planRaceCalculated(const Calculation& done, const QString& distance) {
    if (WithinDay(done)) {
        // a race within a day: the main window shows the same race, calculated as it calculates
        showDistance(distance);
        RadioButton1->setChecked(true);  // the plan's pace is per km
        LapKm = 1;
        SetPickerValue(dtpLap, done.lap);
        SetPickerValue(dtpTime, done.goal);
        SetPickerValue(dtLos, done.loss);
        edit1ExitPending = false;  // the box holds the plan's number
        if (done.direction == Direction::GoalFromLap) {
            Button1Click();
        } else {
            Button2Click();
        }
        return;
    }
    // past a day, which its boxes cannot hold: the main window keeps its own last
    // calculation, and the race is the plan's
    session->change([&](Race& race) {
        race.distance = distance.toStdString();
        race.direction = done.direction;
        race.lapKm = done.LapKm;
        race.lap = done.lap;
        race.goal = done.goal;
        race.loss = done.loss;
    });
}

void TForm1::RacePlan1Click() {
    planWindow();
    // on the screen at any scaling, however small: placed so before it shows, and again
    // once shown, where its first layout may have widened it
    const bool opening = !plan->isVisible();
    if (opening) FitOnScreen(plan);
    plan->show();
    if (opening) FitOnScreen(plan);
    plan->raise();
    plan->activateWindow();
}

}  // namespace kelmira
