// The print preview of the band, on A4 at true size.
#pragma once

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace kelmira {

// Paints every page on the device given.
using PagePainter = std::function<void(QPagedPaintDevice&)>;

// Shows the preview, modal, until the user closes it.
void ShowPrintPreview(QWidget* parent, const PagePainter& paint);

}  // namespace kelmira
