// The prediction window: its inputs, the table they make, and the goal it hands over.
#include "ui/predict/predict_window.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "core/prediction_text.h"
#include "core/plain_text.h"
#include "core/text_to_float.h"
#include "core/words.h"
#include "ui/message_box.h"
#include "ui/predict/predict_texts.h"
#include "ui/controls.h"
#include "ui/texts.h"
#include "ui/half_width_typing.h"
#include "ui/time_picker.h"

namespace kelmira {

using controls::Caption;
using controls::Named;
using controls::Words;

namespace {

// The distance box's text as a number: full-width digits and stops (pasted, or from an
// input method) as ASCII.
std::optional<double> TypedKm(const QString& text) { return TextToFloat(HalfWidth(text.toStdString())); }

// Ids for the button group only: the choice itself is read from vdotPick and stored as a bool.
enum ModelId { kRiegelId = 0, kVdotId = 1 };

// An exact comparison of doubles: a distance even slightly off a standard one counts as a distance
// of its own.
bool IsStandard(double km) { return std::ranges::find(kStandardTargets, km) != std::end(kStandardTargets); }

}  // namespace

// The order matters. The layout and the event filters need the controls to exist, and the first
// refresh needs both the table and the loaded choices. The signals are already connected when
// showChoices fills the controls, which is why it raises the showing flag.
PredictWindow::PredictWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    controls::OpenWindow(this, "PredictWindow", predict_texts::kTitle);
    setupInputs();
    setupTable();
    setupLayout();
    choices = LoadPredictChoices();
    showChoices();
    refresh();
}

void PredictWindow::setupInputs() {
    using namespace predict_texts;
    recentPreset = Named(new QComboBox(this), "recentPreset", kDistance, kHintPreset);
    for (const texts::Preset& preset : texts::kPresets) recentPreset->addItem(Words(preset.shown));
    recentKm = Named(new QLineEdit(this), "recentKm", kDistance, kHintDistance);
    // The same length to which LoadPredictChoices cuts the stored text.
    recentKm->setMaxLength(40);
    HalfWidthTyping::Install(recentKm);
    // The time given here is only a start; showChoices sets the stored one.
    recentTime = Named(new TimePicker(QTime(0, 50), this), "recentTime", kTime, kHintTime);
    recentTime->setDisplayFormat(controls::kSpanFormat);
    exponent = Named(new QDoubleSpinBox(this), "exponent", kExponent, kHintExponent);
    exponent->setRange(kExponentMin, kExponentMax);
    exponent->setSingleStep(kExponentStep);
    exponent->setDecimals(2);
    HalfWidthTyping::Install(exponent);
    riegelPick = Named(new QRadioButton(Words(kRiegel), this), "riegelPick", kRiegel, kHintRiegel);
    vdotPick = Named(new QRadioButton(Words(kVdot), this), "vdotPick", kVdot, kHintVdot);
    model = new QButtonGroup(this);
    model->addButton(riegelPick, kRiegelId);
    model->addButton(vdotPick, kVdotId);
    vdotValue = Named(new QLabel(this), "vdotValue", kHintVdotValue, kHintVdotValue);

    // activated: the user's pick only, never a selection made by the program
    connect(recentPreset, &QComboBox::activated, this, &PredictWindow::presetPicked);
    connect(recentKm, &QLineEdit::textEdited, this, &PredictWindow::distanceEdited);
    connect(recentTime, &QTimeEdit::timeChanged, this, &PredictWindow::inputsChanged);
    connect(exponent, &QDoubleSpinBox::valueChanged, this, &PredictWindow::inputsChanged);
    // Switching the model toggles two buttons, one off and one on; acting only on the one switched
    // on saves and predicts once.
    connect(model, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) inputsChanged();
    });
}

