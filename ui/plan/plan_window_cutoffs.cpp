// The cut-off list of the plan window: typed in, edited, removed or pasted from a race guide.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cutoff_places.h"
#include "ui/half_width_typing.h"
#include "ui/screen_fit.h"
#include "ui/message_box.h"
#include "ui/plan/cutoff_paste_dialog.h"
#include "ui/controls.h"
#include "ui/plan/plan_texts.h"
#include "ui/time_picker.h"
#include "ui/plan/plan_window.h"

namespace kelmira {

namespace {

using controls::Named;
using controls::Words;

// The rows of the place box in the same order as its items: typedCutoff turns a row into a place
// through this array, and cutoffPicked turns a place back into a row. Reordering it means
// reordering the items in setupCutoffs, and placeChanged counts on Km being row 0.
constexpr CutoffPlace kPlaceOrder[] = {CutoffPlace::Km, CutoffPlace::Half, CutoffPlace::Finish};

// The race's distance as the messages name it, as the command line does.
QString RaceKm(const Calculation& race) { return QString::fromStdString(DistanceText(race.distance)); }

}  // namespace

void PlanWindow::setupCutoffs() {
    auto* group = cutoffGroup = new QGroupBox(Words(plan_texts::kCutoffs), this);
    group->setObjectName("cutoffs");
    group->setAccessibleName(Words(plan_texts::kCutoffs));
    cutoffList = Named(new QListWidget(group), "cutoffList", plan_texts::kCutoffs, plan_texts::kHintCutoffList);
    cutoffPlace = Named(new QComboBox(group), "cutoffPlace", plan_texts::kHintPlace, plan_texts::kHintPlace);
    cutoffPlace->addItems({Words(plan_texts::kPlaceKm), Words(plan_texts::kPlaceHalf), Words(plan_texts::kPlaceFinish)});
    cutoffKm = Named(new QDoubleSpinBox(group), "cutoffKm", plan_texts::kHintCutoffKm, plan_texts::kHintCutoffKm);
    cutoffKm->setRange(0.0, 100000.0);
    cutoffKm->setDecimals(3);
    cutoffKm->setValue(10.0);
    cutoffKm->setSuffix(Words(plan_texts::kKmUnit));
    HalfWidthTyping::Install(cutoffKm);
    cutoffCloses = Named(new TimePicker(QTime(12, 0), group), "cutoffCloses", plan_texts::kHintCloses, plan_texts::kHintCloses);
    cutoffCloses->setDisplayFormat(controls::kClockFormat);
    cutoffDay = Named(new QComboBox(group), "cutoffDay", plan_texts::kHintCutoffDay, plan_texts::kHintCutoffDay);
    // The row number is the cut-off's day itself: row 0 is the day of the gun and row 2 is day 2,
    // so typedCutoff stores the index as it is.
    cutoffDay->addItem(Words(plan_texts::kGunDay));
    for (int day = 1; day <= kCutoffLastDay; ++day) cutoffDay->addItem(QString::fromStdString(CutoffDayMark(day)).trimmed());
    cutoffName = Named(new QLineEdit(group), "cutoffName", plan_texts::kHintCutoffName, plan_texts::kHintCutoffName);
    cutoffName->setPlaceholderText(Words(plan_texts::kCutoffNamePlaceholder));
    addButton = Named(new QPushButton(Words(plan_texts::kAdd), group), "addCutoff", plan_texts::kAdd, plan_texts::kHintAdd);
    editButton = Named(new QPushButton(Words(plan_texts::kEdit), group), "editCutoff", plan_texts::kEdit, plan_texts::kHintEdit);
    removeButton = Named(new QPushButton(Words(plan_texts::kRemove), group), "removeCutoff", plan_texts::kRemove,
                         plan_texts::kHintRemove);
    pasteButton = Named(new QPushButton(Words(plan_texts::kPaste), group), "pasteCutoffs", plan_texts::kPaste,
                        plan_texts::kHintPaste);
    // Nothing is picked yet. From here on cutoffPicked switches Edit, and the selection handler
    // below switches Remove.
    editButton->setEnabled(false);
    removeButton->setEnabled(false);
    // several rows at once, as a file list takes them, and the Delete key removes them
    cutoffList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* deleteKey = new QAction(cutoffList);
    deleteKey->setShortcut(QKeySequence::Delete);
    // Delete removes rows only while the list itself has the focus; in the name box it still
    // deletes a character.
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    cutoffList->addAction(deleteKey);
    connect(deleteKey, &QAction::triggered, this, &PlanWindow::removeCutoff);

    auto* inputs = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cutoffPlace, cutoffKm, cutoffCloses, cutoffDay, cutoffName}) {
        inputs->addWidget(w);
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {addButton, editButton, removeButton, pasteButton}) buttons->addWidget(b);
    auto* column = new QVBoxLayout(group);
    column->addWidget(cutoffList, 1);
    column->addLayout(inputs);
    column->addLayout(buttons);

    // Edit follows the current row, of which there is at most one, while Remove follows the
    // selection, which may hold several rows or none. That is why two signals are listened to.
    connect(cutoffList, &QListWidget::currentRowChanged, this, &PlanWindow::cutoffPicked);
    connect(cutoffList, &QListWidget::itemSelectionChanged, this,
            [this] { removeButton->setEnabled(!cutoffList->selectedItems().isEmpty()); });
    connect(cutoffPlace, &QComboBox::activated, this, &PlanWindow::placeChanged);
    connect(addButton, &QPushButton::clicked, this, &PlanWindow::addCutoff);
    connect(editButton, &QPushButton::clicked, this, &PlanWindow::editCutoff);
    connect(removeButton, &QPushButton::clicked, this, &PlanWindow::removeCutoff);
    connect(pasteButton, &QPushButton::clicked, this, &PlanWindow::pasteCutoffs);
}

