// The race as one file, as the main window offers it: 新しいレース, レースを開く, レースを保存,
// 名前を付けて保存 and 最近のレース at the end of the context menu, with their keys; a race
// file dropped on the window; the title that names the race and marks unsaved changes;
// the question before closing or opening another race loses them.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "core/plan_race.h"
#include "ui/controls.h"
#include "ui/main_form.h"
#include "ui/message_box.h"
#include "ui/plan/plan_window.h"
#include "ui/race_session.h"
#include "ui/texts.h"
#include "ui/time_picker.h"

namespace kelmira {

namespace {

using controls::Words;

// the desktop's keys for new, open and save; not one of the window's other keys
constexpr QKeyCombination kNewKey = Qt::CTRL | Qt::Key_N;
constexpr QKeyCombination kOpenKey = Qt::CTRL | Qt::Key_O;
constexpr QKeyCombination kSaveKey = Qt::CTRL | Qt::Key_S;

// The one race file a drag carries, or nothing.
QString DraggedRace(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    return QFileInfo(path).suffix().compare(QString::fromUtf8(texts::kRaceSuffix), Qt::CaseInsensitive) == 0 ? path
                                                                                                         : QString();
}

// The race's calculation, or the message for its refusal naming the file. A race past a
// day is the plan window's: it is refused only where the plan refuses it.
std::variant<Calculation, QString> CalculationOf(const Race& race, const QString& fileName) {
    auto answer = CalculatePlan(race.direction, RequestOf(race));
    if (const auto* refused = std::get_if<Refused>(&answer)) {
        return Words(texts::kRaceCalculationRefused).arg(fileName, QString::fromStdString(refused->message));
    }
    return std::get<Calculation>(std::move(answer));
}

// The race as its calculation shows it in the window: the time it worked out in place of
// the file's (which a hand-edited file may have otherwise).
Race AsCalculated(Race race, const Calculation& done) {
    race.lap = done.lap;
    race.goal = done.goal;
    return race;
}

// Whether a race is past what the main window holds: a time of a day or more, which its
// pickers would wrap, or a result of a day or more.
bool PastADay(const Race& race) {
    for (const TDateTime time : {race.lap, race.goal, race.loss}) {
        if (!(time.days() < 1.0)) return true;
    }
    const auto own = Calculate(race.direction, RequestOf(race));
    const auto* refused = std::get_if<Refused>(&own);
    return refused && refused->why == Refusal::OverDay;
}

}  // namespace

void TForm1::setupRaceEntries() {
    session = new RaceSession(this);
    PopupMenu1->addSeparator();
    const auto item = [this](const char* name, const char* caption, QKeyCombination key) {
        QAction* action = PopupMenu1->addAction(Words(caption));
        action->setObjectName(name);
        if (key != QKeyCombination()) action->setShortcut(key);
        addAction(action);  // so that its shortcut works with the menu closed
        return action;
    };
    NewRace1 = item("NewRace1", texts::kMenuNewRace, kNewKey);
    OpenRace1 = item("OpenRace1", texts::kMenuOpenRace, kOpenKey);
    SaveRace1 = item("SaveRace1", texts::kMenuSaveRace, kSaveKey);
    SaveRaceAs1 = item("SaveRaceAs1", texts::kMenuSaveRaceAs, QKeyCombination());
    RecentRaces1 = PopupMenu1->addMenu(Words(texts::kMenuRecentRaces));
    RecentRaces1->setObjectName("RecentRaces1");
    RecentRaces1->menuAction()->setObjectName("RecentRacesEntry");
    connect(NewRace1, &QAction::triggered, this, &TForm1::NewRace1Click);
    connect(OpenRace1, &QAction::triggered, this, &TForm1::OpenRace1Click);
    connect(SaveRace1, &QAction::triggered, this, &TForm1::SaveRace1Click);
    connect(SaveRaceAs1, &QAction::triggered, this, &TForm1::SaveRaceAs1Click);
    connect(this, &TForm1::calculated, this, &TForm1::raceCalculated);
    connect(session, &RaceSession::stateChanged, this, &TForm1::showRaceState);
    connect(session, &RaceSession::lastRaceRead, this, [this](const Race& race) {
        const auto done = CalculationOf(race, session->name());
        if (const QString* refused = std::get_if<QString>(&done)) {
            ShowErrorReport(this, *refused);
            return;
        }
        showRace(race, std::get<Calculation>(done));
    });
    setAcceptDrops(true);
    showRaceState();
}

void TForm1::openLastRace() {
    // once the window is on the screen: reading a large course beside the window's own
    // start (its libraries, fonts and first paint) would hold that up
    QWindow* shown = windowHandle();
    if (shown && !shown->isExposed()) {
        shown->installEventFilter(this);
        readRaceOnExpose = true;
        return;
    }
    session->readLastRace();
}

bool TForm1::startRaceReadOnExpose(QObject* watched, QEvent* event) {
    if (!readRaceOnExpose || watched != windowHandle() || event->type() != QEvent::Expose) return false;
    if (!windowHandle()->isExposed()) return false;
    readRaceOnExpose = false;
    windowHandle()->removeEventFilter(this);
    // after the first paint, which this exposure asks for
    QTimer::singleShot(0, session, &RaceSession::readLastRace);
    return true;
}

void TForm1::raceCalculated(const Calculation& done) {
    session->change([&](Race& race) {
        race.distance = lastDistance;
        race.direction = done.direction;
        race.lapKm = done.LapKm;
        race.lap = done.lap;
        race.goal = done.goal;
        race.loss = done.loss;
    });
}

void TForm1::showRaceState() {
    // The platform adds the program's name to a title that does not end with it, so that
    // "Kelmira[*]" would read "Kelmira* — Kelmira" once changed: a race with no name and
    // changes is 無題, and without changes the window has its own caption.
    QString name = session->name();
    if (name.isEmpty() && session->modified()) name = Words(texts::kUntitled);
    setWindowTitle(name.isEmpty() ? Words(texts::kTitle) : Words(texts::kRaceTitle).arg(name));
    setWindowModified(session->modified());
    if (plan) plan->setRaceName(session->name());
    fillRecentRaces();
}

void TForm1::fillRecentRaces() {
    RecentRaces1->clear();
    const QStringList recent = session->recent();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        QAction* entry = RecentRaces1->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        entry->setObjectName(QStringLiteral("recentRace%1").arg(i + 1));
        entry->setToolTip(QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this, [this, path] { openRaceFile(path); });
    }
    if (recent.isEmpty()) RecentRaces1->addAction(Words(texts::kNoRecentRaces))->setEnabled(false);
}