void PredictWindow::setupTable() {
    using namespace predict_texts;
    // refresh reads one cell text for each column, so PredictionCells must give at least as many
    // texts as there are columns here.
    table = Named(new QTableWidget(0, 5, this), "predictTable", kTable, kHintTable);
    QStringList headings;
    for (const std::string& heading : PredictionHeadings()) headings << Words(heading);
    table->setHorizontalHeaderLabels(headings);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With whole rows and a single selection, the current row and the selection together name one
    // picked row.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    note = Named(new QLabel(this), "predictNote", kHintNote, kHintNote);
    note->setWordWrap(true);
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    useButton = Named(new QPushButton(Words(kUse), this), "useAsGoal", kUse, kHintUse);
    connect(table, &QTableWidget::itemSelectionChanged, this, &PredictWindow::selectionChanged);
    connect(useButton, &QPushButton::clicked, this, &PredictWindow::useAsGoal);
    // The filter goes on each control because key events reach the control with the focus first:
    // this way Ctrl+C copies the table from wherever the user is. The list uses the controls made
    // in setupInputs, so that must have run before.
    for (QWidget* input : std::initializer_list<QWidget*>{recentPreset, recentKm, recentTime, exponent, riegelPick,
                                                          vdotPick, table, useButton}) {
        input->installEventFilter(this);
    }
}

void PredictWindow::setupLayout() {
    using namespace predict_texts;
    auto* recent = new QGroupBox(Words(kRecent), this);
    recent->setObjectName("recentRace");
    auto* inputs = new QGridLayout(recent);
    inputs->addWidget(Caption(kDistance, recentPreset, recent), 0, 0);
    inputs->addWidget(recentPreset, 0, 1);
    inputs->addWidget(recentKm, 0, 2);
    inputs->addWidget(new QLabel(Words(kKm), recent), 0, 3);
    inputs->addWidget(Caption(kTime, recentTime, recent), 1, 0);
    inputs->addWidget(recentTime, 1, 1);
    inputs->addWidget(Caption(kExponent, exponent, recent), 1, 2);
    inputs->addWidget(exponent, 1, 3);
    // Column 4 is empty and takes up the spare width, which keeps the inputs together on the left.
    inputs->setColumnStretch(4, 1);

    auto* pick = new QHBoxLayout;
    pick->addWidget(vdotValue);
    pick->addStretch(1);
    pick->addWidget(new QLabel(Words(kModel), this));
    pick->addWidget(riegelPick);
    pick->addWidget(vdotPick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(useButton);

    auto* all = new QVBoxLayout(this);
    all->addWidget(recent);
    all->addLayout(pick);
    all->addWidget(table, 1);
    all->addWidget(note);
    all->addLayout(buttons);
    resize(480, 400);

    // the order a user fills the window in
    QWidget* chain[] = {recentPreset, recentKm, recentTime, exponent, riegelPick, vdotPick, table, useButton};
    for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void PredictWindow::showChoices() {
    // Setting the time or the exponent fires inputsChanged, which copies all the controls back
    // into choices. Without the flag, a change of the time would overwrite the loaded exponent
    // with the one the spin box still shows, and save it.
    showing = true;
    recentPreset->setCurrentIndex(choices.preset);
    recentKm->setText(choices.distance);
    // the box takes typing only for "(手入力)", as the main window's
    recentKm->setEnabled(choices.preset == 0);
    // Seconds since midnight become a clock time: 3000 gives 0:50:00. addSecs wraps at midnight,
    // so the value has to stay under a day.
    recentTime->setTime(QTime(0, 0).addSecs(choices.seconds));
    exponent->setValue(choices.exponent);
    (choices.vdot ? vdotPick : riegelPick)->setChecked(true);
    showing = false;
}

void PredictWindow::presetPicked(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(texts::kPresets))) return;
    choices.preset = index;
    recentKm->setEnabled(index == 0);
    // setText does not fire textEdited, so the new distance is taken explicitly. It is not checked
    // against the time here; if the two do not fit, refresh shows the refusal in the note.
    if (index > 0) {
        recentKm->setText(Words(texts::kPresets[index].distance));
        takeDistance(recentKm->text());
    } else {
        // Changing to typed input keeps the distance that stands, so the predictions stay the same
        // and only the preset needs saving.
        SavePredictChoices(choices);
        recentKm->setFocus();
    }
}

void PredictWindow::distanceEdited(const QString& text) {
    // as typed: only a distance that predicts stands; anything else waits for Enter or leaving the box
    const auto km = TypedKm(text);
    // CheckRecentRace returns a refusal or nothing, so an empty result means the race can be used.
    // A refused text is not reported here, since the user may be halfway through a number.
    if (km && !CheckRecentRace({*km, static_cast<double>(choices.seconds)})) takeDistance(text);
}

// Both the typed and the preset distances end here. The text is stored before refresh, which reads
// it from choices, and it is kept as text so that the box and the settings show what was typed.
void PredictWindow::takeDistance(const QString& text) {
    choices.distance = text;
    SavePredictChoices(choices);
    refresh();
}

