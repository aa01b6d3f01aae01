// A small chart of the plan: distance along, time from the gun up. The plan is a
// line from the start to the finish, each cut-off a marker at its closing time,
// red where the plan misses it. A view of a plan that its window owns and keeps
// alive while the chart shows it.
#pragma once

#include <QWidget>

#include "core/race_plan.h"

namespace kelmira {

class PlanChart : public QWidget {
    Q_OBJECT

public:
    explicit PlanChart(QWidget* parent = nullptr);
    // Shows the plan, which must outlive the chart or be replaced first; none: nothing.
    void setPlan(const RacePlan* plan);
    QSize sizeHint() const override { return {280, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const RacePlan* plan_ = nullptr;
};

}  // namespace kelmira
