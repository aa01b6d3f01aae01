// The race plan window (レースプラン): beside the main window, not modal. It shows
// the plan of the main window's last calculation with the gun time, split
// points, strategy and cut-offs chosen here, as a table, a chart and a summary,
// and saves it as CSV, prints it or saves it as a PDF pace band.
#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

#include "core/course.h"
#include "core/pace_request.h"
#include "core/race_plan.h"
#include "core/results_plan.h"
#include "race/race_file.h"
#include "ui/plan/plan_store.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QDragEnterEvent;
class QDropEvent;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTimeEdit;
class QTimer;

namespace kelmira {

class CourseReader;
class DurationField;
class PlanChart;
class PlanModel;

class PlanWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own, owned by parent.
    explicit PlanWindow(QWidget* parent);

    // The race's plan: its gun, split points, strategy, band, cut-offs, guide and course;
    // the plan follows at the race's calculation, which comes next (setCalculation), so
    // that the course is fitted to the new race's distance alone.
    void setRace(const Race& race);
    // The race file's entries of the main window, in the window's menu レース.
    void addRaceMenu(const QList<QAction*>& entries);
    // The open race's name (or its file's), which a watch shows; empty for a race never
    // named nor saved, whose watch file then names it.
    void setRaceName(const QString& name) { raceName = name; }
    // Plans the race's distance and times in the window's own boxes, past a day too; a race
    // the plan cannot take is said in a message box and the plan stays as it was.
    void planRace(const Race& race);
    // Plans a goal (a prediction's) over the distance, the window's other boxes as they are.
    void planGoal(const QString& distance, std::int64_t goalSeconds);

signals:
    // The runner changed the plan's choices, or its course; the race follows.
    void choicesChanged(const kelmira::PlanChoices& choices);
    void courseChanged(const std::optional<kelmira::RaceCourse>& course);
    // The runner read past results (their bands only), or turned them on or off.
    void resultsChanged(const std::optional<kelmira::ResultsSummary>& results);
    // A race file was dropped on the window.
    void raceDropped(const QString& path);
    // The plan calculated its own race from its boxes (distance as typed, made plain).
    void raceCalculated(const kelmira::Calculation& done, const QString& distance);

protected:
    // Ctrl+C in the table copies its rows
    bool eventFilter(QObject* watched, QEvent* event) override;
    // a course file dropped on the window is loaded; a race file is opened
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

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
    // course
    void openCourse();
    void dropCourse();
    // the race for the runner's watch (plan_window_watch.cpp)
    void exportWatch();
    // a course file read: taken, or refused in a message box
    void courseRead();
    // how far the reading of a large file is, in the course line
    void showReading();
    // past results
    void loadResults();
    void resultsChosen(const kelmira::ResultsSummary& results);
    void resultsToggled();

private:
    void setupResults();
    // The settings the plan is made with: the choices, and the shares of the past results
    // for the goal when 過去の結果 is on; the results line says what they rest on.
    PlanSettings planSettings();
    void setupRace();
    void distanceEdited();
    // The distance box left for another control: its text taken (from eventFilter).
    bool distanceLeft(QObject* watched, QEvent* event);
    // Calculates the race the boxes hold, the way direction says.
    void planOwn(Direction direction);
    // The boxes as the last calculation has them.
    void showRaceInputs();
    void setupCourse();
    // Reads and fits a course file off the window's thread (courseRead takes it); a file
    // that cannot be used is said in a message box and the plan stays as it was. While one
    // is read, no other is taken.
    void loadCourse(const QString& path);
    // The course fitted to the calculation's distance; none without one, or when it
    // does not fit (the course line says why).
    const CourseProfile* fittedCourse();
    void showCourseLine();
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
    void putCutoffs(std::vector<Cutoff> cutoffs, const std::vector<Cutoff>& added);
    // the last calculation's distance; none before the first
    std::optional<double> raceDistance() const;
    void refresh();
    // Widens the window so that every column of the table is in view, as far as the screen allows.
    void fitTable();
    // The strategy box on the step the plan takes, once its editing ends.
    void snapStrategy();
    // The aid stations as typed ("15, 33.3=3:00"), once their editing ends; the items that
    // do not read are left out and said under the plan.
    void applyAidStations();

    QLineEdit* distanceBox = nullptr;
    DurationField* goalBox = nullptr;
    DurationField* paceBox = nullptr;
    DurationField* lossBox = nullptr;
    Direction ownDirection = Direction::LapFromGoal;
    QString lastDistanceText;  // the distance of the last calculation as its box shows it
    QString shownDistance;     // what the distance box showed after it, to tell a change
    QTimeEdit* gunTime = nullptr;
    QCheckBox* dated = nullptr;
    QDateEdit* raceDate = nullptr;
    QComboBox* splitEvery = nullptr;
    QDoubleSpinBox* strategy = nullptr;
    QCheckBox* typical = nullptr;  // 実績型: the strategy box is then not used
    QLineEdit* aidStations = nullptr;
    QStringList unreadAid;  // the items of aidStations that did not read
    QLabel* strategyNote = nullptr;
    QComboBox* bandNumber = nullptr;
    QGroupBox* cutoffGroup = nullptr;
    QListWidget* cutoffList = nullptr;
    QComboBox* cutoffPlace = nullptr;
    QDoubleSpinBox* cutoffKm = nullptr;
    QTimeEdit* cutoffCloses = nullptr;
    QComboBox* cutoffDay = nullptr;
    QLineEdit* cutoffName = nullptr;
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
    QPushButton* courseButton = nullptr;
    QPushButton* dropCourseButton = nullptr;
    QLabel* courseLine = nullptr;
    CourseReader* courseReader = nullptr;
    QTimer* readingShown = nullptr;  // the progress, from half a second into a reading on
    QPushButton* resultsButton = nullptr;
    QCheckBox* resultsStrategy = nullptr;
    QLabel* resultsLine = nullptr;

    QList<qsizetype> fittedLongest;  // the model's longest texts when the columns were last fitted
    PlanChoices choices;
    std::optional<Calculation> last;
    // the plan of the last calculation with the choices, which the table and the chart
    // show and the copy, the CSV, the PDF and the print preview take; empty before it
    RacePlan plan;
    QString saveFolder;  // where the last file went; the next save starts there
    std::optional<RaceCourse> course;      // the race's course, its GPX file's bytes and the course read from them
    QString courseFolder;                  // where the last course file was; the next dialog starts there
    QString pastedGuide;                   // the text of the paste dialog open now
    std::optional<CourseProfile> fitted;   // the course fitted to the last calculation's distance
    std::optional<double> unfitKm;         // the distance the course was refused for, so it is not fitted again
    QString courseProblem;                 // why the course is not used, for the course line
    QDate watchDay;                        // the race's day the last watch export was made for
    std::optional<ResultsSummary> pastResults;  // the race's past results as bands; no row
    QString resultsFolder;                      // where the last results file was
    QString raceName;                      // setRaceName
};

}  // namespace kelmira
