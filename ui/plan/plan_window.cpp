// The plan window: its controls, the choices they show and the plan they make.
#include "ui/plan/plan_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/aid_station.h"
#include "core/cutoff.h"
#include "core/race_plan_text.h"
#include "ui/plan/course_reader.h"
#include "ui/plan/plan_chart.h"
#include "ui/plan/plan_model.h"
#include "ui/controls.h"
#include "ui/duration_field.h"
#include "ui/plan/plan_texts.h"
#include "ui/plan/watch_texts.h"
#include "ui/half_width_typing.h"
#include "ui/screen_fit.h"
#include "ui/time_picker.h"

namespace kelmira {

namespace {

using controls::Named;
using controls::Caption;
using controls::Words;

// the longer races' choices after those of the others
constexpr SplitEvery kEveryOrder[] = {SplitEvery::Km1, SplitEvery::Km5, SplitEvery::Mile, SplitEvery::Km10,
                                      SplitEvery::CutoffsOnly};


// A cut-off as the list shows it: its closing time marked with its day from this gun, as
// the table marks it ("ゴール 翌03:00:00" for a 3:00 after a 9:00 gun, which CutoffText
// writes without the mark it was never typed with).
QString ListedCutoff(const Cutoff& cutoff, TDateTime gun) {
    // The gun goes in with the cut-off because the day mark depends on both, so a text made here
    // is out of date once the gun moves, and refresh writes it anew.
    const std::string listed = CutoffPlaceText(cutoff) + ' ' + CutoffClosesText(cutoff, gun);
    // A cut-off without a name ends at its closing time, with no trailing space.
    return QString::fromStdString(cutoff.name.empty() ? listed : listed + ' ' + cutoff.name);
}

}  // namespace

// The order of the steps matters, since the control pointers are null until their step has run.
// setupOutput puts an event filter on the table from setupControls, setupLayout places the
// controls of the steps before it, showChoices fills the cut-off list, and showCourseLine asks the
// course reader and its button. A new control has to be made before setupLayout.
PlanWindow::PlanWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    controls::OpenWindow(this, "PlanWindow", plan_texts::kTitle);
    setupRace();
    setupControls();
    setupCourse();
    setupResults();
    setupCutoffs();
    setupOutput();
    setupLayout();
    showChoices();
    showCourseLine();
}

// Takes over the race's choices, course and results and shows them, but makes no plan and emits no
// choicesChanged or courseChanged itself. Until setCalculation runs, the table and chart still
// hold the plan before.
void PlanWindow::setRace(const Race& race) {
    courseReader->cancel();  // a course file still being read belongs to the race before
    readingShown->stop();
    choices = {race.settings, race.bandTimeOfDay, race.guide};
    course = race.course;
    pastResults = race.results;
    // The results box can be used, and starts ticked, just when the race brings past results.
    resultsStrategy->setEnabled(pastResults.has_value());
    resultsStrategy->setChecked(pastResults.has_value());
    // fittedCourse compares distances alone. Without this reset, a new race of the same length,
    // say 42.195 km after 42.195 km, would be planned on the profile of the course before.
    fitted.reset();
    // The same holds for a refusal: a distance left here would make fittedCourse turn down the new
    // course at that distance without trying to fit it.
    unfitKm.reset();
    courseProblem.clear();
    showChoices();
    showCourseLine();
}

