// The main window: the distance inputs, the lap and goal times, the two
// calculation commands, the start-loss group with the split list, and the
// context menu of information messages.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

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
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace kelmira {

class PlanWindow;
class PredictWindow;
class RaceSession;
struct Race;

class TForm1 : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint16 LapKm READ lapKm)

public:
    explicit TForm1(QWidget* parent = nullptr);

    // Length in km of the lap that the lap-time control means: 1 or 5.
    quint16 lapKm() const { return LapKm; }
    // The last successful calculation, which the list and the pace band show.
    const std::optional<Calculation>& lastCalculation() const { return last; }
    // At start, once the window shows: opens the race of the last run, read on a thread
    // of its own (RaceSession); from then on the race is kept between runs.
    void openLastRace();
    // Opens a race file, after asking about unsaved changes; a file refused says so
    // in its message, and nothing in any window changes.
    void openRaceFile(const QString& path);

signals:
    // A calculation succeeded; a refused one changes nothing and says nothing here.
    void calculated(const kelmira::Calculation& done);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // the race file: a .kelmira dropped on the window opens; closing asks about unsaved changes
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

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
    // the race file
    void NewRace1Click();
    void OpenRace1Click();
    bool SaveRace1Click();
    bool SaveRaceAs1Click();
    void raceCalculated(const kelmira::Calculation& done);
    void showRaceState();
    void fillRecentRaces();

private:
    void setupWindow();
    void setupControls();
    void setupTabOrder();
    void setupDistanceBand();
    void setupLapAndGoalBand();
    void setupMenu();
    void setupPlanEntry();
    void setupPredictEntry();
    void setupRaceEntries();
    // The plan window, made when first opened.
    PlanWindow* planWindow();
    // The plan window calculated a race of its own; one within a day the main window shows too.
    void planRaceCalculated(const kelmira::Calculation& done, const QString& distance);
    // Shows the race in every window with its calculation, made once by the caller:
    // the plan follows that calculation alone.
    void showRace(const Race& race, const Calculation& done);
    // The last calculation in the window's times and split list, and to the windows that
    // follow it.
    void showCalculation();
    // Puts a distance in the preset list and the box, as a pick there would.
    void showDistance(const QString& distance);
    // The question before unsaved changes are lost; true when the runner goes on.
    bool settleUnsaved();
    // Starts reading the last race at the window's first exposure; true when this was it.
    bool startRaceReadOnExpose(QObject* watched, QEvent* event);

    // Runs a queued exit check of the distance box now; false when it found a bad value.
    bool settleEdit1Exit();
    void noteEdit1FocusOut(Qt::FocusReason reason);
    // Enter in an input runs the calculation it feeds; Shift+Enter the other one.
    bool runOnEnter(QObject* input, QKeyEvent* key);
    // Whether Ctrl+C in an input is the pace band's rather than the input's own copy.
    bool copyIsPaceBand(QObject* input) const;
    // One of the window's own shortcuts, enabled: the controls leave it to the window.
    bool isWindowKey(const QKeyEvent* key) const;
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
    QAction* NewRace1 = nullptr;
    QAction* OpenRace1 = nullptr;
    QAction* SaveRace1 = nullptr;
    QAction* SaveRaceAs1 = nullptr;
    QMenu* RecentRaces1 = nullptr;
    RaceSession* session = nullptr;
    QString raceFolder;  // where the last race file was; the next dialog starts there
    bool readRaceOnExpose = false;

    quint16 LapKm = 1;
    bool edit1ExitPending = false;
    std::optional<Calculation> last;
    std::string lastDistance;  // the distance box's text of the last calculation
};

}  // namespace kelmira
