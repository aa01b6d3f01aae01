// The plan's rows as a table for the view: one row a passing point, every cell as
// text, so that a screen reader reads each row as it is shown, "関門アウト" included.
#pragma once

#include <QAbstractTableModel>

#include "core/race_plan.h"

namespace kelmira {

class PlanModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Place, FromGun, Segment, Pace, TimeOfDay, Closes, Margin, RequiredPace, Status, Even, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setPlan(RacePlan plan);
    const RacePlan& plan() const { return plan_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of one cell as the table shows it.
    QString text(int row, int column) const;

private:
    RacePlan plan_;
    bool even_ = false;  // the strategy is not even: the even plan's column shows
};

// A place on the course as the plan names it: "5 km", "21.0975 km", "中間点", "ゴール".
QString PlaceText(const PlanRow& row);

}  // namespace kelmira
