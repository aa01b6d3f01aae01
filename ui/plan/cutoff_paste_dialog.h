// The dialog that 貼り付け opens: every pasted line's reading (place, closing time, time
// of day or span from the gun, status) beside the line, ticked where it should become a
// cut-off. The runner unticks rows, corrects a place or a time (the row is read again),
// says how a bare time is meant, which of several time columns counts and on which day
// the gun fires, and adds the ticked rows; nothing read by a guess goes in unseen.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/cutoff_guide.h"

class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace kelmira {

class CutoffPasteDialog : public QDialog {
    Q_OBJECT

public:
    // The pasted text, read for a race of that gun and distance (none: not known yet).
    CutoffPasteDialog(const QString& pasted, TDateTime gun, std::optional<double> distance, QWidget* parent);

signals:
    // 追加: the ticked rows as cut-offs, in their order.
    void cutoffsChosen(const std::vector<kelmira::Cutoff>& cutoffs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void bareChosen(int id);
    void columnChosen(int index);
    void startDayChosen(int index);
    void cellChanged(QTableWidgetItem* item);
    void addTicked();

private:
    QLabel* setupRaceLabel();
    QHBoxLayout* setupChoices();
    QTableWidget* setupTable();
    QDialogButtonBox* setupButtons();
    void fitColumns();
    void fill();
    void showChoices(const Guide& guide);
    void toggleRow(int row);

    std::string pasted;
    GuideRace race;
    QButtonGroup* bare = nullptr;
    QLabel* columnLabel = nullptr;
    QComboBox* column = nullptr;
    QLabel* startDayLabel = nullptr;
    QComboBox* startDay = nullptr;
    QTableWidget* rows = nullptr;
    std::vector<std::optional<Cutoff>> readings;  // each row's reading: as read, or as corrected
    std::vector<std::string> names;                // each row's place name as the guide gives it
    bool filling = false;
};

}  // namespace kelmira
