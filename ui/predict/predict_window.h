// The prediction window (記録から予測): beside the main window, not modal. A recent
// race and Riegel's k give a table of predicted times at the standard distances and
// at the main window's own; a picked row becomes the main window's goal.
#pragma once

#include <QWidget>
#include <optional>

#include "core/clock_time.h"
#include "core/prediction.h"
#include "ui/predict/predict_store.h"

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimeEdit;

namespace kelmira {

class PredictWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own, owned by parent.
    explicit PredictWindow(QWidget* parent);

public slots:
    // The main window's distance box as it reads now: a row of its own when it holds
    // a distance above zero that is none of the standard ones.
    void setMainDistance(const QString& text);

signals:
    // 「目標に使う」: the row's distance as the main window's box would hold it, and its
    // time, a running time: the main window's goal is it with the start loss added.
    void goalPicked(const QString& distance, kelmira::TDateTime running);

protected:
    // Enter in an input and the distance box's exit check; Ctrl+C copies the table
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void presetPicked(int index);
    void distanceEdited(const QString& text);
    void inputsChanged();
    void selectionChanged();
    void useAsGoal();
    void copyTable();

private:
    void setupInputs();
    void setupTable();
    void setupLayout();
    void showChoices();
    // The typed distance on Enter or leaving the box: taken, or its message shown and
    // the box back to the distance that stands; false then.
    bool checkDistance();
    void noteDistanceFocusOut(Qt::FocusReason reason);
    // A distance that predicts with the time becomes the one that stands.
    void takeDistance(const QString& text);
    void refresh();
    std::vector<double> targets() const;
    // The picked model's time in the selected row, when there is one the goal box can hold.
    std::optional<Predicted> pickedTime() const;

    QComboBox* recentPreset = nullptr;
    QLineEdit* recentKm = nullptr;
    QTimeEdit* recentTime = nullptr;
    QDoubleSpinBox* exponent = nullptr;
    QRadioButton* riegelPick = nullptr;
    QRadioButton* vdotPick = nullptr;
    QButtonGroup* model = nullptr;
    QLabel* vdotValue = nullptr;
    QTableWidget* table = nullptr;
    QLabel* note = nullptr;
    QPushButton* useButton = nullptr;

    PredictChoices choices;
    std::optional<PredictionTable> shown;
    std::optional<double> mainKm;
    QString mainText;
    bool showing = false;         // the inputs are being set from the choices
    bool distancePending = false; // an exit check of the box is queued
};

}  // namespace kelmira
