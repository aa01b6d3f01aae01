#include "ui/plan/plan_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

#include "core/race_plan_text.h"
#include "ui/plan/plan_texts.h"

namespace kelmira {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QString PlaceText(const PlanRow& row) {
    if (row.kind == RowKind::Half) return QString::fromUtf8(plan_texts::kHalf);
    if (row.kind == RowKind::Finish) return QString::fromUtf8(plan_texts::kFinish);
    // up to the metre, no trailing zeros: 5, 1.609, 21.0975 keeps four places for the half
    return QString::number(row.km, 'g', 8) + QString::fromUtf8(plan_texts::kKmUnit);
}

void PlanModel::setPlan(RacePlan plan) {
    beginResetModel();
    plan_ = std::move(plan);
    even_ = std::ranges::any_of(plan_.rows, [](const PlanRow& r) { return r.evenFromGun.has_value(); });
    endResetModel();
}

int PlanModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(plan_.rows.size());
}

int PlanModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return even_ ? ColumnCount : ColumnCount - 1;
}

QString PlanModel::text(int row, int column) const {
    const PlanRow& r = plan_.rows.at(static_cast<std::size_t>(row));
    switch (column) {
    case Place: return PlaceText(r);
    case FromGun: return Text(SpanText(r.fromGun));
    case Segment: return Text(SpanText(r.segment));
    case Pace: return Text(PaceText(r.pacePerKm));
    case TimeOfDay: return Text(TimeOfDayText(r.timeOfDay));
    case Closes:
        // the gun is the time of day less the time from the gun
        return r.closesFromGun ? Text(TimeOfDayText(r.timeOfDay - r.fromGun + *r.closesFromGun)) : QString();
    case Margin: return r.margin ? Text(MarginText(*r.margin)) : QString();
    case RequiredPace: return r.requiredPace ? Text(PaceText(*r.requiredPace)) : QString();
    case Status:
        if (!r.closesFromGun) return {};
        return QString::fromUtf8(r.late ? plan_texts::kLate : plan_texts::kInTime);
    case Even: return r.evenFromGun ? Text(SpanText(*r.evenFromGun)) : QString();
    default: return {};
    }
}

QVariant PlanModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const PlanRow& r = plan_.rows.at(static_cast<std::size_t>(index.row()));
    switch (role) {
    case Qt::DisplayRole: return text(index.row(), index.column());
    case Qt::AccessibleTextRole: {
        // the column's name with the value: a reader moving along the row hears what each one is
        const QString value = text(index.row(), index.column());
        if (value.isEmpty()) return {};
        return QString::fromUtf8(plan_texts::kColumns[index.column()]) + " " + value;
    }
    case Qt::TextAlignmentRole:
        return index.column() == Place || index.column() == Status ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (r.late) return QBrush(QColor(0xC0, 0, 0));
        return {};
    default: return {};
    }
}

QVariant PlanModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return QString::fromUtf8(plan_texts::kColumns[section]);
    return {};
}

}  // namespace kelmira