void TForm1::showRace(const Race& race, const Calculation& done) {
    // the plan's part before the calculation that the plan follows
    if (plan) plan->setRace(race);
    if (PastADay(race)) {
        // past a day: planned in the plan window, while the main window keeps its last calculation
        planWindow()->setRace(race);
        plan->planRace(race);
        RacePlan1->setEnabled(true);
        RacePlan1Click();
        return;
    }
    showDistance(QString::fromStdString(race.distance));
    (race.lapKm == 5 ? RadioButton2 : RadioButton1)->setChecked(true);
    SetPickerValue(dtpLap, race.lap);
    SetPickerValue(dtpTime, race.goal);
    SetPickerValue(dtLos, race.loss);
    edit1ExitPending = false;  // the box holds the race's number
    last = done;
    lastDistance = race.distance;
    showCalculation();
}

void TForm1::openRaceFile(const QString& path) {
    auto read = ReadRaceFile(path);
    if (const RaceRefused* refused = std::get_if<RaceRefused>(&read)) {
        ShowErrorReport(this, refused->message);
        return;
    }
    const Race& race = std::get<Race>(read);
    // a race whose calculation is refused changes nothing either
    const auto done = CalculationOf(race, QFileInfo(path).fileName());
    if (const QString* refused = std::get_if<QString>(&done)) {
        ShowErrorReport(this, *refused);
        return;
    }
    if (!settleUnsaved()) return;
    raceFolder = QFileInfo(path).absolutePath();
    const Calculation& calculation = std::get<Calculation>(done);
    const Race shown = AsCalculated(race, calculation);
    session->open(shown, path);
    showRace(shown, calculation);
}

void TForm1::NewRace1Click() {
    if (!settleUnsaved()) return;
    // the start values, which calculate
    const Race fresh;
    const auto done = CalculationOf(fresh, Words(texts::kUntitled));
    if (const QString* refused = std::get_if<QString>(&done)) {
        ShowErrorReport(this, *refused);
        return;
    }
    const Race shown = AsCalculated(fresh, std::get<Calculation>(done));
    session->startNew(shown);
    showRace(shown, std::get<Calculation>(done));
}

void TForm1::OpenRace1Click() {
    QFileDialog dialog(this, Words(texts::kRaceDialogOpen), controls::DialogFolder(raceFolder), Words(texts::kRaceFilter));
    dialog.setObjectName("raceOpenDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    openRaceFile(dialog.selectedFiles().front());
}

bool TForm1::SaveRace1Click() {
    if (session->path().isEmpty()) return SaveRaceAs1Click();
    if (const std::optional<RaceRefused> refused = session->saveAs(session->path())) {
        ShowErrorReport(this, refused->message);
        return false;
    }
    return true;
}

bool TForm1::SaveRaceAs1Click() {
    QFileDialog dialog(this, Words(texts::kRaceDialogSave), controls::DialogFolder(raceFolder), Words(texts::kRaceFilter));
    dialog.setObjectName("raceSaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(Words(texts::kRaceSuffix));
    const QString name = session->name().isEmpty() ? Words(texts::kRaceNewName) : session->name();
    dialog.selectFile(name + '.' + Words(texts::kRaceSuffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString target = dialog.selectedFiles().front();
    raceFolder = QFileInfo(target).absolutePath();
    if (const std::optional<RaceRefused> refused = session->saveAs(target)) {
        ShowErrorReport(this, refused->message);
        return false;
    }
    return true;
}

bool TForm1::settleUnsaved() {
    if (!session->modified()) return true;
    const QString name = session->name().isEmpty() ? Words(texts::kUntitled) : session->name();
    switch (AskToSave(this, Words(texts::kAskSave).arg(name))) {
    case SaveAnswer::Save: return SaveRace1Click();
    case SaveAnswer::Discard: session->discardChanges(); return true;
    case SaveAnswer::Cancel: return false;
    }
    return false;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!settleUnsaved()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DraggedRace(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DraggedRace(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // once the drop is over, so that its messages never open inside the drag
    QTimer::singleShot(0, this, [this, path] { openRaceFile(path); });
}

}  // namespace kelmira
