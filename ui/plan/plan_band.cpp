#include "ui/plan/plan_band.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/race_plan_text.h"
#include "core/words.h"
#include "ui/plan/plan_texts.h"

namespace kelmira {

// A cut-off between the split points is named by its distance on the band: the runner
// reads the km off the course markers, and its own line already says 関門. Its name, where
// it has one, follows: the name is what the marshals and the signs call the place.
std::string BandPlace(const PlanRow& row, SplitEvery every) {
    const std::string place = row.kind == RowKind::Cutoff ? KmText(row.km) + words::kPlanKm : PlainPlaceText(row, every);
    return row.cutoffName.empty() ? place : place + " " + row.cutoffName;
}

namespace {

using namespace band;

constexpr double kMargin = 12.0;      // page edge to the cut marks
constexpr double kMarkGap = 1.0;      // strip corner to its cut mark
constexpr double kMarkLength = 4.0;
constexpr double kStripGap = 12.0;    // between strips: room for both strips' marks
constexpr double kFootnote = 14.0;    // the size and the 100 % lines at the page's foot
constexpr double kMostLength = kPageHeight - 2 * kMargin - 2 * (kMarkGap + kMarkLength) - kFootnote;
constexpr char kBandFont[] = "IPAGothic";

// The climb and descent of a row's segment on one line: "↑85m ↓40m", "↓40m"; empty for none.
QString HillLine(const PlanRow& row) {
    const auto [up, down] = HillMarks(row);
    return (up + QLatin1Char(' ') + down).trimmed();
}

// A row: its place and big number, then the line of its hills and the line of its cut-off
// where it has them, each of those overlapping the one above by a millimetre.
double RowHeight(const PlanRow& row) {
    return kRowHeight + (HillLine(row).isEmpty() ? 0.0 : kHillLine - 1.0) + (row.closesFromGun ? kCutoffLine : 0.0);
}

double StripLength(const RacePlan& plan, std::size_t first, std::size_t end) {
    double length = kHead + kFoot;
    for (std::size_t i = first; i < end; ++i) length += RowHeight(plan.rows[i]);
    return std::ceil(length);
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

class BandPainter {
public:
    BandPainter(QPagedPaintDevice& device, const RacePlan& plan, bool timeOfDay)
        : device_(device), plan_(plan), timeOfDay_(timeOfDay), layout_(LayOutBand(plan)),
          dots_(device.logicalDpiX() / 25.4) {}

    void paint();

private:
    QPointF at(double x, double y) const { return {x * dots_, y * dots_}; }
    QRectF box(double x, double y, double w, double h) const { return {at(x, y), at(x + w, y + h)}; }
    // Draws text in a box at the size given, smaller where it would not fit, never under least.
    void write(const QRectF& where, const QString& text, double points, double least, Qt::Alignment align,
               bool bold = false);
    void strip(int index, double x, double y);
    void cutMarks(double x, double y);
    void footnote();
    QString big(TDateTime fromGun) const;

    QPagedPaintDevice& device_;
    const RacePlan& plan_;
    bool timeOfDay_;
    BandLayout layout_;
    double dots_;  // device dots per mm
    QPainter painter_;
};

void BandPainter::write(const QRectF& where, const QString& text, double points, double least, Qt::Alignment align,
                        bool bold) {
    QFont font(kBandFont);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    font.setPointSizeF(points);
    const double wide = QFontMetricsF(font, &device_).horizontalAdvance(text);
    if (wide > where.width()) font.setPointSizeF(std::max(least, points * where.width() / wide));
    painter_.setFont(font);
    painter_.drawText(where, align | Qt::TextDontClip, text);
}

QString BandPainter::big(TDateTime fromGun) const {
    // the big number short, its day as a mark (翌); the date is in the head and on the cut-off lines
    return timeOfDay_ ? Text(TimeOfDayText(plan_.gun + fromGun)) : Text(SpanText(fromGun));
}

void BandPainter::cutMarks(double x, double y) {
    const double w = layout_.stripWidth;
    const double h = layout_.stripLength;
    painter_.setPen(QPen(Qt::black, 0.15 * dots_));
    for (const double cx : {x, x + w}) {
        for (const double cy : {y, y + h}) {
            const double out = cx == x ? -1.0 : 1.0;  // away from the strip
            const double down = cy == y ? -1.0 : 1.0;
            // one mark along each edge, beyond the corner
            painter_.drawLine(at(cx + out * kMarkGap, cy), at(cx + out * (kMarkGap + kMarkLength), cy));
            painter_.drawLine(at(cx, cy + down * kMarkGap), at(cx, cy + down * (kMarkGap + kMarkLength)));
        }
    }
}

void BandPainter::strip(int index, double x, double y) {
    const double w = layout_.stripWidth;
    const double pad = 1.0;
    const auto first = layout_.firstRows[static_cast<std::size_t>(index)];
    const auto end = index + 1 < layout_.strips() ? layout_.firstRows[static_cast<std::size_t>(index) + 1]
                                                  : plan_.rows.size();
    painter_.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0.1 * dots_));
    painter_.drawRect(box(x, y, w, layout_.stripLength));
    painter_.setPen(Qt::black);

