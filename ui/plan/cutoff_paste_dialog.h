// The dialog that 貼り付け opens: every pasted line beside its reading (place, closing
// time, time of day or span from the gun, status), ticked where it should become a
// cut-off. The runner unticks rows, corrects a place or a time, says how a bare time is
// meant, and adds the ticked rows; nothing read by a guess goes in unseen.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/cutoff_guide.h"

class QButtonGroup;
class QTableWidget;

namespace kelmira {

class CutoffPasteDialog : public QDialog {
    Q_OBJECT

public:
    // The pasted text, read for a race of that gun and distance (0: not known yet).
    CutoffPasteDialog(const QString& pasted, TDateTime gun, double distance, QWidget* parent);

signals:
    // 追加: the ticked rows as cut-offs, in their order.
    void cutoffsChosen(const std::vector<kelmira::Cutoff>& cutoffs);

private slots:
    void bareChosen(int id);
    void addTicked();

private:
    void fill();

    std::string pasted;
    GuideRace race;
    QButtonGroup* bare = nullptr;
    QTableWidget* rows = nullptr;
    std::vector<std::optional<Cutoff>> readings;  // each row's reading, as first shown
};

}  // namespace kelmira
