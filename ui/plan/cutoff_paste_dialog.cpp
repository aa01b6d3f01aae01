#include "ui/plan/cutoff_paste_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/cutoff_lines.h"
#include "core/distance_text.h"
#include "core/race_plan_text.h"
#include "core/words.h"
#include "ui/message_box.h"
#include "ui/plan/paste_texts.h"
#include "ui/controls.h"

namespace kelmira {

namespace {

using controls::Named;
using controls::Words;

enum Col { kTake, kLine, kPlace, kCloses, kFrom, kStatus, kColumns };

QString PlaceShown(const Cutoff& c) { return QString::fromStdString(CutoffPlaceText(c)); }

QString ClosesShown(const Cutoff& c, TDateTime gun) { return QString::fromStdString(CutoffClosesText(c, gun)); }

QString StatusShown(const GuideLine& line) {
    const QString reason = QString::fromStdString(line.reason);
    switch (line.status) {
    case GuideStatus::Read: return Words(paste_texts::kRead);
    case GuideStatus::Check: return Words(paste_texts::kCheck).arg(reason);
    case GuideStatus::Unread: return Words(paste_texts::kUnread).arg(reason);
    case GuideStatus::None: return Words(paste_texts::kNone);
    }
    return {};
}

QTableWidgetItem* Cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

}  // namespace

CutoffPasteDialog::CutoffPasteDialog(const QString& text, TDateTime gun, double distance, QWidget* parent)
    : QDialog(parent), pasted(text.toStdString()), race{gun, distance, BareTimes::Auto} {
    setObjectName("CutoffPasteDialog");
    setWindowTitle(Words(paste_texts::kTitle));
    setAccessibleName(Words(paste_texts::kTitle));
    if (parent) setFont(parent->font());

    const QString gunText = QString::fromStdString(ClockText(gun));
    const bool known = distance > 0.0 && std::isfinite(distance);
    auto* raceLabel = Named(new QLabel(known ? Words(paste_texts::kRace).arg(gunText, QString::fromStdString(KmText(distance)))
                                             : Words(paste_texts::kRaceNoDistance).arg(gunText),
                                       this),
                            "pasteRace", paste_texts::kHintRace, paste_texts::kHintRace);
    raceLabel->setAccessibleName(raceLabel->text());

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
    bareRow->addStretch(1);

    rows = Named(new QTableWidget(0, kColumns, this), "pasteRows", paste_texts::kTable, paste_texts::kHintTable);
    rows->setHorizontalHeaderLabels({Words(paste_texts::kColTake), Words(paste_texts::kColLine), Words(paste_texts::kColPlace),
                                     Words(paste_texts::kColCloses), Words(paste_texts::kColFrom),
                                     Words(paste_texts::kColStatus)});
    rows->setSelectionBehavior(QAbstractItemView::SelectItems);
    rows->setSelectionMode(QAbstractItemView::SingleSelection);
    rows->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    rows->setTabKeyNavigation(false);  // Tab leaves the table for the buttons
    rows->verticalHeader()->setVisible(false);
    rows->horizontalHeader()->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* add = Named(buttons->addButton(Words(paste_texts::kAdd), QDialogButtonBox::AcceptRole), "pasteAdd",
                             paste_texts::kAdd, paste_texts::kHintAdd);
    Named(buttons->addButton(Words(paste_texts::kCancel), QDialogButtonBox::RejectRole), "pasteCancel",
          paste_texts::kCancel, paste_texts::kHintCancel);
    add->setDefault(true);

    auto* column = new QVBoxLayout(this);
    column->addWidget(raceLabel);
    column->addLayout(bareRow);
    column->addWidget(rows, 1);
    column->addWidget(buttons);
    resize(820, 420);

    connect(bare, &QButtonGroup::idClicked, this, &CutoffPasteDialog::bareChosen);
    connect(buttons, &QDialogButtonBox::accepted, this, &CutoffPasteDialog::addTicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    fill();
    rows->setFocus();
}

void CutoffPasteDialog::bareChosen(int id) {
    race.bare = static_cast<BareTimes>(id);
    fill();
}

// One table row a cut-off, and one for a line with none, the line's text on each.
void CutoffPasteDialog::fill() {
    const std::vector<GuideLine> lines = ReadCutoffGuide(pasted, race);
    rows->setRowCount(0);
    readings.clear();
    for (const GuideLine& line : lines) {
        const QString text = QString::fromStdString(line.text);
        const std::size_t count = std::max<std::size_t>(line.cutoffs.size(), 1);
        for (std::size_t k = 0; k < count; ++k) {
            const int r = rows->rowCount();
            rows->insertRow(r);
            const GuideCutoff* c = k < line.cutoffs.size() ? &line.cutoffs[k] : nullptr;
            const bool none = line.status == GuideStatus::None;
            auto* take = Cell({}, false);
            if (!none) {
                take->setFlags(take->flags() | Qt::ItemIsUserCheckable);
                take->setCheckState(c ? Qt::Checked : Qt::Unchecked);
            }
            take->setData(Qt::AccessibleTextRole, text);
            rows->setItem(r, kTake, take);
            rows->setItem(r, kLine, Cell(text, false));
            rows->setItem(r, kPlace, Cell(c ? PlaceShown(c->cutoff) : QString(), !none));
            rows->setItem(r, kCloses, Cell(c ? ClosesShown(c->cutoff, race.gun) : QString(), !none));
            const char* from = !c ? "" : c->from == CutoffFrom::Elapsed ? paste_texts::kFromElapsed : paste_texts::kFromClock;
            rows->setItem(r, kFrom, Cell(Words(from), false));
            rows->setItem(r, kStatus, Cell(StatusShown(line), false));
            for (int col = 0; col < kColumns; ++col) {
                QTableWidgetItem* item = rows->item(r, col);
                if (none) item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
                if (line.status == GuideStatus::Check) item->setBackground(QColor(255, 243, 191));  // a guess to look at
            }
            readings.push_back(c ? std::optional(c->cutoff) : std::nullopt);
        }
    }
    rows->resizeColumnsToContents();
    // the keyboard starts on the first row that can be ticked
    for (int r = 0; r < rows->rowCount(); ++r) {
        if (rows->item(r, kTake)->flags() & Qt::ItemIsUserCheckable) {
            rows->setCurrentCell(r, kTake);
            break;
        }
    }
}

void CutoffPasteDialog::addTicked() {
    std::vector<Cutoff> chosen;
    QStringList bad;
    for (int r = 0; r < rows->rowCount(); ++r) {
        if (rows->item(r, kTake)->checkState() != Qt::Checked) continue;
        const QString place = rows->item(r, kPlace)->text().trimmed();
        const QString closes = rows->item(r, kCloses)->text().trimmed();
        const std::optional<Cutoff>& first = readings[static_cast<std::size_t>(r)];
        // a row as read keeps its reading; a corrected one is read as a line "place time"
        if (first && place == PlaceShown(*first) && closes == ClosesShown(*first, race.gun)) {
            chosen.push_back(*first);
            continue;
        }
        const CutoffLines typed = ReadCutoffLines((place + ' ' + closes).toStdString());
        // before any calculation the race's length is unknown (zero)
        const bool known = race.distance > 0.0 && std::isfinite(race.distance);
        if (typed.cutoffs.size() == 1 &&
            CutoffRefusalSoFar(typed.cutoffs.front(), known ? std::optional(race.distance) : std::nullopt) ==
                CutoffFault::None) {
            chosen.push_back(typed.cutoffs.front());
        } else {
            bad << rows->item(r, kLine)->text() + " → " + place + ' ' + closes;
        }
    }
    if (!bad.isEmpty()) {
        ShowMessage(this, Words(paste_texts::kBadRows).arg(bad.join('\n')));
        return;
    }
    emit cutoffsChosen(chosen);
    accept();
}

}  // namespace kelmira
