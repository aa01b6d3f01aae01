// The pace band: the last result copied as plain text, ready to print or paste.
#include <QClipboard>
#include <QGuiApplication>

#include "core/pace_band.h"
#include "ui/main_form.h"

namespace kelmira {

void TForm1::copyPaceBand() {
    if (!last) return;  // no result yet: leave the clipboard alone
    QGuiApplication::clipboard()->setText(QString::fromStdString(PaceBandText(*last)));
}

}  // namespace kelmira
