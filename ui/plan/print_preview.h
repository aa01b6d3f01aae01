// The print preview of the band. Qt's print support is in a module of its own,
// loaded at the first preview, so that the program starts without it.
#pragma once

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace kelmira {

// Paints every page on the device given.
using PagePainter = std::function<void(QPagedPaintDevice&)>;

// Shows the preview, modal, until the user closes it. Empty when it was shown,
// else why the print module could not be loaded.
QString ShowPrintPreview(QWidget* parent, const PagePainter& paint);

// The module's one entry point (print_preview_module.cpp).
using PrintPreviewEntry = void (*)(QWidget* parent, const PagePainter& paint);
inline constexpr char kPrintPreviewEntry[] = "KelmiraPrintPreview";

}  // namespace kelmira
