#include "ui/plan/print_preview.h"

#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kelmira {

void ShowPrintPreview(QWidget* parent, const PagePainter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    // the band is laid out on the whole sheet at true size
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName("PrintPreview");
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* pages) { paint(*pages); });
    dialog.exec();
}

}  // namespace kelmira
