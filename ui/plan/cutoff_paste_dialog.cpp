#include "ui/plan/cutoff_paste_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/cutoff.h"
#include "core/distance_text.h"
#include "core/race_plan_text.h"
#include "core/words.h"
#include "ui/controls.h"
#include "ui/message_box.h"
#include "ui/plan/paste_texts.h"

namespace kelmira {

namespace {

using controls::Named;
using controls::Words;

// The reading first, the pasted line last: a long sentence never pushes the reading off screen.
enum Col { kTake, kPlace, kCloses, kFrom, kStatus, kLine, kColumns };

// The room of the status and the pasted line, in characters of a Japanese text: the line
// shows its distance and time beside a place's name, the status its reason's opening.
constexpr int kStatusChars = 16;
constexpr int kLineChars = 28;

// The start-day choices: none, the seven weekdays from Sunday, then the days of a month.
constexpr int kWeekdayItems = 7;
constexpr int kDateItems = 31;

QString PlaceShown(const Cutoff& c) { return QString::fromStdString(CutoffPlaceText(c)); }

QString ClosesShown(const Cutoff& c, TDateTime gun) { return QString::fromStdString(CutoffClosesText(c, gun)); }

// The reason is worked into the text only for Check and Unread; for the other two it is dropped.
QString StatusShown(GuideStatus status, const std::string& reason) {
    const QString why = QString::fromStdString(reason);
    switch (status) {
    case GuideStatus::Read: return Words(paste_texts::kRead);
    case GuideStatus::Check: return Words(paste_texts::kCheck).arg(why);
    case GuideStatus::Unread: return Words(paste_texts::kUnread).arg(why);
    case GuideStatus::None: return Words(paste_texts::kNone);
    }
    return {};
}

// The flags are set from nothing because a new QTableWidgetItem is editable and checkable by
// default. The rest of the dialog takes ItemIsUserCheckable as the sign that a row can be ticked,
// so a cell must not have it by accident.
QTableWidgetItem* Cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

// Items 1 to 7 become weekdays 0 to 6, and items 8 to 38 become dates 1 to 31, with -1 for no
// weekday. Item 3 gives weekday 2, and item 10 gives date 3. Item 0 means no day, and
// startDayChosen() handles it before calling this.
GuideDay DayOfItem(int index) {
    if (index <= kWeekdayItems) return {index - 1, 0, 0};
    return {-1, 0, index - kWeekdayItems};
}

// The inverse of DayOfItem(): date 3 gives item 10 and weekday 2 gives item 3. A date wins over a
// weekday, and a day with neither (weekday -1, date 0) comes out as item 0.
int ItemOfDay(const GuideDay& day) {
    if (day.date > 0) return kWeekdayItems + day.date;
    return day.weekday + 1;
}

// Why a typed place and time make no cut-off of this race, or nothing when they do.
std::optional<std::string> Unfit(const std::optional<Cutoff>& typed, std::optional<double> distance) {
    // This test comes first because CutoffRefusal() needs a cut-off to look at.
    if (!typed) return std::string(words::kGuideBadTime);
    switch (CutoffRefusal(*typed, distance)) {
    case CutoffFault::None: return std::nullopt;
    case CutoffFault::Beyond: return std::string(words::kGuideBeyond);
    case CutoffFault::NearStart: return std::string(words::kGuideNearStart);
    }
    return std::nullopt;
}

}  // namespace

CutoffPasteDialog::CutoffPasteDialog(const QString& text, TDateTime gun, std::optional<double> distance, QWidget* parent)
    : QDialog(parent), pasted(text.toStdString()), race{gun, distance, BareTimes::Auto, std::nullopt, std::nullopt} {
    controls::OpenWindow(this, "CutoffPasteDialog", paste_texts::kTitle);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(setupRaceLabel());
    layout->addLayout(setupChoices());
    layout->addWidget(setupTable(), 1);
    layout->addWidget(setupButtons());
    resize(820, 420);

    fill();
    rows->setFocus();
}

// What the text is read for: the gun, and the distance where known.
QLabel* CutoffPasteDialog::setupRaceLabel() {
    const QString gunText = QString::fromStdString(ClockText(race.gun));
    const QString said = race.distance ? Words(paste_texts::kRace).arg(gunText, QString::fromStdString(KmText(*race.distance)))
                                       : Words(paste_texts::kRaceNoDistance).arg(gunText);
    auto* raceLabel = Named(new QLabel(said, this), "pasteRace", paste_texts::kHintRace, paste_texts::kHintRace);
    raceLabel->setAccessibleName(raceLabel->text());
    return raceLabel;
}

// How bare times read, and the time column and start day where the guide needs them.
QHBoxLayout* CutoffPasteDialog::setupChoices() {
    auto* bareRow = new QHBoxLayout;
    bareRow->addWidget(new QLabel(Words(paste_texts::kBare), this));
    bare = new QButtonGroup(this);
    const struct { BareTimes value; const char* name; const char* text; const char* hint; } choices[] = {
        {BareTimes::Auto, "bareAuto", paste_texts::kBareAuto, paste_texts::kHintBareAuto},
        {BareTimes::Clock, "bareClock", paste_texts::kBareClock, paste_texts::kHintBareClock},
        {BareTimes::Elapsed, "bareElapsed", paste_texts::kBareElapsed, paste_texts::kHintBareElapsed},
    };
    for (const auto& c : choices) {
        auto* button = Named(new QRadioButton(Words(c.text), this), c.name, c.text, c.hint);
        bare->addButton(button, static_cast<int>(c.value));
        bareRow->addWidget(button);
    }
    bare->button(static_cast<int>(BareTimes::Auto))->setChecked(true);

    // shown only for a guide that needs them
    columnLabel = new QLabel(Words(paste_texts::kColumnChoice), this);
    column = Named(new QComboBox(this), "pasteColumn", paste_texts::kColumnChoice, paste_texts::kHintColumnChoice);
    columnLabel->setBuddy(column);
    startDayLabel = new QLabel(Words(paste_texts::kStartDay), this);
    startDay = Named(new QComboBox(this), "pasteStartDay", paste_texts::kStartDay, paste_texts::kHintStartDay);
    startDayLabel->setBuddy(startDay);
    startDay->addItem(Words(paste_texts::kStartDayNone));
    for (int d = 0; d < kWeekdayItems; ++d) startDay->addItem(Words(paste_texts::kWeekdayItem).arg(Words(words::kGuideWeekdays[d])));
    for (int d = 1; d <= kDateItems; ++d) startDay->addItem(Words(paste_texts::kDateItem).arg(d));
    bareRow->addSpacing(16);
    for (QWidget* w : std::initializer_list<QWidget*>{columnLabel, column, startDayLabel, startDay}) bareRow->addWidget(w);
    bareRow->addStretch(1);

    connect(bare, &QButtonGroup::idClicked, this, &CutoffPasteDialog::bareChosen);
    connect(column, &QComboBox::activated, this, &CutoffPasteDialog::columnChosen);
    connect(startDay, &QComboBox::activated, this, &CutoffPasteDialog::startDayChosen);
    return bareRow;
}

// One row a reading: the reading first, the pasted line last.
QTableWidget* CutoffPasteDialog::setupTable() {
    rows = Named(new QTableWidget(0, kColumns, this), "pasteRows", paste_texts::kTable, paste_texts::kHintTable);
    rows->setHorizontalHeaderLabels({Words(paste_texts::kColTake), Words(paste_texts::kColPlace), Words(paste_texts::kColCloses),
                                     Words(paste_texts::kColFrom), Words(paste_texts::kColStatus),
                                     Words(paste_texts::kColLine)});
    rows->setSelectionBehavior(QAbstractItemView::SelectItems);
    rows->setSelectionMode(QAbstractItemView::SingleSelection);
    rows->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    rows->setTabKeyNavigation(false);  // Tab leaves the table for the buttons
    rows->setTextElideMode(Qt::ElideRight);
    rows->setWordWrap(false);
    rows->verticalHeader()->setVisible(false);
    rows->horizontalHeader()->setStretchLastSection(true);
    rows->installEventFilter(this);
    connect(rows, &QTableWidget::itemChanged, this, &CutoffPasteDialog::cellChanged);
    return rows;
}

QDialogButtonBox* CutoffPasteDialog::setupButtons() {
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* add = Named(buttons->addButton(Words(paste_texts::kAdd), QDialogButtonBox::AcceptRole), "pasteAdd",
                             paste_texts::kAdd, paste_texts::kHintAdd);
    Named(buttons->addButton(Words(paste_texts::kCancel), QDialogButtonBox::RejectRole), "pasteCancel",
          paste_texts::kCancel, paste_texts::kHintCancel);
    add->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CutoffPasteDialog::addTicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

// The columns fitted to what they show, with room left for the pasted line: a long
// reason is cut (whole in its tooltip) before the line is, and the dialog widens to
// what the screen allows.
void CutoffPasteDialog::fitColumns() {
    for (int col = kTake; col < kLine; ++col) rows->resizeColumnToContents(col);
    const QFontMetrics metrics = rows->fontMetrics();
    const int mostStatus = metrics.horizontalAdvance(QString(kStatusChars, QChar(0x3042)));
    rows->setColumnWidth(kStatus, std::min(rows->columnWidth(kStatus), mostStatus));
    int before = 0;
    for (int col = kTake; col < kLine; ++col) before += rows->columnWidth(col);
    const int line = metrics.horizontalAdvance(QString(kLineChars, QChar(0x3042)));
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    const int frame = margins.left() + margins.right() + 2 * rows->frameWidth() + rows->verticalScrollBar()->sizeHint().width();
    const QScreen* shown = screen();
    const int most = shown ? shown->availableGeometry().width() : width();
    const int wanted = std::min(most, before + line + frame);
    if (width() < wanted) resize(wanted, height());
}

void CutoffPasteDialog::bareChosen(int id) {
    race.bare = static_cast<BareTimes>(id);
    fill();
}

void CutoffPasteDialog::columnChosen(int index) {
    // The index is a position in guide.timeColumns, because showChoices() adds the names in that
    // order.
    race.timeColumn = index;
    fill();
}

void CutoffPasteDialog::startDayChosen(int index) {
    // Item 0 clears the setting, so the text is read without a start day given by the user.
    race.startDay = index == 0 ? std::nullopt : std::optional(DayOfItem(index));
    fill();
}

// The column and start-day choices where the guide needs them, showing what it was read with.
void CutoffPasteDialog::showChoices(const Guide& guide) {
    const bool columns = !guide.timeColumns.empty();
    columnLabel->setVisible(columns);
    column->setVisible(columns);
    column->clear();
    for (const std::string& name : guide.timeColumns) column->addItem(QString::fromStdString(name));
    // Taken from the guide rather than from race, so the box also shows the column used when the
    // user has picked none.
    column->setCurrentIndex(guide.timeColumn);
    const bool days = guide.dayWords;
    startDayLabel->setVisible(days);
    startDay->setVisible(days);
    startDay->setCurrentIndex(guide.startDay ? ItemOfDay(*guide.startDay) : 0);
}

// One table row a cut-off, and one for a line with none, the line's text on each.
void CutoffPasteDialog::fill() {
    const Guide guide = ReadCutoffGuide(pasted, race);
    showChoices(guide);
    filling = true;
    rows->setRowCount(0);
    readings.clear();
    names.clear();
    std::vector<Cutoff> ticked;  // of two readings of one place, the first is ticked
    for (const GuideLine& line : guide.lines) {
        const std::size_t count = std::max<std::size_t>(line.cutoffs.size(), 1);
        for (std::size_t k = 0; k < count; ++k) {
            const int r = rows->rowCount();
            rows->insertRow(r);
            const GuideCutoff* c = k < line.cutoffs.size() ? &line.cutoffs[k] : nullptr;
            const bool none = line.status == GuideStatus::None;
            QString text = QString::fromStdString(line.text);
            if (c && !c->cutoff.name.empty()) text += QStringLiteral(" — ") + QString::fromStdString(c->cutoff.name);
            auto* take = Cell({}, false);
            if (!none) {
                const bool taken = c && std::ranges::none_of(ticked, [&](const Cutoff& t) {
                                       return SamePlace(t, c->cutoff, race.distance);
                                   });
                if (taken) ticked.push_back(c->cutoff);
                take->setFlags(take->flags() | Qt::ItemIsUserCheckable);
                take->setCheckState(taken ? Qt::Checked : Qt::Unchecked);
            }
            take->setData(Qt::AccessibleTextRole, text);
            rows->setItem(r, kTake, take);
            // a place read without its time stays, so that only the time is left to type
            const QString place = c ? PlaceShown(c->cutoff) : line.place ? PlaceShown(*line.place) : QString();
            rows->setItem(r, kPlace, Cell(place, !none));
            rows->setItem(r, kCloses, Cell(c ? ClosesShown(c->cutoff, race.gun) : QString(), !none));
            const char* from = !c ? "" : c->from == CutoffFrom::Elapsed ? paste_texts::kFromElapsed : paste_texts::kFromClock;
            rows->setItem(r, kFrom, Cell(Words(from), false));
            auto* status = Cell(StatusShown(line.status, line.reason), false);
            status->setToolTip(status->text());
            rows->setItem(r, kStatus, status);
            auto* pastedLine = Cell(text, false);
            pastedLine->setToolTip(text);
            rows->setItem(r, kLine, pastedLine);
            for (int col = 0; col < kColumns; ++col) {
                QTableWidgetItem* item = rows->item(r, col);
                if (none) item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
                if (line.status == GuideStatus::Check) item->setBackground(QColor(255, 243, 191));  // a guess to look at
            }
            readings.push_back(c ? std::optional(c->cutoff) : std::nullopt);
            names.push_back(c ? c->cutoff.name : std::string());
        }
    }
    fitColumns();
    filling = false;
    // the keyboard starts on the first row that can be ticked
    for (int r = 0; r < rows->rowCount(); ++r) {
        if (rows->item(r, kTake)->flags() & Qt::ItemIsUserCheckable) {
            rows->setCurrentCell(r, kTake);
            break;
        }
    }
}

// A corrected place or time is read again, in the cut-off's own one-line form.
void CutoffPasteDialog::cellChanged(QTableWidgetItem* item) {
    if (filling || (item->column() != kPlace && item->column() != kCloses)) return;
    const int r = item->row();
    const QString typed = rows->item(r, kPlace)->text().trimmed() + ' ' + rows->item(r, kCloses)->text().trimmed();
    std::optional<Cutoff> read = ReadCutoffText(typed.toStdString());
    const std::optional<std::string> unfit = Unfit(read, race.distance);
    if (read) read->name = names[static_cast<std::size_t>(r)];  // a corrected time is still that place
    filling = true;
    readings[static_cast<std::size_t>(r)] = unfit ? std::nullopt : read;
    rows->item(r, kStatus)->setText(unfit ? StatusShown(GuideStatus::Unread, *unfit) : Words(paste_texts::kCorrected));
    rows->item(r, kFrom)->setText(unfit ? QString() : Words(paste_texts::kFromClock));
    if (!unfit) rows->item(r, kTake)->setCheckState(Qt::Checked);  // a bad one stays as ticked, and 追加 names it
    for (int col = 0; col < kColumns; ++col) rows->item(r, col)->setBackground(QBrush());
    filling = false;
}

void CutoffPasteDialog::toggleRow(int row) {
    QTableWidgetItem* take = rows->item(row, kTake);
    // Rows without a tick box are left alone. Setting a check state on one would make a box appear
    // and let addTicked() count the row.
    if (!take || !(take->flags() & Qt::ItemIsUserCheckable)) return;
    take->setCheckState(take->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Space ticks or unticks the current row, from whichever of its cells the keyboard is on.
bool CutoffPasteDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rows && event->type() == QEvent::KeyPress) {  // an open editor gets its own keys
        const auto* key = static_cast<QKeyEvent*>(event);
        // currentRow() is -1 when no cell is current, and the key is then passed on. Space with a
        // modifier is passed on as well.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && rows->currentRow() >= 0) {
            toggleRow(rows->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// All or nothing: the ticked rows are all checked before anything is sent, so one message can list
// the problem rows together. After a message the dialog stays open with the table as it was.
void CutoffPasteDialog::addTicked() {
    std::vector<Cutoff> chosen;
    std::vector<int> chosenRows;
    QStringList bad, same;
    for (int r = 0; r < rows->rowCount(); ++r) {
        // A row without a tick box reads as Unchecked, so it is skipped here too.
        if (rows->item(r, kTake)->checkState() != Qt::Checked) continue;
        const QString place = rows->item(r, kPlace)->text().trimmed();
        const QString closes = rows->item(r, kCloses)->text().trimmed();
        const QString shown = rows->item(r, kLine)->text() + " → " + place + ' ' + closes;
        // The reading decides; the cell texts above serve only to name the row in a message.
        const std::optional<Cutoff>& reading = readings[static_cast<std::size_t>(r)];
        if (!reading) {
            bad << shown;
            continue;
        }
        // one cut-off a place: two ticked readings of one place are the runner's to settle
        for (std::size_t k = 0; k < chosen.size(); ++k) {
            // Equal readings are no conflict, and both go into the list. With one place ticked at
            // 10:00 and again at 10:30, the second row finds the first in chosen, and both lines
            // are named.
            if (SamePlace(chosen[k], *reading, race.distance) && !(chosen[k] == *reading)) {
                same << rows->item(chosenRows[k], kLine)->text() << shown;
            }
        }
        chosen.push_back(*reading);
        chosenRows.push_back(r);
    }
    // Unreadable rows are reported before conflicts, because correcting one may add a conflict or
    // remove one.
    if (!bad.isEmpty()) {
        ShowMessage(this, Words(paste_texts::kBadRows).arg(bad.join('\n')));
        return;
    }
    if (!same.isEmpty()) {
        ShowMessage(this, Words(paste_texts::kSamePlace).arg(same.join('\n')));
        return;
    }
    // Sent before accept(), so receivers connected directly have the list by the time the dialog
    // closes. With nothing ticked the list is empty and the dialog still accepts.
    emit cutoffsChosen(chosen);
    accept();
}

}  // namespace kelmira
