// The race plan window (レースプラン): beside the main window, not modal. It shows
// the plan of the main window's last calculation with the gun time, split
// points, strategy and cut-offs chosen here, as a table, a chart and a summary,
// and saves it as CSV, prints it or saves it as a PDF pace band.
#pragma once

#include <QWidget>
#include <optional>

#include "core/pace_request.h"
#include "core/race_plan.h"
#include "ui/plan/plan_store.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class QTimeEdit;

namespace kelmira {

class PlanChart;
class PlanModel;

class PlanWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own, owned by parent.
    explicit PlanWindow(QWidget* parent);

protected:
    // Ctrl+C in the table copies its rows
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // The plan follows each successful calculation of the main window.
    void setCalculation(const kelmira::Calculation& done);

private slots:
    // settings
    void settingsChanged();
    // cut-offs
    void cutoffPicked(int row);
    void placeChanged(int index);
    void addCutoff();
    void editCutoff();
    void removeCutoff();
    void pasteCutoffs();
    void addPasted(const std::vector<kelmira::Cutoff>& pasted);
    // output
    void copyRows();
    void saveCsv();
    void printBand();
    void savePdf();

private:
    void setupControls();
    void setupCutoffs();
    void setupOutput();
    void setupLayout();
    void showChoices();
    PlanChoices shownChoices() const;
    // The cut-off that the inputs describe, when it fits the race; else says why not.
    std::optional<Cutoff> typedCutoff();
    bool fits(const Cutoff& cutoff);
    void setCutoffs(std::vector<Cutoff> cutoffs);
    void refresh();
    // Widens the window so that every column of the table is in view, as far as the screen allows.
    void fitTable();
    // The strategy box on the step the plan takes, once its editing ends.
    void snapStrategy();

    QTimeEdit* gunTime = nullptr;
    QComboBox* splitEvery = nullptr;
    QDoubleSpinBox* strategy = nullptr;
    QLabel* strategyNote = nullptr;
    QComboBox* bandNumber = nullptr;
    QGroupBox* cutoffGroup = nullptr;
    QListWidget* cutoffList = nullptr;
    QComboBox* cutoffPlace = nullptr;
    QDoubleSpinBox* cutoffKm = nullptr;
    QTimeEdit* cutoffCloses = nullptr;
    QCheckBox* cutoffNextDay = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* pasteButton = nullptr;
    QTableView* planTable = nullptr;
    PlanModel* model = nullptr;
    PlanChart* chart = nullptr;
    QLabel* summary = nullptr;
    QPushButton* csvButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* pdfButton = nullptr;

    PlanChoices choices;
    std::optional<Calculation> last;
    // the plan of the last calculation with the choices, which the table and the chart
    // show and the copy, the CSV, the PDF and the print preview take; empty before it
    RacePlan plan;
    QString saveFolder;  // where the last file went; the next save starts there
};

}  // namespace kelmira
