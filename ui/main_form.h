// The main window: the distance inputs, the lap and goal times, the two
// calculation commands, the start-loss group with the split list, and the
// context menu of information messages.
#pragma once

#include <QWidget>
#include <optional>

#include "core/clock_time.h"
#include "core/pace_request.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QKeyEvent;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace kelmira {

class PlanWindow;
class PredictWindow;

class TForm1 : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint16 LapKm READ lapKm)

public:
    explicit TForm1(QWidget* parent = nullptr);

    // Length in km of the lap that the lap-time control means: 1 or 5.
    quint16 lapKm() const { return LapKm; }
    // The last successful calculation, which the list and the pace band show.
    const std::optional<Calculation>& lastCalculation() const { return last; }

signals:
    // A calculation succeeded; a refused one changes nothing and says nothing here.
    void calculated(const kelmira::Calculation& done);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private slots:
    // start-up and window
    void FormCreate();
    // distance and lap-unit inputs
    void cmb1Change(int index);
    // True when the box held a number; otherwise says so and puts "0" in it.
    bool Edit1Exit();
    void RadioButton1Click(int tag);
    // calculation commands
    void Button1Click();
    void Button2Click();
    // information messages
    void FormDblClick();
    void About1Click();
    void N1Click();
    void N2Click();
    // the race plan window
    void RacePlan1Click();
    void planCalculated();
    // the prediction window, and the running time it hands over: the goal with the start loss
    void Predict1Click();
    void usePrediction(const QString& distance, kelmira::TDateTime running);

private:
    void setupWindow();
    void setupControls();
    void setupTabOrder();
    void setupDistanceBand();
    void setupLapAndGoalBand();
    void setupMenu();
    void setupPlanEntry();
    void setupPredictEntry();

    // Runs a queued exit check of the distance box now; false when it found a bad value.
    bool settleEdit1Exit();
    void noteEdit1FocusOut(Qt::FocusReason reason);
    // Enter in an input runs the calculation it feeds; Shift+Enter the other one.
    bool runOnEnter(QObject* input, QKeyEvent* key);
    // Whether Ctrl+C in an input is the pace band's rather than the input's own copy.
    bool copyIsPaceBand(QObject* input) const;
    // One calculation on what the window shows: true when it succeeded and is
    // now the last one; else its message has been shown and nothing changed.
    bool calculate(Direction direction);
    void showSplitLines(const PaceResult& result);
    void copyPaceBand();

    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblLosLap = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* LapListBox = nullptr;
    QComboBox* cmb1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QButtonGroup* lapUnit = nullptr;
    QTimeEdit* dtpLap = nullptr;
    QTimeEdit* dtpTime = nullptr;
    QTimeEdit* dtLos = nullptr;
    QTimeEdit* dtpLosLap = nullptr;
    QListWidget* LapList = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* About1 = nullptr;
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* RacePlan1 = nullptr;
    PlanWindow* plan = nullptr;  // made when first opened
    QAction* Predict1 = nullptr;
    PredictWindow* predict = nullptr;  // made when first opened

    quint16 LapKm = 1;
    bool edit1ExitPending = false;
    std::optional<Calculation> last;
};

}  // namespace kelmira
