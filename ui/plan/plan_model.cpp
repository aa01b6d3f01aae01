/*
 * Keeps a plan as a grid of ready-made texts and answers the view from it. setPlan refills the
 * headings, the cells, the late flags and the longest lengths together between the two reset
 * calls, so the view never sees lists of different plans. rowCount and columnCount take their
 * sizes from these lists, and data and headerData check against those counts before indexing.
 */
#include "ui/plan/plan_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

#include "core/race_plan_text.h"
#include "core/words.h"
#include "ui/plan/plan_texts.h"

namespace kelmira {

namespace {

QStringList Texts(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list << QString::fromStdString(text);
    return list;
}

}  // namespace

void PlanModel::setPlan(const RacePlan& plan) {
    beginResetModel();
    headings_ = Texts(PlanHeadings(plan));
    cells_.clear();
    late_.clear();
    longest_.clear();
    // Starts each column at its heading's length, so a plan without rows still has an entry for
    // each column. A heading of 4 characters over cells of 7 and 5 ends at 7.
    for (const QString& heading : headings_) longest_ << heading.size();
    for (const PlanRow& row : plan.rows) {
        cells_ << Texts(PlanCells(plan, row));
        late_ << row.late;
        const QStringList& cells = cells_.constLast();
        for (qsizetype c = 0; c < cells.size() && c < longest_.size(); ++c) longest_[c] = std::max(longest_[c], cells[c].size());
    }
    endResetModel();
}

// A valid parent is a cell, and cells in a flat table have no children, hence 0.
int PlanModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(cells_.size()); }

int PlanModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(headings_.size()); }

QVariant PlanModel::data(const QModelIndex& index, int role) const {
    // The column is checked against the headings, not the row's own cells, so PlanCells must give
    // at least as many texts as PlanHeadings.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const QString& text = cells_[index.row()][index.column()];
    switch (role) {
    case Qt::DisplayRole: return text;
    case Qt::AccessibleTextRole:
        // the column's name with the value: a reader moving along a row hears what each one is
        return text.isEmpty() ? QString() : headings_[index.column()] + " " + text;
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (late_[index.row()]) return QBrush(QColor(0xC0, 0, 0));
        return {};
    default: return {};
    }
}

QVariant PlanModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return headings_[section];
    // Finds the column by its heading's text, so the hint follows it wherever PlanHeadings puts
    // it.
    if ((role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) &&
        headings_[section] == QString::fromUtf8(words::kColRequired)) {
        return QString::fromUtf8(plan_texts::kHintRequired);
    }
    return {};
}

}  // namespace kelmira
