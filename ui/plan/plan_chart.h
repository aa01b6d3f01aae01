// A small chart of the plan: distance along, time from the gun up. The plan is a
// line from the start to the finish, each cut-off a marker at its closing time,
// red where the plan misses it. On a course, its elevation profile is a filled area
// under the line, on an axis of its own in metres at the right. A view of a plan and a
// course that its window owns and keeps alive while the chart shows them.
#pragma once

#include <QWidget>

#include "core/course.h"
#include "core/race_plan.h"

class QPainter;

namespace kelmira {

class PlanChart : public QWidget {
    Q_OBJECT

public:
    explicit PlanChart(QWidget* parent = nullptr);
    // Shows the plan, which must outlive the chart or be replaced first; none: nothing.
    // The course, when given, is the one the plan was made on, kept alive as the plan is.
    void setPlan(const RacePlan* plan, const CourseProfile* course = nullptr);
    QSize sizeHint() const override { return {280, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintProfile(QPainter& p, const QRectF& area);

    const RacePlan* plan_ = nullptr;
    const CourseProfile* course_ = nullptr;  // none without a course
};

}  // namespace kelmira
