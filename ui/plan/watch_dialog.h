// The choices of an export for the runner's watch: the format and the race's day. Without
// a course only the workout can be made, and the dialog says why.
#pragma once

#include <QDate>
#include <QDialog>

#include "watch/watch_export.h"

class QComboBox;
class QDateEdit;

namespace kelmira {

class WatchDialog : public QDialog {
    Q_OBJECT

public:
    WatchDialog(QWidget* parent, bool hasCourse, const QDate& day);

    WatchFormat format() const;
    QDate day() const;

private:
    QComboBox* formats = nullptr;
    QDateEdit* date = nullptr;
};

}  // namespace kelmira
