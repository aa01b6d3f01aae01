// Latency of the windows: each runner action, from its input event on the real control
// until the window has painted its result, against its limit: one frame at 60 Hz for a
// marathon, 100 ms for the largest inputs. The windows run on the offscreen platform and
// are driven as the window tests drive them (tests/ui); each action runs once apart (its
// first time, which loads what a first opening loads), then RUNS times for the min,
// median and max. A limit is met when the median is within it; a course file, read off the
// window's thread, also never keeps that thread busy more than 50 ms at a time (a million
// points, which no runner has, planned within 2 s).
//   ui_latency [RUNS [GROUP...]]   RUNS: timed runs of each action (default 20); GROUP: only
//                                  these of calculate, strategy, 1000km, 100km, courses (for a profiler)
// The largest real course comes from the shared course files beside the source tree
// (../shared/gpx), when they are there; a course of a million points is made in a
// temporary folder.
// A benchmark, not a test: a missed limit is reported, and only a crash exits non-zero.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <expat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/common/course_maker.h"
#include "tests/ui/plan_driver.h"

namespace {

using namespace kelmira::testing_course;
using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(60);  // a run that never paints is reported, not waited for
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kLargestMs = 100.0;
// A course file is read off the window's thread: the thread is never busy longer than this
// at a time, and a file of a million points (which no runner has) is planned within kMillionMs.
constexpr double kBlockMs = 50.0;
constexpr double kMillionMs = 2000.0;

// Whether an object is a widget that shows part of an action's result.
using Shows = std::function<bool(const QObject*)>;

Shows Is(const QWidget* widget) {
    return [widget](const QObject* object) { return object == widget; };
}

// The viewport (where a list or a table paints its rows) of the view named name, in
// whatever window, once the view has rows to paint.
Shows ViewportOf(const QString& name) {
    return [name](const QObject* object) {
        const auto* view = qobject_cast<const QAbstractItemView*>(object->parent());
        return view && view->objectName() == name && view->viewport() == object && view->model()->rowCount() > 0;
    };
}

// The pages of the print preview: the viewport of the view that shows them, once there are pages.
Shows PreviewPages() {
    return [](const QObject* object) {
        const auto* view = qobject_cast<const QGraphicsView*>(object->parent());
        const auto* preview = view ? qobject_cast<const QPrintPreviewWidget*>(view->parent()) : nullptr;
        return preview && view->viewport() == object && preview->pageCount() > 0;
    };
}

// Notes the Paint event of every widget that shows the result, in any window, from when it is made.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::vector<Shows> shows) : shows_(std::move(shows)), painted_(shows_.size(), 0) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool done() const { return std::ranges::all_of(painted_, [](char p) { return p != 0; }); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            for (std::size_t i = 0; i < shows_.size(); ++i) {
                if (shows_[i](watched)) painted_[i] = 1;
            }
        }
        return false;
    }

private:
    std::vector<Shows> shows_;
    std::vector<char> painted_;
};

// The time of one run: on the clock (what the runner waits), and the CPU time the program
// used meanwhile, which says how much of the wait was work of its own on a shared machine.
struct Timing {
    double ms = 0.0;
    double cpuMs = 0.0;
    // the longest the window's thread went without turning its event loop: the input's
    // handler, or one pass of the loop (an upper bound of any one event's time)
    double blockMs = 0.0;
};

double CpuMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// One run of an action; nothing when its result was not painted within kGiveUp.
//
// The clock starts just before the input event, which QTest delivers synchronously: when
// the call returns, the handler has run and the windows have marked what changed. It stops
// at the first pass of the event loop after every widget that shows the result has had
// its Paint event. Qt paints all the dirty widgets of a window inside one UpdateRequest
// event and flushes the window's buffer at its end, so at that pass the paint has run to
// its end and the result is in the window. Every pending event is processed before the
// clock starts, so no widget is dirty from before: a Paint after the input is of the new
// state. On the offscreen platform the window's buffer is an image in memory; what is not
// timed is the display server's share (copying the buffer to the screen).
//
// closeModal: for an action that opens a modal dialog with its own event loop, which the
// poll closes once it has painted (untimed) so that the input call returns.
std::optional<Timing> TimeOnce(std::vector<Shows> shows, const std::function<void()>& input,
                               const std::function<void()>& closeModal = {}) {
    SettleEvents();
    PaintWatch watch(std::move(shows));
    std::optional<Clock::time_point> painted;
    double cpuAtPaint = 0.0;
    Clock::time_point start;
    QTimer poll;  // zero interval: once every pass of whichever event loop runs, nested ones too
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            qFatal("a message box opened: %s", qPrintable(box->text()));
        }
        if (painted) return;
        if (watch.done()) {
            painted = Clock::now();
            cpuAtPaint = CpuMs();
        }
        if ((painted || Clock::now() - start > kGiveUp) && closeModal) closeModal();
    });
    poll.start(0);
    const double cpuAtStart = CpuMs();
    const auto msSince = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    start = Clock::now();
    input();
    double blockMs = msSince(start);
    while (!painted && Clock::now() - start < kGiveUp) {
        const Clock::time_point turn = Clock::now();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        blockMs = std::max(blockMs, msSince(turn));
        if (!painted && watch.done()) {
            painted = Clock::now();
            cpuAtPaint = CpuMs();
        }
    }
    poll.stop();
    if (!painted) return std::nullopt;
    return Timing{std::chrono::duration<double, std::milli>(*painted - start).count(), cpuAtPaint - cpuAtStart,
                  blockMs};
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Action {
    Action(std::string what, double limit) : name(std::move(what)), limitMs(limit) {}

    std::string name;
    double limitMs;
    double blockLimitMs = 0.0;  // when not 0: the longest the window's thread may be busy at a time
    std::optional<Timing> first;
    std::vector<double> ms;
    std::vector<double> cpuMs;
    double blockMs = 0.0;  // the longest the window's thread was busy at a time, over the runs
    int gaveUp = 0;
    std::string skipped;  // why it was not run
    std::string note;     // what bounds it, printed under the table

    void add(const std::optional<Timing>& run) {
        if (!run) {
            ++gaveUp;
            return;
        }
        ms.push_back(run->ms);
        cpuMs.push_back(run->cpuMs);
        blockMs = std::max(blockMs, run->blockMs);
    }
    bool measured() const { return skipped.empty() && !ms.empty(); }
    bool within() const {
        return measured() && gaveUp == 0 && Median(ms) <= limitMs && (blockLimitMs == 0.0 || blockMs <= blockLimitMs);
    }
};

// Runs an action once apart, then `runs` times.
void Measure(Action& action, int runs, const std::function<std::optional<Timing>()>& once) {
    action.first = once();
    for (int i = 0; i < runs; ++i) action.add(once());
    std::fprintf(stderr, "  %s: done\n", action.name.c_str());
}

template <typename T = QWidget>
T* In(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(name);
    if (!found) qFatal("no control %s", name);
    return found;
}

// The main window on a distance (a preset's index, or typed when text is given), after ≫
// at its 5:00 a km, with the race plan window open on it, split every 1 km (the most rows).
QWidget* PlanOpen(PlanDriver& ui, int preset, const QString& typed = {}) {
    auto* presets = ui.main().control<QComboBox>("cmb1");
    PickByKeys(presets, preset);
    if (!typed.isEmpty()) ui.main().typeDistance(typed);
    ui.main().click("Button1");
    QWidget* plan = ui.openByShortcut();
    if (!plan) qFatal("the plan window did not open");
    PickByKeys(In<QComboBox>(plan, "splitEvery"), 0);
    return plan;
}

bool OnCourse(PlanDriver& ui) { return ui.table().front().contains(QString::fromUtf8("標高")); }

