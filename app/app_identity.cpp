#include "app/app_identity.h"

#include <QGuiApplication>

#include "core/build_settings.h"
#include "ui/texts.h"

namespace kelmira {

void SetApplicationTitle() {
    QGuiApplication::setApplicationName("kelmira");
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8(texts::kTitle));
    QGuiApplication::setApplicationVersion(build::kVersion);
    QGuiApplication::setDesktopFileName("io.github.kelmira.Kelmira");  // ties the window to its menu entry
}

}  // namespace kelmira