// Only row 0, a place given in km, takes a typed distance.
void PlanWindow::placeChanged(int index) { cutoffKm->setEnabled(index == 0); }

// The row indexes the settings' cut-offs directly, so the list must show them in the vector's
// order. With no current row the index is -1: Edit goes off and the inputs keep what they held.
void PlanWindow::cutoffPicked(int row) {
    const auto& cutoffs = choices.settings.cutoffs;
    const bool picked = row >= 0 && row < static_cast<int>(cutoffs.size());
    editButton->setEnabled(picked);
    if (!picked) return;
    // the inputs show the picked one, ready to be changed
    const Cutoff& c = cutoffs[static_cast<std::size_t>(row)];
    // The offset in the array is the row: a Half cut-off is found at offset 1 and picks row 1.
    cutoffPlace->setCurrentIndex(static_cast<int>(std::ranges::find(kPlaceOrder, c.place) - std::begin(kPlaceOrder)));
    placeChanged(cutoffPlace->currentIndex());  // a pick by the program emits nothing
    // For the other places the km box keeps its last distance, greyed out.
    if (c.place == CutoffPlace::Km) cutoffKm->setValue(c.km);
    SetPickerValue(cutoffCloses, c.closes);
    // A day outside the box's rows is shown as the nearest one.
    cutoffDay->setCurrentIndex(std::clamp(c.day, 0, kCutoffLastDay));
    cutoffName->setText(QString::fromStdString(c.name));
}

// Says why a cut-off is refused, so callers only have to stop on false. The Beyond message reads
// the last calculation, so that fault may come only when there is a race distance to be beyond.
bool PlanWindow::fits(const Cutoff& cutoff) {
    switch (CutoffRefusal(cutoff, raceDistance())) {
    case CutoffFault::None: return true;
    case CutoffFault::Beyond: ShowMessage(this, Words(plan_texts::kCutoffBeyond).arg(RaceKm(*last))); break;
    case CutoffFault::NearStart: ShowMessage(this, Words(plan_texts::kCutoffNearStart)); break;
    }
    return false;
}

std::optional<Cutoff> PlanWindow::typedCutoff() {
    // Text still being typed is taken in first, so that the values read below match what the boxes
    // show.
    cutoffKm->interpretText();
    cutoffCloses->interpretText();
    Cutoff c;
    // A box with no row chosen gives -1, which is read as row 0.
    c.place = kPlaceOrder[std::max(0, cutoffPlace->currentIndex())];
    // The km box still holds a number while disabled; for Half and Finish it is left out of the
    // cut-off.
    if (c.place == CutoffPlace::Km) c.km = cutoffKm->value();
    c.closes = PickerValue(cutoffCloses);
    c.day = std::max(0, cutoffDay->currentIndex());
    c.name = CutoffName(cutoffName->text().toStdString());
    if (!fits(c)) return std::nullopt;
    return c;
}

void PlanWindow::addCutoff() {
    const std::optional<Cutoff> typed = typedCutoff();
    if (!typed) return;
    // putCutoffs works on its own copy, so the settings keep the old list until setCutoffs is
    // given the new one.
    putCutoffs(choices.settings.cutoffs, {*typed});
}