// ≫ and ≪ in turn on a marathon, the plan window open: both windows repaint.
void CalculateMarathon(std::deque<Action>& actions, int runs) {
    PlanDriver ui;
    QWidget* plan = PlanOpen(ui, 3);
    const std::vector<Shows> shows{ViewportOf("LapList"), ViewportOf("planTable"), Is(In(plan, "planChart"))};
    Action& forward = actions.emplace_back("≫ (Button1), marathon by 1 km, plan window open", kFrameMs);
    Action& reverse = actions.emplace_back("≪ (Button2), marathon by 1 km, plan window open", kFrameMs);
    auto* button1 = ui.main().control("Button1");
    auto* button2 = ui.main().control("Button2");
    const auto click = [&](QWidget* button) {
        return TimeOnce(shows, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    };
    // in turn, so that both see the same load
    forward.first = click(button1);
    reverse.first = click(button2);
    for (int i = 0; i < runs; ++i) {
        forward.add(click(button1));
        reverse.add(click(button2));
    }
    std::fprintf(stderr, "  ≫ and ≪: done\n");
}

// One arrow key in the strategy box of a marathon on a hilly course: -2.0 % and -1.5 % in turn.
void StrategyStep(std::deque<Action>& actions, int runs) {
    PlanDriver ui;
    QWidget* plan = PlanOpen(ui, 3);
    QTemporaryDir dir;
    const std::vector<Corner> hill{{0, 0}, {10, 0}, {20, 300}, {30, 0}, {42.195, 0}};
    DropFile(plan, Write(dir, "hill.gpx", CourseGpx(MakeCourse(hill, 42.5, 42'501, "丘越えマラソン"))));
    // read off the window's thread: in once the event loop has taken it
    for (const auto start = Clock::now(); !OnCourse(ui) && Clock::now() - start < kGiveUp;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (!OnCourse(ui)) qFatal("the marathon course did not load");
    auto* strategy = In<QDoubleSpinBox>(plan, "strategy");
    QTest::mouseClick(strategy, Qt::LeftButton);
    for (int i = 0; i < 4; ++i) QTest::keyClick(strategy, Qt::Key_Down);
    if (strategy->value() != -2.0) qFatal("the strategy is not at -2 %%");
    Action& action = actions.emplace_back("strategy, one arrow key, marathon by 1 km on a course", kFrameMs);
    bool up = true;
    Measure(action, runs, [&] {
        const Qt::Key key = up ? Qt::Key_Up : Qt::Key_Down;
        up = !up;
        return TimeOnce({ViewportOf("planTable"), Is(In(plan, "planChart"))}, [&] { QTest::keyClick(strategy, key); });
    });
}

// One arrow key in the strategy box of a 1,000 km race planned in the plan window's own
// boxes (200 hours, past a day), by 1 km with 50 cut-offs: 1,000 rows and more repaint.
void ThousandKm(std::deque<Action>& actions, int runs) {
    PlanDriver ui;
    QWidget* plan = PlanOpen(ui, 3);
    const auto type = [&](const char* name, const QString& text) {
        QWidget* box = In(plan, name);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    };
    type("planDistance", "1000");
    type("planGoal", "200:00:00");
    for (int i = 1; i <= 50; ++i) {
        type("cutoffKm", QString::number(i * 20 - 10));
        ui.typeTime("cutoffCloses", "08:00:00");
        ui.click("addCutoff");
    }
    const QStringList table = ui.table();
    if (table.size() < 1001 || !table.constLast().contains("200:00:00")) qFatal("the 1,000 km plan is not shown");
    auto* strategy = In<QDoubleSpinBox>(plan, "strategy");
    QTest::mouseClick(strategy, Qt::LeftButton);
    for (int i = 0; i < 4; ++i) QTest::keyClick(strategy, Qt::Key_Down);
    Action& action = actions.emplace_back("strategy, one arrow key, 1,000 km in 200 h by 1 km, 50 cut-offs", kFrameMs);
    bool up = true;
    Measure(action, runs, [&] {
        const Qt::Key key = up ? Qt::Key_Up : Qt::Key_Down;
        up = !up;
        return TimeOnce({ViewportOf("planTable"), Is(In(plan, "planChart"))}, [&] { QTest::keyClick(strategy, key); });
    });
}

// 200 lines of a 100 km race's guide, as a runner pastes them: a title, a table of 98
// cut-offs, a note, 50 sentences, 11 blocks of a place, its name and its time, the finish.
QString Guide() {
    const char* places[] = {"みどり橋", "港大橋", "さくら公園", "川沿い広場", "峠の茶屋", "湖畔駐車場", "旧街道入口"};
    const auto minutes = [](double km) { return 9 * 60 + static_cast<int>(km * 9.0); };  // 9 a km from 09:00
    const auto closes = [&](double km) {
        return QString("%1:%2").arg(minutes(km) / 60).arg(minutes(km) % 60, 2, 10, QChar('0'));
    };
    QStringList lines{"第12回 みなと湾岸100kmウルトラマラソン 関門閉鎖時刻", "", "関門名\t距離\t場所\t閉鎖時刻"};
    for (int i = 1; i <= 98; ++i) {
        lines << QString("第%1関門\t%2.0km\t%3\t%4").arg(i).arg(i).arg(QString::fromUtf8(places[i % 7]), closes(i));
    }
    lines << "" << "※ 関門を閉鎖時刻までに通過できなかった方は競技を終了していただきます。";
    for (int i = 0; i < 50; ++i) {
        const double km = i + 0.5;
        lines << QString("%1km地点の関門は%2時%3分に閉鎖します。").arg(km).arg(minutes(km) / 60).arg(minutes(km) % 60);
    }
    lines << "";
    for (int i = 0; i < 11; ++i) {
        const double km = 50.2 + 4.0 * i;
        lines << QString("%1km関門").arg(km) << QString::fromUtf8(places[i % 7]) + "東詰" << closes(km) << "";
    }
    lines << "ゴール 制限時間14時間（23:00まで）" << "※ 制限時間はスタートの号砲から計測します。";
    if (lines.size() != 200) qFatal("the guide has %lld lines", static_cast<long long>(lines.size()));
    return lines.join('\n');
}

// On 100 km: split points to 1 km (from 5 km), 貼り付け with a 200-line guide, 印刷... by 1 km.
void HundredKm(std::deque<Action>& actions, int runs) {
    PlanDriver ui;
    QWidget* plan = PlanOpen(ui, 5);
    auto* every = In<QComboBox>(plan, "splitEvery");
    Action& split = actions.emplace_back("split points 5 km -> 1 km, 100 km", kLargestMs);
    Measure(split, runs, [&] {
        QTest::keyClick(every, Qt::Key_Down);  // to 5 km, untimed
        SettleEvents();
        const auto ms = TimeOnce({ViewportOf("planTable"), Is(In(plan, "planChart"))},
                                 [&] { QTest::keyClick(every, Qt::Key_Up); });
        if (every->currentIndex() != 0) qFatal("the split points are not 1 km");
        return ms;
    });

    QGuiApplication::clipboard()->setText(Guide());
    Action& paste = actions.emplace_back("貼り付け: the paste dialog, 200-line guide, 100 km", kLargestMs);
    auto* pasteButton = In(plan, "pasteCutoffs");
    Measure(paste, runs, [&] {
        const auto ms = TimeOnce({ViewportOf("pasteRows")}, [&] { QTest::mouseClick(pasteButton, Qt::LeftButton); });
        QDialog* dialog = ui.pasteDialog();
        if (!dialog) qFatal("貼り付け opened no dialog");
        QTest::mouseClick(In(dialog, "pasteCancel"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ms;
    });

    Action& print = actions.emplace_back("印刷...: the print preview, 100 km band by 1 km", kLargestMs);
    auto* printButton = In(plan, "printBand");
    const auto close = [] {
        if (auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget())) preview->reject();
    };
    Measure(print, runs, [&] {
        return TimeOnce({PreviewPages()}, [&] { QTest::mouseClick(printButton, Qt::LeftButton); }, close);
    });
}

// The floor of reading a course file: expat alone going through the file's bytes, no
// handler set; median CPU ms of five.
double ScanFloorMs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    const QByteArray bytes = file.readAll();
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const double start = CpuMs();
        XML_Parser parser = XML_ParserCreateNS("UTF-8", '\x01');
        XML_Parse(parser, bytes.constData(), static_cast<int>(bytes.size()), XML_TRUE);
        XML_ParserFree(parser);
        times.push_back(CpuMs() - start);
    }
    return Median(times);
}

// A course file dropped on the plan window of a race of that distance (typed), read off
// the window's thread: timed until the plan on it is painted, with the longest the
// window's thread was busy at a time meanwhile (limit kBlockMs);
// コースを外す between runs, untimed, so that each drop changes the plan as a first one does.
void LoadCourse(Action& action, int runs, const QString& path, const QString& distance) {
    PlanDriver ui;
    QWidget* plan = PlanOpen(ui, 0, distance);
    auto* drop = In(plan, "dropCourse");
    Measure(action, runs, [&] {
        const auto ms = TimeOnce({ViewportOf("planTable"), Is(In(plan, "planChart"))}, [&] { DropFile(plan, path); });
        if (!OnCourse(ui)) qFatal("the course %s did not load", qPrintable(path));
        QTest::mouseClick(drop, Qt::LeftButton);
        return ms;
    });
    action.blockLimitMs = kBlockMs;
    action.note = QString("the window's thread busy at most %1 ms at a time (limit %2); expat alone goes through "
                          "the file in %3 ms of CPU")
                      .arg(action.blockMs, 0, 'f', 1)
                      .arg(kBlockMs, 0, 'f', 0)
                      .arg(ScanFloorMs(path), 0, 'f', 1)
                      .toStdString();
}

void Courses(std::deque<Action>& actions, int runs) {
    const QString largest = QDir(QStringLiteral(KELMIRA_SHARED_GPX)).filePath("prettygpx__diagonale_des_fous.gpx");
    Action& real = actions.emplace_back("course: diagonale_des_fous.gpx (40,718 points), 170.7 km by 1 km", kLargestMs);
    if (QFileInfo::exists(largest)) {
        LoadCourse(real, runs, largest, "170.7");
    } else {
        real.skipped = "skipped: no " + largest.toStdString();
    }

    QTemporaryDir dir;
    std::fprintf(stderr, "  making a course of 1,000,000 points...\n");
    const QString million =
        Write(dir, "million.gpx", CourseGpx(MakeCourse(HundredKmHills(), 100.0, 1'000'000, "百万点のコース")));
    Action& synthetic = actions.emplace_back(
        QString("course: 1,000,000 points (%1 MB), 100 km by 1 km").arg(QFileInfo(million).size() / 1e6, 0, 'f', 1).toStdString(),
        kMillionMs);
    LoadCourse(synthetic, runs, million, "100");
}

std::string LoadAverage() {
    QFile file("/proc/loadavg");
    if (!file.open(QIODevice::ReadOnly)) return "unknown";
    return file.readLine().trimmed().split(' ').mid(0, 3).join(' ').toStdString();
}

void Report(const std::deque<Action>& actions) {
    std::printf("\n%7s %8s %8s %8s %8s %8s  %-7s %s\n", "limit", "first", "min", "median", "max", "cpu", "verdict",
                "action (ms; cpu: median CPU time)");
    int within = 0, measured = 0;
    for (const Action& a : actions) {
        if (!a.measured()) {
            std::printf("%7.1f %53s  %s: %s\n", a.limitMs, "", a.name.c_str(), a.skipped.empty() ? "no run painted" : a.skipped.c_str());
            continue;
        }
        ++measured;
        within += a.within() ? 1 : 0;
        std::printf("%7.1f %8.1f %8.1f %8.1f %8.1f %8.1f  %-7s %s", a.limitMs, a.first ? a.first->ms : -1.0,
                    *std::ranges::min_element(a.ms), Median(a.ms), *std::ranges::max_element(a.ms), Median(a.cpuMs),
                    a.within() ? "within" : "OVER", a.name.c_str());
        if (a.gaveUp > 0) std::printf(" (%d runs not painted within %lld s)", a.gaveUp, static_cast<long long>(kGiveUp.count()));
        std::printf("\n");
    }
    for (const Action& a : actions) {
        if (a.measured() && !a.note.empty()) std::printf("  %s: %s\n", a.name.c_str(), a.note.c_str());
    }
    std::printf("\nui latency: %d of %d actions within their limits\n", within, measured);
}

// Qt's messages, less the offscreen platform's notes on window features it lacks, which
// it gives at every window shown.
void Messages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Messages);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::printf("ui latency: %d runs of each action after a first one, %s platform; load average at start %s\n", runs,
                qPrintable(QGuiApplication::platformName()), LoadAverage().c_str());
    std::fflush(stdout);

    const QStringList picked = app.arguments().mid(2);
    const struct {
        const char* name;
        void (*run)(std::deque<Action>&, int);
    } groups[] = {{"calculate", CalculateMarathon}, {"strategy", StrategyStep}, {"1000km", ThousandKm}, {"100km", HundredKm}, {"courses", Courses}};
    std::deque<Action> actions;  // a deque: references to those running stay valid as more are added
    for (const auto& group : groups) {
        if (picked.isEmpty() || picked.contains(group.name)) group.run(actions, runs);
    }
    Report(actions);
    std::printf("load average at end %s\n", LoadAverage().c_str());
    return 0;
}
