// What the plan window gives out: the rows copied as TSV, the table as a CSV file,
// the pace band printed or saved as a PDF.
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QFileDialog>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "core/race_plan_text.h"
#include "ui/message_box.h"
#include "ui/plan/plan_band.h"
#include "ui/controls.h"
#include "ui/plan/plan_files.h"
#include "ui/plan/plan_model.h"
#include "ui/plan/plan_texts.h"
#include "ui/plan/plan_window.h"
#include "ui/plan/print_preview.h"

namespace kelmira {

namespace {

using controls::Words;

// Asks where to save, starting in folder with the name given; empty when the user cancelled.
QString AskTarget(QWidget* parent, const char* title, const char* filter, const char* suffix, QString& folder,
                  const char* name) {
    folder = controls::DialogFolder(folder);
    QFileDialog dialog(parent, Words(title), folder, Words(filter));
    dialog.setObjectName("saveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(Words(name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString target = dialog.selectedFiles().front();
    folder = QFileInfo(target).absolutePath();
    return target;
}

}  // namespace

bool PlanWindow::eventFilter(QObject* watched, QEvent* event) {
    if (distanceLeft(watched, event)) return true;
    if (watched == strategy) {
        // leaving the box for another control, or Enter: the strategy on the step the plan takes
        const bool left = event->type() == QEvent::FocusOut &&
                          static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
                          static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
        const bool enter = event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                                 static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (left || enter) {
            strategy->interpretText();
            snapStrategy();
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == aidStations) {
        // the same ends of editing as the strategy's
        const bool left = event->type() == QEvent::FocusOut &&
                          static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
                          static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
        const bool enter = event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                                 static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (left || enter) applyAidStations();
        return QWidget::eventFilter(watched, event);
    }
    if (watched == planTable && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // taken before the view's own copy, which copies a single cell
        event->accept();
        if (event->type() == QEvent::KeyPress) copyRows();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PlanWindow::copyRows() {
    if (plan.rows.empty()) return;
    RacePlan copied = plan;
    QModelIndexList picked = planTable->selectionModel()->selectedRows();
    if (!picked.isEmpty()) {
        // the selected rows in the plan's order, in the same columns as the whole plan
        std::ranges::sort(picked, {}, &QModelIndex::row);
        copied.rows.clear();
        for (const QModelIndex& index : picked) copied.rows.push_back(plan.rows[static_cast<std::size_t>(index.row())]);
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(PlanTsv(copied)));
}

void PlanWindow::saveCsv() {
    const QString target =
        AskTarget(this, plan_texts::kSaveCsv, plan_texts::kCsvFilter, "csv", saveFolder, plan_texts::kCsvName);
    if (target.isEmpty()) return;
    const QString failure = SaveCsv(target, plan);
    if (!failure.isEmpty()) ShowErrorReport(this, Words(plan_texts::kSaveFailed).arg(QDir::toNativeSeparators(target), failure));
}

void PlanWindow::savePdf() {
    const QString target =
        AskTarget(this, plan_texts::kSavePdf, plan_texts::kPdfFilter, "pdf", saveFolder, plan_texts::kPdfName);
    if (target.isEmpty()) return;
    const QString failure = SavePdf(target, plan, choices.bandTimeOfDay);
    if (!failure.isEmpty()) ShowErrorReport(this, Words(plan_texts::kSaveFailed).arg(QDir::toNativeSeparators(target), failure));
}

void PlanWindow::printBand() {
    const bool timeOfDay = choices.bandTimeOfDay;
    ShowPrintPreview(this, [&](QPagedPaintDevice& device) { PaintBand(device, plan, timeOfDay); });
}

}  // namespace kelmira
