/*
 * Asks for a watch format and a date, and leaves the export itself to the caller. The constructor
 * builds the controls and, when there is no course, narrows the choice to the workout. format()
 * and day() read the controls directly, so they must be called while the dialog object still
 * exists, usually after it was accepted.
 */
#include "ui/plan/watch_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

#include "ui/controls.h"
#include "ui/plan/watch_texts.h"
#include "ui/texts.h"

namespace kelmira {

using controls::Words;

WatchDialog::WatchDialog(QWidget* parent, bool hasCourse, const QDate& day) : QDialog(parent) {
    setObjectName("watchDialog");
    setWindowTitle(Words(watch_texts::kDialogTitle));
    formats = controls::Named(new QComboBox(this), "watchFormat", watch_texts::kFormatName, watch_texts::kHintFormat);
    // the item's data is the format
    formats->addItem(Words(watch_texts::kFitCourse), static_cast<int>(WatchFormat::FitCourse));
    formats->addItem(Words(watch_texts::kFitWorkout), static_cast<int>(WatchFormat::FitWorkout));
    formats->addItem(Words(watch_texts::kGpx), static_cast<int>(WatchFormat::Gpx));
    date = controls::Named(new QDateEdit(day, this), "watchDate", watch_texts::kDateName, watch_texts::kHintDate);
    date->setDisplayFormat(Words(watch_texts::kDateFormat));
    date->setCalendarPopup(true);

    auto* form = new QFormLayout(this);
    form->addRow(Words(watch_texts::kFormat), formats);
    form->addRow(Words(watch_texts::kDate), date);
    // The formats are disabled after all three were added, because findData can only find items
    // that are already in the list.
    if (!hasCourse) {
        // a straight line is no course for a watch: the workout alone
        auto* items = static_cast<QStandardItemModel*>(formats->model());
        // The cast above holds because a QComboBox keeps its items in a QStandardItemModel unless
        // it is given another model. Looking each item up by its data keeps this right if the
        // order of the list changes.
        for (const WatchFormat needs : {WatchFormat::FitCourse, WatchFormat::Gpx}) {
            items->item(formats->findData(static_cast<int>(needs)))->setEnabled(false);
        }
        // Disabling an item does not move the selection: without this line the first entry, the
        // FIT course, would stay current and format() would return it.
        formats->setCurrentIndex(formats->findData(static_cast<int>(WatchFormat::FitWorkout)));
        auto* note = new QLabel(Words(watch_texts::kNoCourseNote), this);
        note->setObjectName("watchNote");
        note->setWordWrap(true);
        // A row added with one widget spans both columns, which gives the wrapped note the full
        // width.
        form->addRow(note);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("watchButtons");
    // The standard buttons are created by the box, so they are fetched back to get their object
    // names.
    buttons->button(QDialogButtonBox::Ok)->setObjectName("watchOk");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("watchCancel");
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Reverses the cast made when the items were added: the number comes from the item's data, not
// from its place in the list.
WatchFormat WatchDialog::format() const { return static_cast<WatchFormat>(formats->currentData().toInt()); }

QDate WatchDialog::day() const { return date->date(); }

}  // namespace kelmira
