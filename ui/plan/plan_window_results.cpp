// The past results of the plan window: read through the results dialog (a file or a
// paste, shown column by column before it is used), kept as their bands only, and the
// strategy 過去の結果 that plans from them, with one line saying what the plan rests on.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <utility>
#include <vector>

#include "core/results_places.h"
#include "ui/controls.h"
#include "ui/plan/plan_texts.h"
#include "ui/plan/plan_window.h"
#include "ui/plan/results_dialog.h"

namespace kelmira {

using controls::Named;
using controls::Words;

void PlanWindow::setupResults() {
    resultsButton = Named(new QPushButton(Words(plan_texts::kResultsLoad), this), "loadResults", plan_texts::kResultsLoad,
                          plan_texts::kHintResultsLoad);
    resultsStrategy = Named(new QCheckBox(Words(plan_texts::kResultsStrategy), this), "resultsStrategy",
                            plan_texts::kResultsStrategy, plan_texts::kHintResultsStrategy);
    resultsStrategy->setEnabled(false);
    resultsLine = Named(new QLabel(Words(plan_texts::kResultsNone), this), "resultsLine", plan_texts::kResultsLineName,
                        plan_texts::kHintResultsLine);
    resultsLine->setWordWrap(true);
    resultsLine->setTextFormat(Qt::PlainText);
    connect(resultsButton, &QPushButton::clicked, this, &PlanWindow::loadResults);
    // clicked: the runner's own toggle, never one of the program's
    connect(resultsStrategy, &QCheckBox::clicked, this, &PlanWindow::resultsToggled);
}

void PlanWindow::loadResults() {
    // a header may name a split by a cut-off's place: 「県庁前」 reads at that cut-off
    std::vector<NamedPlace> places;
    if (last) places = CutoffPlaces(choices.settings.cutoffs, last->distance);
    auto* dialog = new ResultsDialog(controls::DialogFolder(resultsFolder), std::move(places), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &ResultsDialog::resultsChosen, this, &PlanWindow::resultsChosen);
    dialog->open();
}

void PlanWindow::resultsChosen(const ResultsSummary& results) {
    pastResults = results;
    resultsStrategy->setEnabled(true);
    resultsStrategy->setChecked(true);
    refresh();
    emit resultsChanged(pastResults);
}

void PlanWindow::resultsToggled() {
    refresh();
    emit resultsChanged(resultsStrategy->isChecked() ? pastResults : std::nullopt);
}

PlanSettings PlanWindow::planSettings() {
    PlanSettings settings = choices.settings;
    if (!pastResults || !resultsStrategy->isChecked()) {
        resultsLine->setText(pastResults ? Words(plan_texts::kResultsStrategy) + ": " + Words(plan_texts::kResultsOff)
                                         : Words(plan_texts::kResultsNone));
        return settings;
    }
    if (!last) {
        resultsLine->setText(Words(plan_texts::kResultsNoGoal));
        return settings;
    }
    // the results' times are net: the finishers near the runner's own running time
    const double running = (last->result.finish - last->loss).days() * kSecondsPerDay;
    resultsLine->setText(QString::fromStdString(PlanFromResults(settings, *pastResults, running, last->distance)));
    return settings;
}

}  // namespace kelmira
