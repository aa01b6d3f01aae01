#include "ui/plan/plan_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/race_plan_text.h"
#include "ui/controls.h"
#include "ui/plan/plan_texts.h"

namespace kelmira {

using controls::Words;

PlanChart::PlanChart(QWidget* parent) : QWidget(parent) {
    setMinimumSize(220, 160);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void PlanChart::setPlan(const RacePlan* plan, const CourseProfile* course) {
    plan_ = plan;
    course_ = plan && plan->course ? course : nullptr;
    update();
}

void PlanChart::paintProfile(QPainter& p, const QRectF& area) {
    if (!course_ || course_->elevation.size() < 2) return;
    const std::vector<double>& elevation = course_->elevation;  // every kSampleM, the last at the distance
    const double lowest = course_->lowest;
    // the lower part of the chart, so that the time line stays readable above it
    const double span = std::max(course_->highest - lowest, 10.0);
    const QRectF band(area.left(), area.top() + area.height() * 0.45, area.width(), area.height() * 0.55);
    const auto y = [&](double metres) { return band.bottom() - band.height() * (metres - lowest) / span; };
    // one point a pixel at most: a 100 km course has 10,000 samples
    const double samples = static_cast<double>(elevation.size() - 1);
    const int columns = std::max(2, static_cast<int>(band.width()));
    QPainterPath profile(QPointF(band.left(), band.bottom()));
    for (int c = 0; c <= columns; ++c) {
        const double part = static_cast<double>(c) / columns;
        const auto i = static_cast<std::size_t>(std::min(samples, std::round(part * samples)));
        profile.lineTo(band.left() + band.width() * part, y(elevation[i]));
    }
    profile.lineTo(band.bottomRight());
    profile.closeSubpath();
    QColor fill = palette().color(QPalette::Mid);
    fill.setAlpha(90);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(profile);
    p.setBrush(Qt::NoBrush);

    // its own axis at the right: the lowest and highest metres
    const QFontMetrics metrics(font());
    p.setPen(palette().color(QPalette::Text));
    p.drawLine(band.topRight(), band.bottomRight());
    for (const double metres : {lowest, lowest + span}) {
        const QString label = QString::number(std::lround(std::clamp(metres, -1e6, 1e6))) + " m";
        p.drawText(QRectF(band.right() + 2, y(metres) - metrics.height() / 2.0, 60, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, label);
    }
}

void PlanChart::paintEvent(QPaintEvent*) {
    if (!plan_ || plan_->rows.empty() || plan_->distance <= 0.0) return;
    const RacePlan& plan = *plan_;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const QString timeAxis = Words(plan_texts::kChartTimeAxis);
    const int left = std::max(metrics.horizontalAdvance(Words(plan_texts::kChartHours).arg(88)),
                              metrics.horizontalAdvance(timeAxis)) + 8;
    const int bottom = metrics.height() + 6;
    // room at the right for the elevation axis on a course
    const int right = !course_ ? 10 : metrics.horizontalAdvance("-0000 m") + 6;
    // the time axis' name above it: the hours count from the gun, they are no time of day
    const int above = metrics.height() + 4;
    const QRectF area(left, above, width() - left - right, height() - bottom - above);

    double top = plan.summary.finishFromGun.days();
    for (const PlanRow& row : plan.rows) {
        if (row.closesFromGun) top = std::max(top, row.closesFromGun->days());
    }
    top = std::max(top, 1.0 / 24 / 60) * 1.05;
    const auto point = [&](double km, double days) {
        return QPointF(area.left() + area.width() * km / plan.distance, area.bottom() - area.height() * days / top);
    };

    paintProfile(p, area);

    // axes, with the distance and the time at their ends and every hour marked: the grid
    // pale, its labels in the text's own colour
    const double hours = top * 24;
    const int hourStep = hours > 12 ? 3 : hours > 5 ? 2 : 1;
    for (int h = hourStep; h < hours; h += hourStep) {
        const QPointF at = point(0, h / 24.0);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(at, QPointF(area.right(), at.y()));
        p.setPen(palette().color(QPalette::Text));
        p.drawText(QRectF(0, at.y() - metrics.height() / 2.0, left - 4, metrics.height()), Qt::AlignRight | Qt::AlignVCenter,
                   Words(plan_texts::kChartHours).arg(h));
    }
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRectF(0, 0, width(), metrics.height() + 2), Qt::AlignLeft | Qt::AlignVCenter, timeAxis);
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    p.drawText(QRectF(area.left(), area.bottom() + 3, area.width(), metrics.height()), Qt::AlignRight,
               Words(plan_texts::kChartDistanceAxis) + " " + QString::fromStdString(KmText(plan.distance)) + " km");
    p.drawText(QRectF(area.left(), area.bottom() + 3, area.width(), metrics.height()), Qt::AlignLeft, "0");

    // the plan, from the start line crossed after the start loss
    QPainterPath line(point(0, plan.summary.loss.days()));
    for (const PlanRow& row : plan.rows) line.lineTo(point(row.km, row.fromGun.days()));
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.drawPath(line);

    for (const PlanRow& row : plan.rows) {
        if (!row.closesFromGun) continue;
        const QPointF at = point(row.km, row.closesFromGun->days());
        const QColor colour = row.late ? QColor(0xD0, 0, 0) : palette().color(QPalette::Text);
        p.setPen(QPen(colour, 2));
        p.setBrush(row.late ? QBrush(colour) : Qt::NoBrush);
        // a bar at the closing time: the plan passes below it in time
        p.drawLine(at + QPointF(-5, 0), at + QPointF(5, 0));
        p.drawEllipse(at, 3, 3);
    }
}

}  // namespace kelmira
