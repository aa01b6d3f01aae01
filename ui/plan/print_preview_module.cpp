// The print preview module: the only code that needs Qt's print support. The plan
// window loads it with QLibrary at the first preview (print_preview.h).
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "ui/plan/print_preview.h"

namespace {

// Hands each page request of the preview on to the band's painter.
class PreviewPages : public QObject {
    Q_OBJECT

public:
    explicit PreviewPages(const kelmira::PagePainter& paint) : paint_(paint) {}

public slots:
    void paint(QPrinter* printer) { paint_(*printer); }

private:
    const kelmira::PagePainter& paint_;
};

}  // namespace

extern "C" Q_DECL_EXPORT void KelmiraPrintPreview(QWidget* parent, const kelmira::PagePainter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    // the band is laid out on the whole sheet at true size
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName("PrintPreview");
    PreviewPages pages(paint);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &pages, &PreviewPages::paint);
    dialog.exec();
}

#include "print_preview_module.moc"
