// The plan window's own race: its distance, goal, pace and start loss, which run past a
// day (core/plan_race.h). The main window's calculation fills them; typed here, the plan
// calculates its own, and the main window follows while the race fits within a day.
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/distance_text.h"
#include "core/plain_text.h"
#include "core/plan_race.h"
#include "core/words.h"
#include "ui/controls.h"
#include "ui/duration_field.h"
#include "ui/message_box.h"
#include "ui/plan/plan_texts.h"
#include "ui/plan/plan_window.h"

namespace kelmira {

namespace {

using controls::Named;
using controls::Words;

TDateTime Span(std::int64_t seconds) { return TDateTime(static_cast<double>(seconds) / kSecondsPerDay); }

// The pace a calculation shows per km, whole seconds: its lap, per 5 km laps a fifth of it.
std::int64_t PerKmSeconds(const Calculation& done) {
    const double lap = static_cast<double>(ShownSeconds(done.lap));
    // round to nearest, ties to even (a 5 km lap of 25:02.5 a km 5:00)
    return static_cast<std::int64_t>(RoundHalfEven(done.LapKm == 5 ? lap / 5.0 : lap));
}

}  // namespace

void PlanWindow::setupRace() {
    distanceBox = Named(new QLineEdit(this), "planDistance", plan_texts::kRaceDistance, plan_texts::kHintRaceDistance);
    goalBox = Named(new DurationField(DurationPair::HoursMinutes, kPlanMostSeconds, this), "planGoal",
                     plan_texts::kRaceGoal, plan_texts::kHintRaceGoal);
    paceBox = Named(new DurationField(DurationPair::MinutesSeconds, kPlanMaxPaceSeconds, this), "planPace",
                     plan_texts::kRacePace, plan_texts::kHintRacePace);
    lossBox = Named(new DurationField(DurationPair::HoursMinutes, kPlanMostSeconds, this), "planLoss",
                     plan_texts::kRaceLoss, plan_texts::kHintRaceLoss);
    goalBox->setLimitMessage(Words(plan_texts::kGoalRefused));
    paceBox->setLimitMessage(Words(plan_texts::kPaceRefused));
    lossBox->setLimitMessage(Words(plan_texts::kLossRefused));
    distanceBox->setMaxLength(32);
    for (QWidget* box : {static_cast<QWidget*>(distanceBox), static_cast<QWidget*>(goalBox),
                         static_cast<QWidget*>(paceBox), static_cast<QWidget*>(lossBox)}) {
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        box->setMinimumWidth(goalBox->fontMetrics().horizontalAdvance(QStringLiteral("000:00:00")) + 24);
    }
    connect(goalBox, &DurationField::valueEdited, this, [this] { planOwn(Direction::LapFromGoal); });
    connect(paceBox, &DurationField::valueEdited, this, [this] { planOwn(Direction::GoalFromLap); });
    connect(lossBox, &DurationField::valueEdited, this, [this] { planOwn(ownDirection); });
    connect(distanceBox, &QLineEdit::returnPressed, this, &PlanWindow::distanceEdited);
    distanceBox->installEventFilter(this);
}

bool PlanWindow::distanceLeft(QObject* watched, QEvent* event) {
    if (watched != distanceBox || event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // a message box taking the focus is not the runner leaving the box
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) distanceEdited();
    return false;
}

void PlanWindow::distanceEdited() {
    if (distanceBox->text() == shownDistance) return;
    planOwn(ownDirection);
}

void PlanWindow::planOwn(Direction direction) {
    // full-width digits from an input method read as ASCII, as everywhere outside the main window
    const std::string typed = PlainLine(distanceBox->text().trimmed().toStdString());
    const PaceRequest request{typed, 1, Span(paceBox->value()), Span(goalBox->value()), Span(lossBox->value())};
    auto answer = CalculatePlan(direction, request);
    if (const auto* refused = std::get_if<Refused>(&answer)) {
        // nothing changes: the boxes show the plan's race again
        const QString message = QString::fromStdString(refused->message);
        showRaceInputs();
        ShowMessage(this, message);
        return;
    }
    ownDirection = direction;
    last = std::get<Calculation>(std::move(answer));
    lastDistanceText = QString::fromStdString(typed);
    showRaceInputs();
    refresh();
    emit raceCalculated(*last, lastDistanceText);
}

void PlanWindow::planRace(const Race& race) {
    distanceBox->setText(QString::fromStdString(race.distance));
    goalBox->setValue(ShownSeconds(race.goal));
    const double lap = static_cast<double>(ShownSeconds(race.lap));
    paceBox->setValue(static_cast<std::int64_t>(RoundHalfEven(race.lapKm == 5 ? lap / 5.0 : lap)));
    lossBox->setValue(ShownSeconds(race.loss));
    if (race.direction == Direction::GoalFromLap && race.lapKm == 5) {
        // a 5 km lap as it was: the pace box holds a whole second a km only
        auto answer = CalculatePlan(race.direction, RequestOf(race));
        if (auto* done = std::get_if<Calculation>(&answer)) {
            ownDirection = race.direction;
            setCalculation(*done);
            return;
        }
    }
    planOwn(race.direction);
}

void PlanWindow::planGoal(const QString& distance, std::int64_t goalSeconds) {
    distanceBox->setText(distance);
    goalBox->setValue(goalSeconds);
    if (goalSeconds > kPlanMostSeconds) {
        // past what the box holds: said as the calculation says it, and nothing changes
        showRaceInputs();
        ShowMessage(this, Words(words::kPlanGoalTooLong));
        return;
    }
    planOwn(Direction::LapFromGoal);
}

void PlanWindow::showRaceInputs() {
    if (!last) return;
    distanceBox->setText(lastDistanceText);
    shownDistance = lastDistanceText;
    goalBox->setValue(ShownSeconds(last->goal));
    paceBox->setValue(PerKmSeconds(*last));
    lossBox->setValue(ShownSeconds(last->loss));
}

}  // namespace kelmira