// Settles the text in the distance box, on Enter or after the box was left: true when it stands,
// false when it was refused and the last good text put back.
bool PredictWindow::checkDistance() {
    // Cleared before anything else, so that two focus moves in quick succession, each with its own
    // timer, lead to one check and at most one message.
    distancePending = false;
    const QString text = recentKm->text();
    const auto km = TypedKm(text);
    QString fault;
    if (!km) {
        fault = Words(texts::kBadValue);
    } else if (const auto refused = CheckRecentRace({*km, static_cast<double>(choices.seconds)})) {
        fault = Words(refused->message);  // out of the range, or too fast or slow a pace for the time
    }
    if (fault.isEmpty()) {
        // Usually the text was already taken while it was typed; then there is nothing to save or
        // predict again.
        if (text != choices.distance) takeDistance(text);
        return true;
    }
    ShowMessage(this, fault);
    recentKm->setText(choices.distance);  // nothing changes: the distance that stands is back
    recentKm->setFocus();
    recentKm->selectAll();
    return false;
}

// Switching to another window or opening a popup does not count as leaving the box, so an
// unfinished distance can wait there without a message.
void PredictWindow::noteDistanceFocusOut(Qt::FocusReason reason) {
    // a move to another control only, checked once the focus change is over
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    distancePending = true;
    // The timer is tied to this window, so it does not fire once the window is destroyed. The flag
    // is asked again when it fires, because another check may have settled the text by then.
    QTimer::singleShot(0, this, [this] {
        if (distancePending) checkDistance();
    });
}

void PredictWindow::inputsChanged() {
    if (showing) return;
    const QTime t = recentTime->time();
    // Milliseconds to whole seconds: 0:50:00 is 3000000 ms and gives 3000. The distance is left
    // alone, since only takeDistance changes it, so a new time may turn a good race into a refused
    // one, which refresh then shows.
    choices.seconds = t.msecsSinceStartOfDay() / 1000;
    choices.exponent = exponent->value();
    choices.vdot = vdotPick->isChecked();
    SavePredictChoices(choices);
    refresh();
}

void PredictWindow::setMainDistance(const QString& text) {
    const auto km = TextToFloat(text.toStdString());
    // A distance already among the standard ones gets no second row; mainKm is then empty and
    // targets() returns the standard list alone.
    const bool own = km && *km > 0.0 && std::isfinite(*km) && !IsStandard(*km);
    mainKm = own ? km : std::nullopt;
    mainText = text.trimmed();
    refresh();
}

std::vector<double> PredictWindow::targets() const {
    std::vector<double> all(std::begin(kStandardTargets), std::end(kStandardTargets));
    // Inserting at the upper bound keeps the list ascending, provided kStandardTargets is sorted:
    // 15 goes behind 10 and before 20.
    if (mainKm) all.insert(std::ranges::upper_bound(all, *mainKm), *mainKm);
    return all;
}