    // head: the race and which strip this is, then what the columns hold
    const PlanSummary& sum = plan_.summary;
    const QString race = QString::fromStdString(KmText(plan_.distance)) + "km " +
                         QString::fromUtf8(plan_texts::kBandGoal).arg(big(sum.finishFromGun));
    write(box(x + pad, y + 0.5, w - 2 * pad - 8, 5), race, kLabelPoints, 6, Qt::AlignLeft | Qt::AlignVCenter);
    write(box(x + w - pad - 8, y + 0.5, 8, 5), QString::fromUtf8(plan_texts::kBandStrip).arg(index + 1).arg(layout_.strips()),
          kLabelPoints, 6, Qt::AlignRight | Qt::AlignVCenter);
    const double bigLeft = x + kPlaceWidth;
    if (plan_.date) {
        // the gun's day under the race, left of what the columns hold
        write(box(x + pad, y + 6, kPlaceWidth + 6, 5.5), QString::fromStdString(DayText(*plan_.date)), kLabelPoints, 6,
              Qt::AlignLeft | Qt::AlignVCenter);
    }
    write(box(bigLeft, y + 6, kBigWidth - pad, 5.5),
          QString::fromUtf8(timeOfDay_ ? plan_texts::kBandTimeOfDay : plan_texts::kBandFromGun), kLabelPoints, 6,
          Qt::AlignRight | Qt::AlignVCenter);
    if (layout_.evenColumn) {
        write(box(bigLeft + kBigWidth, y + 6, kEvenWidth - pad, 5.5), QString::fromUtf8(words::kColEven),
              kLabelPoints, 6, Qt::AlignRight | Qt::AlignVCenter);
    }

    double top = y + kHead;
    for (std::size_t i = first; i < end; ++i) {
        const PlanRow& row = plan_.rows[i];
        const double h = RowHeight(row);
        painter_.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.1 * dots_));
        painter_.drawLine(at(x, top), at(x + w, top));
        if (row.late) {
            // a late cut-off stands out in black and white too: a heavy frame
            painter_.setPen(QPen(Qt::black, 0.6 * dots_));
            painter_.drawRect(box(x + 0.4, top + 0.4, w - 0.8, h - 0.8));
        }
        painter_.setPen(Qt::black);
        write(box(x + pad, top, kPlaceWidth - pad, kRowHeight), QString::fromStdString(BandPlace(row, plan_.every)), kLabelPoints, 6,
              Qt::AlignLeft | Qt::AlignVCenter, row.kind != RowKind::Split);
        write(box(bigLeft, top, kBigWidth - pad, kRowHeight), big(row.fromGun), kBigPoints, kSmallPoints,
              Qt::AlignRight | Qt::AlignVCenter, true);
        if (layout_.evenColumn && row.evenFromGun) {
            write(box(bigLeft + kBigWidth, top, kEvenWidth - pad, kRowHeight), big(*row.evenFromGun), kSmallPoints,
                  kSmallPoints, Qt::AlignRight | Qt::AlignVCenter);
        }
        double below = top + kRowHeight - 1.0;
        if (const QString hills = HillLine(row); !hills.isEmpty()) {
            // under the place, so the runner sees why a split is slower
            write(box(x + pad, below, w - 2 * pad, kHillLine), hills, kHillPoints, kHillPoints,
                  Qt::AlignLeft | Qt::AlignVCenter);
            below += kHillLine - 1.0;
        }
        if (row.closesFromGun) {
            const QString mark = QString::fromUtf8(row.late ? words::kPlanLate : words::kPlanCutoff);
            const QString closes = timeOfDay_ ? Text(PlanClockText(plan_, plan_.gun + *row.closesFromGun))
                                              : big(*row.closesFromGun);
            write(box(x + pad, below, w - 2 * pad, kCutoffLine), mark + " " + closes, kSmallPoints,
                  kSmallPoints, Qt::AlignLeft | Qt::AlignVCenter, row.late);
        }
        top += h;
    }
    cutMarks(x, y);
}