// Puts the given entries into a menu bar and adds the window's own watch export after a separator.
// The menu shows the actions without taking ownership of them, so they must be kept alive by their
// owner.
void PlanWindow::addRaceMenu(const QList<QAction*>& entries) {
    auto* bar = new QMenuBar(this);
    bar->setObjectName("planMenuBar");
    QMenu* race = bar->addMenu(Words(plan_texts::kRaceMenu));
    race->setObjectName("raceMenu");
    race->addActions(entries);
    race->addSeparator();
    QAction* watch = race->addAction(Words(watch_texts::kMenuEntry), this, &PlanWindow::exportWatch);
    watch->setObjectName("exportWatch");
    // Handing the bar to the layout reserves its height above the other controls. It needs the
    // layout that setupLayout made in the constructor.
    layout()->setMenuBar(bar);
    // F10 opens the menu bar, as on the desktops that have one
    auto* toMenu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // With the bar as the context object, the connection ends when the bar is destroyed, so the
    // lambda does not run with dangling pointers to it.
    connect(toMenu, &QShortcut::activated, bar, [bar, race] { bar->setActiveAction(race->menuAction()); });
}

void PlanWindow::setupControls() {
    gunTime = Named(new TimePicker(QTime(9, 0), this), "gunTime", plan_texts::kGun, plan_texts::kHintGun);
    gunTime->setDisplayFormat(controls::kClockFormat);
    dated = Named(new QCheckBox(Words(plan_texts::kDate), this), "planDated", plan_texts::kDate, plan_texts::kHintDate);
    raceDate = Named(new QDateEdit(QDate::currentDate(), this), "planDate", plan_texts::kDate, plan_texts::kHintDate);
    raceDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    raceDate->setDateRange(QDate(kFirstYear, 1, 1), QDate(kLastYear, 12, 31));
    // Matches the unticked box beside it; from here on settingsChanged and showChoices keep the
    // two in step.
    raceDate->setEnabled(false);
    // Unlike activated and clicked below, toggled and dateChanged also fire when the program sets
    // the value, which is why showChoices blocks both controls.
    connect(dated, &QCheckBox::toggled, this, &PlanWindow::settingsChanged);
    connect(raceDate, &QDateEdit::dateChanged, this, &PlanWindow::settingsChanged);
    splitEvery = Named(new QComboBox(this), "splitEvery", plan_texts::kEvery, plan_texts::kHintEvery);
    // The entries must stand in the order of kEveryOrder: shownChoices uses the picked index to
    // look up that array, and showChoices sets the index from it.
    splitEvery->addItems({Words(plan_texts::kEvery1Km), Words(plan_texts::kEvery5Km), Words(plan_texts::kEveryMile),
                          Words(plan_texts::kEvery10Km), Words(plan_texts::kEveryCutoffs)});
    strategy = Named(new QDoubleSpinBox(this), "strategy", plan_texts::kStrategy, plan_texts::kHintStrategy);
    strategy->setRange(kStrategyMin, kStrategyMax);
    strategy->setSingleStep(kStrategyStep);
    strategy->setDecimals(1);
    strategy->setSuffix(Words(plan_texts::kStrategySuffix));
    HalfWidthTyping::Install(strategy);
    typical = Named(new QCheckBox(Words(plan_texts::kTypical), this), "typical", plan_texts::kTypical,
                    plan_texts::kHintTypical);
    aidStations = Named(new QLineEdit(this), "aidStations", plan_texts::kAidStations, plan_texts::kHintAidStations);
    aidStations->setPlaceholderText(Words(plan_texts::kAidPlaceholder));
    strategyNote = Named(new QLabel(Words(plan_texts::kHintStrategy), this), "strategyNote",
                         plan_texts::kHintStrategy, nullptr);
    strategyNote->setWordWrap(true);
    bandNumber = Named(new QComboBox(this), "bandNumber", plan_texts::kBigNumber, plan_texts::kHintBigNumber);
    // The position carries the meaning: index 1 is read and written as bandTimeOfDay, index 0 as
    // its absence.
    bandNumber->addItems({Words(plan_texts::kBigFromGun), Words(plan_texts::kBigTimeOfDay)});

    chart = Named(new PlanChart(this), "planChart", plan_texts::kChartName, plan_texts::kHintChart);
    model = new PlanModel(this);
    planTable = Named(new QTableView(this), "planTable", plan_texts::kTitle, plan_texts::kHintTable);
    planTable->setModel(model);
    planTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    planTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    planTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons below it; the arrow keys walk its cells
    planTable->setTabKeyNavigation(false);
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
    // This fires at each change of value, also while a number is being typed, so the plan follows
    // half-typed values. shownChoices fits them to a step, and the box itself is left alone until
    // snapStrategy.
    connect(strategy, &QDoubleSpinBox::valueChanged, this, &PlanWindow::settingsChanged);
    // clicked: the user's toggle only
    connect(typical, &QCheckBox::clicked, this, &PlanWindow::settingsChanged);
    connect(bandNumber, &QComboBox::activated, this, &PlanWindow::settingsChanged);
    // the strategy snaps to its step when the runner leaves it or presses Enter (eventFilter)
    strategy->installEventFilter(this);
    // the aid stations are read when the runner leaves the box or presses Enter (eventFilter)
    aidStations->installEventFilter(this);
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

// Places controls that already exist. The grid cells are given by number, so the order of the
// calls does not decide the rows: the aid stations are added before the course and results rows
// but sit below them, in row 6 after 4 and 5.
void PlanWindow::setupLayout() {
    auto* race = new QHBoxLayout;
    for (QWidget* box : {static_cast<QWidget*>(distanceBox), static_cast<QWidget*>(goalBox),
                         static_cast<QWidget*>(paceBox), static_cast<QWidget*>(lossBox)}) {
        // The caption is the box's accessible name, so the two cannot differ. The UTF-8 bytes are
        // a temporary that lives to the end of this statement, so the pointer must not be kept
        // beyond the call.
        race->addWidget(Caption(box->accessibleName().toUtf8().constData(), box, this));
        race->addWidget(box);
    }
    race->addStretch(1);

    auto* settings = new QGridLayout;
    settings->addLayout(race, 0, 0, 1, 5);
    settings->addWidget(Caption(plan_texts::kGun, gunTime, this), 1, 0);
    settings->addWidget(gunTime, 1, 1);
    settings->addWidget(Caption(plan_texts::kEvery, splitEvery, this), 1, 2);
    settings->addWidget(splitEvery, 1, 3);
    auto* day = new QHBoxLayout;
    day->addWidget(dated);
    day->addWidget(raceDate);
    day->addStretch(1);
    settings->addLayout(day, 1, 4);
    settings->addWidget(Caption(plan_texts::kStrategy, strategy, this), 2, 0);
    auto* strategies = new QHBoxLayout;
    strategies->addWidget(strategy);
    strategies->addWidget(typical);
    settings->addLayout(strategies, 2, 1);
    settings->addWidget(Caption(plan_texts::kBigNumber, bandNumber, this), 2, 2);
    settings->addWidget(bandNumber, 2, 3);
    settings->addWidget(strategyNote, 3, 0, 1, 4);
    settings->addWidget(Caption(plan_texts::kAidStations, aidStations, this), 6, 0);
    settings->addWidget(aidStations, 6, 1, 1, 3);
    auto* courseRow = new QHBoxLayout;
    courseRow->addWidget(courseButton);
    courseRow->addWidget(dropCourseButton);
    courseRow->addWidget(courseLine, 1);
    settings->addLayout(courseRow, 4, 0, 1, 5);
    auto* resultsRow = new QHBoxLayout;
    resultsRow->addWidget(resultsButton);
    resultsRow->addWidget(resultsStrategy);
    resultsRow->addWidget(resultsLine, 1);
    settings->addLayout(resultsRow, 5, 0, 1, 5);
    // Column 4 takes the spare width, so the captions and boxes to its left stay together when the
    // window is widened.
    settings->setColumnStretch(4, 1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(cutoffGroup);
    middle->addWidget(chart, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {csvButton, printButton, pdfButton}) buttons->addWidget(button);

    auto* all = new QVBoxLayout(this);
    all->addLayout(settings);
    // the table, the plan itself, gets the larger share of what the settings leave
    all->addLayout(middle, 2);
    all->addWidget(planTable, 3);
    all->addWidget(summary);
    all->addLayout(buttons);
    resize(620, 760);

    // the order a user fills the window in
    QWidget* chain[] = {distanceBox, goalBox, paceBox, lossBox, gunTime, dated, raceDate, splitEvery,
                        strategy,    typical, bandNumber,   courseButton, dropCourseButton,
                        resultsButton, resultsStrategy, aidStations, cutoffList,   cutoffPlace, cutoffKm,
                        cutoffCloses, cutoffDay, cutoffName, addButton, editButton,  removeButton, pasteButton, planTable,
                        csvButton,   printButton,   pdfButton};
    // Each call puts the second control right after the first, so the pairs have to be linked from
    // the front. A new control belongs in the array at its place, or Tab reaches it out of turn.
    for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void PlanWindow::showChoices() {
    // the controls are set from the choices: no change of the user's to save
    const QSignalBlocker blockGun(gunTime), blockEvery(splitEvery), blockStrategy(strategy), blockBand(bandNumber),
        blockTypical(typical);
    const QSignalBlocker blockDated(dated), blockDate(raceDate);
    // This is a reference into choices, not a copy. Were the signals not blocked, ticking the date
    // box would run settingsChanged, which rebuilds choices from controls not yet set; the old gun
    // time would then overwrite the new one before it is shown.
    const PlanSettings& s = choices.settings;
    dated->setChecked(s.date.has_value());
    raceDate->setEnabled(s.date.has_value());
    // Without a date the box keeps the day it had, greyed out, and that day is offered again when
    // the date is ticked.
    if (s.date) raceDate->setDate(QDate(s.date->year, s.date->month, s.date->day));
    SetPickerValue(gunTime, s.gun);
    // The index is searched for rather than computed, because the list order is that of
    // kEveryOrder and not of the enum. A value not in the array would leave the selection as it
    // is.
    for (int i = 0; i < static_cast<int>(std::size(kEveryOrder)); ++i) {
        if (kEveryOrder[i] == s.every) splitEvery->setCurrentIndex(i);
    }
    strategy->setValue(s.strategy);
    typical->setChecked(s.typical);
    strategy->setEnabled(!s.typical);
    QStringList stations;
    for (const AidStation& station : s.aidStations) stations << QString::fromStdString(AidStationText(station));
    // The text is rebuilt from the stations that were read, so items that did not read disappear
    // from the box, and their list is emptied with them.
    aidStations->setText(stations.join(", "));
    unreadAid.clear();
    bandNumber->setCurrentIndex(choices.bandTimeOfDay ? 1 : 0);
    // The list is rebuilt in the order of the choices, so that row i is cut-off i; refresh relies
    // on this when it rewrites the rows.
    cutoffList->clear();
    for (const Cutoff& cutoff : s.cutoffs) cutoffList->addItem(ListedCutoff(cutoff, s.gun));
}

// Reads the controls into a copy of the current choices. The copy carries along what is not read
// here, such as the cut-offs, the aid stations and the guide, which a fresh object would lose.
PlanChoices PlanWindow::shownChoices() const {
    PlanChoices shown = choices;
    shown.settings.gun = PickerValue(gunTime);
    // A combo box without a selection has index -1; it counts as the first entry, Km1, instead of
    // reading before the array.
    shown.settings.every = kEveryOrder[std::max(0, splitEvery->currentIndex())];
    // on a step, as the plan takes it, whatever was typed
    shown.settings.strategy = FittedStrategy(strategy->value());
    shown.settings.typical = typical->isChecked();
    shown.bandTimeOfDay = bandNumber->currentIndex() == 1;
    shown.settings.date.reset();
    if (dated->isChecked()) {
        const QDate d = raceDate->date();
        shown.settings.date = RaceDate{d.year(), d.month(), d.day()};
    }
    return shown;
}

// The one way from a changed setting to the plan: controls to choices, choices to plan, then the
// signal. It is emitted last, so a listener finds the plan already made with the new choices.
void PlanWindow::settingsChanged() {
    raceDate->setEnabled(dated->isChecked());
    choices = shownChoices();
    strategy->setEnabled(!choices.settings.typical);
    refresh();
    emit choicesChanged(choices);
}

void PlanWindow::applyAidStations() {
    std::vector<AidStation> read;
    QStringList unread;
    const QRegularExpression separators(QStringLiteral("[,、\\s]+"));
    // Commas, Japanese commas and white space all separate items, and runs of them count as one:
    // "15, 33.3=3:00" gives "15" and "33.3=3:00". An item therefore cannot contain a space itself.
    for (const QString& item : aidStations->text().split(separators, Qt::SkipEmptyParts)) {
        if (const auto station = ReadAidStation(item.toStdString())) read.push_back(*station);
        else unread << item;
    }
    // Leaving the box without a change makes no new plan and no signal. Both lists are compared,
    // because a changed unreadable item leaves the stations equal but alters the note under the
    // plan.
    if (read == choices.settings.aidStations && unread == unreadAid) return;
    choices.settings.aidStations = std::move(read);
    unreadAid = unread;
    refresh();
    emit choicesChanged(choices);
}

void PlanWindow::snapStrategy() {
    const double planned = FittedStrategy(strategy->value());
    // Setting the box fires valueChanged and so runs settingsChanged once more. The plan already
    // used the fitted value, so this brings the shown number into line with it.
    if (planned != strategy->value()) strategy->setValue(planned);
}

// Replaces the whole list. showChoices comes before refresh so that the rows match the new
// cut-offs, and as it blocks the controls' signals, the change is announced here.
void PlanWindow::setCutoffs(std::vector<Cutoff> cutoffs) {
    choices.settings.cutoffs = std::move(cutoffs);
    showChoices();
    refresh();
    emit choicesChanged(choices);
}

void PlanWindow::setCalculation(const Calculation& done) {
    // Set first, since refresh makes no plan without it and fittedCourse fits the course to its
    // distance. The direction and distance text are stored before showRaceInputs for the same
    // reason: it shows the boxes from the last calculation.
    last = done;
    ownDirection = done.direction;
    lastDistanceText = QString::fromStdString(DistanceText(done.distance));
    showRaceInputs();
    refresh();
}

// Brings the whole window up to date with the choices, the course and the last calculation. It
// emits nothing itself, so the callers announce their own changes.
void PlanWindow::refresh() {
    // the marks follow the gun: a closing time before it is the next day
    for (int i = 0; i < cutoffList->count() && i < static_cast<int>(choices.settings.cutoffs.size()); ++i) {
        // The texts are changed in place instead of refilling the list, which keeps the row the
        // user has selected.
        cutoffList->item(i)->setText(ListedCutoff(choices.settings.cutoffs[static_cast<std::size_t>(i)], choices.settings.gun));
    }
    // Must come before showCourseLine, because fitting sets the profile or the problem that the
    // line shows. The result points into the fitted member, or is null when there is no course to
    // use.
    const CourseProfile* onCourse = fittedCourse();
    showCourseLine();
    if (!last) {
        for (QPushButton* button : {csvButton, printButton, pdfButton}) button->setEnabled(false);
        planSettings();  // the results line, before any plan
        return;
    }
    plan = MakeRacePlan(*last, planSettings(), onCourse);
    const bool planned = plan.refused.empty();
    // A refused plan has nothing to save or print, so the three buttons follow the plan's state at
    // each refresh.
    for (QPushButton* button : {csvButton, printButton, pdfButton}) button->setEnabled(planned);
    if (!planned) {
        // said in the window, where the runner looks, rather than in a box at every change
        summary->setText(QString::fromStdString(plan.refused));
        chart->setPlan(&plan);
        model->setPlan(plan);
        return;
    }
    const PlanSummary& s = plan.summary;
    // All six texts are filled in by one arg call, so a percent sign within one of them is not
    // taken for a placeholder. Their order is that of the places in kSummary.
    summary->setText(Words(plan_texts::kSummary)
                         .arg(QString::fromStdString(SpanText(s.net)), QString::fromStdString(PaceText(s.pacePerKm)),
                              QString::fromStdString(SpeedText(s.kmPerHour)), QString::fromStdString(SpanText(s.loss)),
                              QString::fromStdString(SpanText(s.finishFromGun)),
                              QString::fromStdString(PlanClockText(plan, s.finishTimeOfDay))));
    // a missed cut-off is red in the table; the summary says it too, where it is read first
    const auto late = std::ranges::count_if(plan.rows, &PlanRow::late);
    // The count covers all late rows, but the place and time named are those of the first one. Its
    // margin is negated to read as a positive span: -0.003125 days becomes 4 minutes 30 seconds. A
    // first late row without a margin adds no line.
    if (const auto first = std::ranges::find_if(plan.rows, &PlanRow::late); first != plan.rows.end() && first->margin) {
        summary->setText(summary->text() + "\n" +
                         Words(plan_texts::kMissed)
                             .arg(late)
                             .arg(QString::fromStdString(PlaceText(*first, plan.every)),
                                  QString::fromStdString(SpanText(TDateTime(-first->margin->days())))));
    }
    if (!plan.refusedCutoffs.empty()) {
        // kept in the list for a longer race, but not in this plan: say so rather than drop them silently
        QStringList outside;
        for (const Cutoff& cutoff : plan.refusedCutoffs) outside << QString::fromStdString(CutoffText(cutoff));
        summary->setText(summary->text() + "\n" + Words(plan_texts::kLeftOut).arg(outside.join(", ")));
    }
    if (!plan.refusedAidStations.empty()) {
        QStringList outside;
        for (const AidStation& station : plan.refusedAidStations) {
            outside << QString::fromStdString(AidStationText(station));
        }
        summary->setText(summary->text() + "\n" + Words(plan_texts::kAidLeftOut).arg(outside.join(", ")));
    }
    if (!unreadAid.isEmpty()) summary->setText(summary->text() + "\n" + Words(plan_texts::kAidUnread).arg(unreadAid.join(", ")));
    // The chart gets the address of the plan member, whose contents are replaced at each refresh,
    // so it has to be told again each time.
    chart->setPlan(&plan, onCourse);
    model->setPlan(plan);
    // measured again only when a column's longest text changed: most steps only change digits
    if (model->longest() != fittedLongest) {
        fittedLongest = model->longest();
        planTable->resizeColumnsToContents();
        // Comes after the columns are resized, since it measures their new total length.
        fitTable();
    }
}

void PlanWindow::fitTable() {
    // every column in view: the table spans the window between the layout's margins, so
    // the window grows to the table's columns and those margins, up to the screen's width
    const QMargins margins = layout()->contentsMargins();
    // Adds up the columns, the scroll bar (counted even while hidden), the frame on both sides and
    // the margins: 700 + 16 + 2 + 18 gives 736. A window 620 wide grows to 736, or to 700 on a
    // screen with 700 available.
    const int wanted = planTable->horizontalHeader()->length() + planTable->verticalScrollBar()->sizeHint().width() +
                       2 * planTable->frameWidth() + margins.left() + margins.right();
    // Wide enough already: the window is never made narrower here, so a width the user chose
    // stays.
    if (wanted <= width()) return;
    const int widest = screen() ? screen()->availableGeometry().width() : wanted;
    // The outer max keeps a window that is already wider than the screen from shrinking; the
    // height is left as it is.
    resize(std::max(width(), std::min(wanted, widest)), height());
    FitOnScreen(this);  // wider, it may stand out at the right
}

}  // namespace kelmira