void PlanWindow::editCutoff() {
    const int row = cutoffList->currentRow();
    // The row is checked again here, since it indexes the settings.
    if (row < 0 || row >= static_cast<int>(choices.settings.cutoffs.size())) return;
    const std::optional<Cutoff> typed = typedCutoff();
    if (!typed) return;
    // the edited one stays where it was; another at its place gives way to it
    std::vector<Cutoff> cutoffs;
    // The edited row's index in the new list, which shifts when an earlier row is dropped. With A,
    // B, C, D and C moved to A's place, A is left out, B goes to 0 and the edited one to 1, so at
    // is 1 and D follows.
    int at = 0;
    for (int k = 0; k < static_cast<int>(choices.settings.cutoffs.size()); ++k) {
        const Cutoff& c = choices.settings.cutoffs[static_cast<std::size_t>(k)];
        if (k == row) at = static_cast<int>(cutoffs.size());
        if (k == row) cutoffs.push_back(*typed);
        else if (!SamePlace(c, *typed, raceDistance())) cutoffs.push_back(c);
    }
    setCutoffs(std::move(cutoffs));
    // Comes after setCutoffs because at counts rows of the new list.
    cutoffList->setCurrentRow(at);
}

// One cut-off a place: an added one at a place the list holds replaces that one, and says so.
void PlanWindow::putCutoffs(std::vector<Cutoff> cutoffs, const std::vector<Cutoff>& added) {
    // Collects a line for each replacement, so that a paste replacing several cut-offs ends in one
    // message, shown once the new list is set.
    QStringList replaced;
    for (const CutoffReplaced& put : PutCutoffs(cutoffs, added, raceDistance())) {
        replaced << Words(plan_texts::kCutoffReplacedLine)
                        .arg(QString::fromStdString(CutoffText(put.replaced)), QString::fromStdString(CutoffText(put.by)));
    }
    setCutoffs(std::move(cutoffs));
    if (!replaced.isEmpty()) ShowMessage(this, Words(plan_texts::kCutoffReplaced).arg(replaced.join('\n')));
}

// Serves both the Remove button and the Delete key. Rows are marked first and the unmarked ones
// copied after, so the order of selection does not matter and no index shifts midway: with four
// rows and 3 and 1 selected, 0 and 2 stay.
void PlanWindow::removeCutoff() {
    std::vector<bool> gone(choices.settings.cutoffs.size(), false);
    bool any = false;
    for (const QModelIndex& index : cutoffList->selectionModel()->selectedIndexes()) {
        const auto row = static_cast<std::size_t>(index.row());
        if (row < gone.size()) any = gone[row] = true;
    }
    // The Delete key can fire with nothing selected; the list is then left alone.
    if (!any) return;
    std::vector<Cutoff> cutoffs;
    for (std::size_t k = 0; k < gone.size(); ++k) {
        if (!gone[k]) cutoffs.push_back(choices.settings.cutoffs[k]);
    }
    setCutoffs(std::move(cutoffs));
}

void PlanWindow::pasteCutoffs() {
    const QString pasted = QGuiApplication::clipboard()->text();
    if (pasted.trimmed().isEmpty()) {
        ShowMessage(this, Words(plan_texts::kNoCutoffLines));
        return;
    }
    // each line's reading is shown for confirmation before anything enters the list
    pastedGuide = pasted;
    // The dialog outlives this function: open() returns at once, the choice arrives later through
    // addPasted, and closing deletes the dialog.
    auto* dialog = new CutoffPasteDialog(pasted, choices.settings.gun, raceDistance(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &CutoffPasteDialog::cutoffsChosen, this, &PlanWindow::addPasted);
    dialog->open();
    // Qt centres it on the window, which may leave its side off a small or scaled screen
    FitOnScreen(dialog);
}

// Reached only when the dialog reports its choice, so a cancelled paste leaves the race's guide
// and cut-offs as they were. Pasted cut-offs replace those at the same place just as a typed one
// does.
void PlanWindow::addPasted(const std::vector<Cutoff>& pasted) {
    // the race keeps the guide its cut-offs came from
    choices.guide = pastedGuide.toStdString();
    putCutoffs(choices.settings.cutoffs, pasted);
}

// Empty until the window has a calculation; the checks, the same-place comparison and the paste
// dialog are all handed this optional, not a made-up distance.
std::optional<double> PlanWindow::raceDistance() const { return last ? std::optional(last->distance) : std::nullopt; }

}  // namespace kelmira
