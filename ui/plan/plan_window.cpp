// The plan window: its controls, the choices they show and the plan they make.
#include "ui/plan/plan_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cutoff.h"
#include "core/race_plan_text.h"
#include "ui/plan/course_reader.h"
#include "ui/plan/plan_chart.h"
#include "ui/plan/plan_model.h"
#include "ui/controls.h"
#include "ui/plan/plan_texts.h"
#include "ui/plan/watch_texts.h"
#include "ui/time_picker.h"

namespace kelmira {

namespace {

using controls::Named;
using controls::Caption;
using controls::Words;

constexpr SplitEvery kEveryOrder[] = {SplitEvery::Km1, SplitEvery::Km5, SplitEvery::Mile};


}  // namespace

PlanWindow::PlanWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    controls::OpenWindow(this, "PlanWindow", plan_texts::kTitle);
    setupControls();
    setupCourse();
    setupResults();
    setupCutoffs();
    setupOutput();
    setupLayout();
    showChoices();
    showCourseLine();
}

void PlanWindow::setRace(const Race& race) {
    courseReader->cancel();  // a course file still being read belongs to the race before
    readingShown->stop();
    choices = {race.settings, race.bandTimeOfDay, race.guide};
    course = race.course;
    pastResults = race.results;
    resultsStrategy->setEnabled(pastResults.has_value());
    resultsStrategy->setChecked(pastResults.has_value());
    fitted.reset();
    unfitKm.reset();
    courseProblem.clear();
    showChoices();
    showCourseLine();
}

void PlanWindow::addRaceMenu(const QList<QAction*>& entries) {
    auto* bar = new QMenuBar(this);
    bar->setObjectName("planMenuBar");
    QMenu* race = bar->addMenu(Words(plan_texts::kRaceMenu));
    race->setObjectName("raceMenu");
    race->addActions(entries);
    race->addSeparator();
    QAction* watch = race->addAction(Words(watch_texts::kMenuEntry), this, &PlanWindow::exportWatch);
    watch->setObjectName("exportWatch");
    layout()->setMenuBar(bar);
}

