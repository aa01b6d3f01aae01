#include "ui/settings_file.h"

#include <QCoreApplication>
#include <QEvent>

namespace kelmira {

namespace {

const QEvent::Type kWrite = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

HeldSettings::HeldSettings(QObject* parent)
    : QSettings(QSettings::IniFormat, QSettings::UserScope, kSettingsName, kSettingsName, parent) {}

bool HeldSettings::event(QEvent* event) {
    // QSettings asks to be written with an UpdateRequest of normal priority at the first
    // change, which would run before the window's repaint (posted at low priority). Asked
    // again at low priority, the write comes after the repaint that the change posted.
    if (event->type() == QEvent::UpdateRequest) {
        QCoreApplication::postEvent(this, new QEvent(kWrite), Qt::LowEventPriority);
        return true;
    }
    if (event->type() == kWrite) {
        sync();
        return true;
    }
    return QSettings::event(event);
}

}  // namespace kelmira