void BandPainter::footnote() {
    const double y = kPageHeight - kMargin - kFootnote + 2;
    const QString size = QString::fromUtf8(plan_texts::kBandSize).arg(layout_.stripWidth).arg(layout_.stripLength);
    write(box(kMargin, y, kPageWidth - 2 * kMargin, 5), size, kLabelPoints, kLabelPoints, Qt::AlignLeft | Qt::AlignVCenter);
    write(box(kMargin, y + 5.5, kPageWidth - 2 * kMargin, 5), QString::fromUtf8(plan_texts::kBandPrint100), kLabelPoints,
          7, Qt::AlignLeft | Qt::AlignVCenter, true);
}

void BandPainter::paint() {
    device_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    if (!painter_.begin(&device_)) return;
    const double edge = kMargin + kMarkGap + kMarkLength;
    for (int s = 0; s < layout_.strips(); ++s) {
        const int column = s % layout_.stripsPerPage;
        if (s > 0 && column == 0) device_.newPage();
        if (column == 0) footnote();
        strip(s, edge + column * (layout_.stripWidth + kStripGap), edge);
    }
    painter_.end();
}

}  // namespace

BandLayout LayOutBand(const RacePlan& plan) {
    BandLayout layout;
    layout.evenColumn = std::ranges::any_of(plan.rows, [](const PlanRow& r) { return r.evenFromGun.has_value(); });
    layout.stripWidth = kPlaceWidth + kBigWidth + (layout.evenColumn ? kEvenWidth : 0.0);
    const std::size_t n = plan.rows.size();
    // the fewest strips that hold at most the rows allowed and fit the page's length,
    // the rows shared out evenly
    std::size_t strips = std::max<std::size_t>(1, (n + kBandRowsPerStrip - 1) / kBandRowsPerStrip);
    for (;; ++strips) {
        layout.firstRows.clear();
        layout.stripLength = 0;
        for (std::size_t s = 0; s < strips; ++s) layout.firstRows.push_back(s * n / strips);
        for (std::size_t s = 0; s < strips; ++s) {
            const std::size_t end = s + 1 < strips ? layout.firstRows[s + 1] : n;
            layout.stripLength = std::max(layout.stripLength, StripLength(plan, layout.firstRows[s], end));
        }
        if (layout.stripLength <= kMostLength || strips >= n) break;
    }
    const double across = kPageWidth - 2 * (kMargin + kMarkGap + kMarkLength);
    layout.stripsPerPage = std::max(1, static_cast<int>((across + kStripGap) / (layout.stripWidth + kStripGap)));
    return layout;
}

std::pair<QString, QString> HillMarks(const PlanRow& row) {
    const auto mark = [](const std::optional<double>& metres, const char* text) {
        // whole metres as the table shows them (MetresText), from kHillMetres up
        const double whole = metres ? RoundHalfEven(*metres) : 0.0;
        return whole >= kHillMetres ? QString::fromUtf8(text).arg(QString::fromStdString(MetresText(whole))) : QString();
    };
    return {mark(row.climb, plan_texts::kBandClimb), mark(row.descent, plan_texts::kBandDescent)};
}

void PaintBand(QPagedPaintDevice& device, const RacePlan& plan, bool timeOfDay) {
    BandPainter(device, plan, timeOfDay).paint();
}

}  // namespace kelmira