void PlanWindow::setupControls() {
    gunTime = Named(new TimePicker(QTime(9, 0), this), "gunTime", plan_texts::kGun, plan_texts::kHintGun);
    gunTime->setDisplayFormat(controls::kClockFormat);
    splitEvery = Named(new QComboBox(this), "splitEvery", plan_texts::kEvery, plan_texts::kHintEvery);
    splitEvery->addItems({Words(plan_texts::kEvery1Km), Words(plan_texts::kEvery5Km), Words(plan_texts::kEveryMile)});
    strategy = Named(new QDoubleSpinBox(this), "strategy", plan_texts::kStrategy, plan_texts::kHintStrategy);
    strategy->setRange(kStrategyMin, kStrategyMax);
    strategy->setSingleStep(kStrategyStep);
    strategy->setDecimals(1);
    strategy->setSuffix(Words(plan_texts::kStrategySuffix));
    strategyNote = Named(new QLabel(Words(plan_texts::kHintStrategy), this), "strategyNote",
                         plan_texts::kHintStrategy, nullptr);
    strategyNote->setWordWrap(true);
    bandNumber = Named(new QComboBox(this), "bandNumber", plan_texts::kBigNumber, plan_texts::kHintBigNumber);
    bandNumber->addItems({Words(plan_texts::kBigFromGun), Words(plan_texts::kBigTimeOfDay)});

    chart = Named(new PlanChart(this), "planChart", plan_texts::kChartName, plan_texts::kHintChart);
    model = new PlanModel(this);
    planTable = Named(new QTableView(this), "planTable", plan_texts::kTitle, plan_texts::kHintTable);
    planTable->setModel(model);
    planTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    planTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    planTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    planTable->verticalHeader()->hide();
    planTable->verticalHeader()->setDefaultSectionSize(planTable->fontMetrics().height() + 4);
    summary = Named(new QLabel(Words(plan_texts::kNoPlan), this), "planSummary", plan_texts::kHintSummary, nullptr);
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    for (QWidget* setting : {static_cast<QWidget*>(gunTime), static_cast<QWidget*>(splitEvery),
                             static_cast<QWidget*>(strategy), static_cast<QWidget*>(bandNumber)}) {
        setting->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    connect(gunTime, &QTimeEdit::timeChanged, this, &PlanWindow::settingsChanged);
    // activated: the user's pick only, never a selection made by the program
    connect(splitEvery, &QComboBox::activated, this, &PlanWindow::settingsChanged);
    connect(strategy, &QDoubleSpinBox::valueChanged, this, &PlanWindow::settingsChanged);
    connect(bandNumber, &QComboBox::activated, this, &PlanWindow::settingsChanged);
    // the strategy snaps to its step when the runner leaves it or presses Enter (eventFilter)
    strategy->installEventFilter(this);
}

void PlanWindow::setupOutput() {
    csvButton = Named(new QPushButton(Words(plan_texts::kSaveCsv), this), "saveCsv", plan_texts::kSaveCsv,
                      plan_texts::kHintSaveCsv);
    printButton = Named(new QPushButton(Words(plan_texts::kPrint), this), "printBand", plan_texts::kPrint,
                        plan_texts::kHintPrint);
    pdfButton = Named(new QPushButton(Words(plan_texts::kSavePdf), this), "savePdf", plan_texts::kSavePdf,
                      plan_texts::kHintSavePdf);
    connect(csvButton, &QPushButton::clicked, this, &PlanWindow::saveCsv);
    connect(printButton, &QPushButton::clicked, this, &PlanWindow::printBand);
    printButton->setShortcut(QKeySequence::Print);  // Ctrl+P, as in every program that prints
    connect(pdfButton, &QPushButton::clicked, this, &PlanWindow::savePdf);
    planTable->installEventFilter(this);
}

void PlanWindow::setupLayout() {
    auto* settings = new QGridLayout;
    settings->addWidget(Caption(plan_texts::kGun, gunTime, this), 0, 0);
    settings->addWidget(gunTime, 0, 1);
    settings->addWidget(Caption(plan_texts::kEvery, splitEvery, this), 0, 2);
    settings->addWidget(splitEvery, 0, 3);
    settings->addWidget(Caption(plan_texts::kStrategy, strategy, this), 1, 0);
    settings->addWidget(strategy, 1, 1);
    settings->addWidget(Caption(plan_texts::kBigNumber, bandNumber, this), 1, 2);
    settings->addWidget(bandNumber, 1, 3);
    settings->addWidget(strategyNote, 2, 0, 1, 4);
    auto* courseRow = new QHBoxLayout;
    courseRow->addWidget(courseButton);
    courseRow->addWidget(dropCourseButton);
    courseRow->addWidget(courseLine, 1);
    settings->addLayout(courseRow, 3, 0, 1, 5);
    auto* resultsRow = new QHBoxLayout;
    resultsRow->addWidget(resultsButton);
    resultsRow->addWidget(resultsStrategy);
    resultsRow->addWidget(resultsLine, 1);
    settings->addLayout(resultsRow, 4, 0, 1, 5);
    settings->setColumnStretch(4, 1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(cutoffGroup);
    middle->addWidget(chart, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {csvButton, printButton, pdfButton}) buttons->addWidget(button);

    auto* all = new QVBoxLayout(this);
    all->addLayout(settings);
    all->addLayout(middle);
    all->addWidget(planTable, 1);
    all->addWidget(summary);
    all->addLayout(buttons);
    resize(620, 640);

    // the order a user fills the window in
    QWidget* chain[] = {gunTime,     splitEvery,    strategy,  bandNumber,   courseButton, dropCourseButton,
                        resultsButton, resultsStrategy, cutoffList,   cutoffPlace, cutoffKm,
                        cutoffCloses, cutoffDay, cutoffName, addButton, editButton,  removeButton, pasteButton, planTable,
                        csvButton,   printButton,   pdfButton};
    for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void PlanWindow::showChoices() {
    // the controls are set from the choices: no change of the user's to save
    const QSignalBlocker blockGun(gunTime), blockEvery(splitEvery), blockStrategy(strategy), blockBand(bandNumber);
    const PlanSettings& s = choices.settings;
    SetPickerValue(gunTime, s.gun);
    for (int i = 0; i < static_cast<int>(std::size(kEveryOrder)); ++i) {
        if (kEveryOrder[i] == s.every) splitEvery->setCurrentIndex(i);
    }
    strategy->setValue(s.strategy);
    bandNumber->setCurrentIndex(choices.bandTimeOfDay ? 1 : 0);
    cutoffList->clear();
    for (const Cutoff& cutoff : s.cutoffs) cutoffList->addItem(QString::fromStdString(NamedCutoffText(cutoff)));
}

PlanChoices PlanWindow::shownChoices() const {
    PlanChoices shown = choices;
    shown.settings.gun = PickerValue(gunTime);
    shown.settings.every = kEveryOrder[std::max(0, splitEvery->currentIndex())];
    // on a step, as the plan takes it, whatever was typed
    shown.settings.strategy = FittedStrategy(strategy->value());
    shown.bandTimeOfDay = bandNumber->currentIndex() == 1;
    return shown;
}

void PlanWindow::settingsChanged() {
    choices = shownChoices();
    refresh();
    emit choicesChanged(choices);
}

void PlanWindow::snapStrategy() {
    const double planned = FittedStrategy(strategy->value());
    if (planned != strategy->value()) strategy->setValue(planned);
}

void PlanWindow::setCutoffs(std::vector<Cutoff> cutoffs) {
    choices.settings.cutoffs = std::move(cutoffs);
    showChoices();
    refresh();
    emit choicesChanged(choices);
}

void PlanWindow::setCalculation(const Calculation& done) {
    last = done;
    refresh();
}

void PlanWindow::refresh() {
    const CourseProfile* onCourse = fittedCourse();
    showCourseLine();
    if (!last) {
        for (QPushButton* button : {csvButton, printButton, pdfButton}) button->setEnabled(false);
        planSettings();  // the results line, before any plan
        return;
    }
    plan = MakeRacePlan(*last, planSettings(), onCourse);
    const bool planned = plan.refused.empty();
    for (QPushButton* button : {csvButton, printButton, pdfButton}) button->setEnabled(planned);
    if (!planned) {
        // said in the window, where the runner looks, rather than in a box at every change
        summary->setText(QString::fromStdString(plan.refused));
        chart->setPlan(&plan);
        model->setPlan(plan);
        return;
    }
    const PlanSummary& s = plan.summary;
    summary->setText(Words(plan_texts::kSummary)
                         .arg(QString::fromStdString(SpanText(s.net)), QString::fromStdString(PaceText(s.pacePerKm)),
                              QString::fromStdString(SpeedText(s.kmPerHour)), QString::fromStdString(SpanText(s.loss)),
                              QString::fromStdString(SpanText(s.finishFromGun)),
                              QString::fromStdString(TimeOfDayText(s.finishTimeOfDay))));
    if (!plan.refusedCutoffs.empty()) {
        // kept in the list for a longer race, but not in this plan: say so rather than drop them silently
        QStringList outside;
        for (const Cutoff& cutoff : plan.refusedCutoffs) outside << QString::fromStdString(CutoffText(cutoff));
        summary->setText(summary->text() + "\n" + Words(plan_texts::kLeftOut).arg(outside.join(", ")));
    }
    chart->setPlan(&plan, onCourse);
    model->setPlan(plan);
    planTable->resizeColumnsToContents();
    fitTable();
}

void PlanWindow::fitTable() {
    // every column in view: the table spans the window between the layout's margins, so
    // the window grows to the table's columns and those margins, up to the screen's width
    const QMargins margins = layout()->contentsMargins();
    const int wanted = planTable->horizontalHeader()->length() + planTable->verticalScrollBar()->sizeHint().width() +
                       2 * planTable->frameWidth() + margins.left() + margins.right();
    if (wanted <= width()) return;
    const int widest = screen() ? screen()->availableGeometry().width() : wanted;
    resize(std::max(width(), std::min(wanted, widest)), height());
}

}  // namespace kelmira
