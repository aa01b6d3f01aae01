// The plan's rows as a table for the view, in the columns and the words of the
// copied and saved table (PlanHeadings, PlanCells). Every cell is text, so a
// screen reader reads each row as it is shown, "関門アウト" included. A view of a
// plan that its window owns: it keeps the texts, and reads the plan for nothing else.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QList>

#include "core/race_plan.h"

namespace kelmira {

class PlanModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the plan; called again whenever the plan changes.
    void setPlan(const RacePlan& plan);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The longest text of each column, heading included, in characters: while it stays the
    // same, the columns' widths fit still, and measuring every cell again (a 1,000 km plan
    // has 13,000) can be left out.
    const QList<qsizetype>& longest() const { return longest_; }

private:
    QList<qsizetype> longest_;
    QStringList headings_;
    QList<bool> late_;
    QList<QStringList> cells_;
};

}  // namespace kelmira