// Predicts from choices and rebuilds the whole table, the VDOT label and the note. It may be
// called at any time after setup, also when nothing is selected or the last prediction was
// refused.
void PredictWindow::refresh() {
    // the row picked stays picked when the table is made again
    std::optional<double> pickedKm;
    if (const int row = table->currentRow(); shown && row >= 0 && table->selectionModel()->hasSelection() &&
                                             row < static_cast<int>(shown->rows.size())) {
        // The distance is remembered, not the row number, because a main window distance that is
        // added or removed shifts the rows below it. shown still describes the old table at this
        // point.
        pickedKm = shown->rows[static_cast<std::size_t>(row)].km;
    }
    const double km = TypedKm(choices.distance).value_or(0.0);
    const auto answer = Predict({km, static_cast<double>(choices.seconds)}, targets(), choices.exponent);
    // Dropped before the rows are replaced, or the selection could stay on a row number that now
    // holds another distance. If the picked distance is gone from the new table, nothing is
    // selected.
    table->clearSelection();
    if (const auto* refused = std::get_if<PredictionRefused>(&answer)) {
        // With shown empty, pickedTime and copyTable have nothing to give, so a refused race can
        // neither become a goal nor be copied.
        shown.reset();
        table->setRowCount(0);
        vdotValue->setText(Words(predict_texts::kVdotValue).arg(Words(words::kNoTime)));
        note->setText(Words(refused->message));
        selectionChanged();
        return;
    }
    // Set before the rows are filled, because selectRow below fires selectionChanged, which looks
    // the picked row up in shown.
    shown = std::get<PredictionTable>(answer);
    table->setRowCount(static_cast<int>(shown->rows.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        const std::vector<std::string> cells = PredictionCells(shown->rows[static_cast<std::size_t>(r)]);
        for (int c = 0; c < table->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(Words(cells[static_cast<std::size_t>(c)]));
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces.
            table->setItem(r, c, item);
        }
        // Compared exactly, so a target's distance has to come back from the prediction unchanged
        // for its row to stay picked.
        if (pickedKm && shown->rows[static_cast<std::size_t>(r)].km == *pickedKm) table->selectRow(r);
    }
    vdotValue->setText(Words(predict_texts::kVdotValue).arg(Words(VdotText(shown->vdot))));
    QString lines = Words(predict_texts::kEstimate) + '\n' + Words(predict_texts::kGoalWithLoss);
    if (std::ranges::any_of(shown->rows, PastMarathon)) lines += '\n' + Words(words::kPredictPastMarathon);
    note->setText(lines);
    // Called directly because no selection signal comes when nothing was selected before or after,
    // and the button must still match the new table.
    selectionChanged();
}

// The time of the selected row under the chosen model, or nothing. Both the state of the button
// and useAsGoal depend on it, so the button is enabled exactly when there is a goal to hand over.
std::optional<Predicted> PredictWindow::pickedTime() const {
    const int row = table->currentRow();
    // A table can keep a current row after its selection was cleared, so the row number alone does
    // not prove that something is picked.
    if (!shown || !table->selectionModel()->hasSelection() || row < 0 || row >= static_cast<int>(shown->rows.size())) {
        return std::nullopt;
    }
    const PredictionRow& picked = shown->rows[static_cast<std::size_t>(row)];
    // Each model has its own optional time in a row, so the same row may give a goal with one
    // model and none with the other.
    const std::optional<Predicted>& time = vdotPick->isChecked() ? picked.vdot : picked.riegel;
    // the main window's goal box holds a time under a day
    if (!time || !(time->seconds < kSecondsPerDay)) return std::nullopt;
    return time;
}

void PredictWindow::selectionChanged() { useButton->setEnabled(pickedTime().has_value()); }

void PredictWindow::useAsGoal() {
    const auto time = pickedTime();
    if (!time) return;
    // pickedTime has already checked shown and the row. Below, a standard distance is written
    // without trailing zeros: 10.0 becomes "10".
    const double km = shown->rows[static_cast<std::size_t>(table->currentRow())].km;
    // the main window's own distance goes back as its box held it
    const QString distance = mainKm && km == *mainKm ? mainText : QString::number(km, 'g', 10);
    // The goal travels as a fraction of a day: twelve hours would be 0.5.
    emit goalPicked(distance, TDateTime(time->seconds / kSecondsPerDay));  // whole seconds, under a day: checked above
}

void PredictWindow::copyTable() {
    // Copies all rows whatever is selected; without a prediction the clipboard keeps what it had.
    if (shown) QGuiApplication::clipboard()->setText(Words(PredictionTsv(*shown)));
}

// Sees the events of the controls before they do: true ends an event here, while the base class
// call lets the control handle it.
bool PredictWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The focus change is only noted, and the event still goes on to the box, which needs it for
    // its own cursor and selection.
    if (type == QEvent::FocusOut && watched == recentKm) {
        noteDistanceFocusOut(static_cast<QFocusEvent*>(event)->reason());
    }
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+C is the table's, except over text selected in the distance box
    if (key->matches(QKeySequence::Copy) && !(watched == recentKm && recentKm->hasSelectedText())) {
        // Qt asks with ShortcutOverride before it sends the key press. Accepting it claims Ctrl+C
        // for this window's controls, and the copy is made only on the key press that follows, so
        // it happens once.
        event->accept();
        if (type == QEvent::KeyPress) copyTable();
        return true;
    }
    if (type == QEvent::KeyPress && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        if (watched == recentKm) {
            // The result is not needed: checkDistance itself shows the message and returns the
            // focus to the box.
            checkDistance();
            return true;
        }
        // Covers the time and the exponent. If the typed text leaves the value as it was, no
        // change signal comes and nothing is predicted again.
        if (auto* box = qobject_cast<QAbstractSpinBox*>(watched)) {
            box->interpretText();  // take what is typed: its change signal updates the table
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kelmira
