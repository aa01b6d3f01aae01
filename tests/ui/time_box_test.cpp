// Every time box of every window, typed into as a runner types on a keyboard (a colon is
// a shifted key): a colon moves to the box's next field unless the digits moved there
// already, and the focus stays; a field typed past what it holds is refused and
// the box keeps what it held; and the whole time shows, ten hours and more too. The
// suite runs twice: at the design size and at 150 % (QT_SCALE_FACTOR=1.5).
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimeEdit>

#include "tests/ui/plan_driver.h"

namespace {

// The boxes, their start values (HH:mm:ss) and whether those fit the box in its own
// font: the loss lap's 13-pixel digits in its 73-pixel box are two pixels too wide.
struct Box {
    const char* name;
    const char* start;
    bool startFits = true;
};
constexpr Box kBoxes[] = {
    {"dtpLap", "00:05:00"},  {"dtpTime", "03:30:58"},      {"dtLos", "00:00:00"},     {"dtpLosLap", "00:04:59", false},
    {"gunTime", "09:00:00"}, {"cutoffCloses", "12:00:00"}, {"recentTime", "00:50:00"},
};

// Every window open, every time box shown: the main window after "≪" (which shows the
// loss lap), its race plan and its prediction window.
class AllWindows {
public:
    AllWindows() {
        ui_.main().click("Button2");
        if (!ui_.openByShortcut()) qFatal("the race plan did not open");
        ui_.backToMain();
        QTest::keyClick(&ui_.main().form(), Qt::Key_E, Qt::ControlModifier);
        auto* predict = ui_.main().form().findChild<QWidget*>("PredictWindow");
        if (!predict || !QTest::qWaitForWindowActive(predict)) qFatal("the prediction window did not open");
    }

    static QTimeEdit* box(const char* name) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = window->findChild<QTimeEdit*>(name)) return found;
        }
        qFatal("no time box %s", name);
    }
    static QString time(const char* name) { return box(name)->time().toString("HH:mm:ss"); }

private:
    PlanDriver ui_;
};

QLineEdit* EditOf(QTimeEdit* box) { return box->findChild<QLineEdit*>(); }

// Brings the box's window to the front, clicks the box and selects all of it with
// Ctrl+A, as the runner did; false when it could not.
bool SelectAll(QTimeEdit* box) {
    box->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(box->window())) return false;
    QLineEdit* edit = EditOf(box);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2));
    if (!QTest::qWaitFor([&] { return edit->hasSelectedText(); })) return false;  // the clicked field
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    return edit->selectedText() == edit->text();
}

// The columns that hold text, as [first, last): pixels near black. Anti-aliased edges
// and the box's grey frame are lighter; a selection would be white on blue.
struct Ink {
    int first = -1;
    int last = -1;
    int width() const { return last - first; }
};
Ink InkOf(const QImage& image) {
    Ink ink;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) < 110) {
                if (ink.first < 0) ink.first = x;
                ink.last = x + 1;
                break;
            }
        }
    }
    return ink;
}

// The text as it looks whole: drawn in the font on white, wide enough, at the pixel ratio.
QImage Whole(const QString& text, const QFont& font, qreal ratio) {
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 20, metrics.height() + 4);
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(10, 2 + metrics.ascent()), text);
    return image;
}

}  // namespace

class TimeBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void colonMovesToTheNextField_data();
    void colonMovesToTheNextField();
    void fieldPastWhatItHoldsIsRefused_data();
    void fieldPastWhatItHoldsIsRefused();
    void wholeTimeShows_data();
    void wholeTimeShows();
    void startValuesKeepTheirFont();
    void inputMethodDigitsAreTaken_data();
    void inputMethodDigitsAreTaken();
    void cleanup();
};

void TimeBoxTest::initTestCase() {
    // the 150 % run is one: the windows draw at the scale asked for
    FormDriver ui;
    QCOMPARE(ui.form().devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
}

void TimeBoxTest::colonMovesToTheNextField_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("from");  // the field clicked first: 0 the hours (then Ctrl+A), 1 the minutes
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // the ways a runner types a time, each into every box; "hh" and "mm:ss" are the box's before
    struct Typed {
        const char* name;
        int from;
        const char* typed;
        const char* shown;
    };
    constexpr Typed kTyped[] = {
        {"H:MM:SS", 0, "0:04:50", "00:04:50"},
        {"H:MM:SS past one hour", 0, "4:05:06", "04:05:06"},
        {"HH:MM:SS, minutes zero", 0, "13:00:00", "13:00:00"},
        {"HH:MM:SS, ten o'clock", 0, "10:30:00", "10:30:00"},
        {"HH:MM:SS, every field", 0, "12:34:56", "12:34:56"},
        {"one digit a field", 0, "4:5:6", "04:05:06"},
        {"two digits a field, no colon", 0, "000450", "00:04:50"},
        {"two-digit hours, one-digit minutes", 0, "12:3:4", "12:03:04"},
        {"colon after the last field", 0, "12:34:56:", "12:34:56"},
        {"hours alone", 0, "4:", "04:mm:ss"},
        {"M:SS from the minutes", 1, "4:50", "hh:04:50"},
        {"MM:SS from the minutes", 1, "12:34", "hh:12:34"},
    };
    for (const Box& b : kBoxes) {
        const QString start = b.start;
        for (const Typed& t : kTyped) {
            const QString shown = QString(t.shown).replace("hh", start.left(2)).replace("mm:ss", start.mid(3));
            QTest::addRow("%s %s", b.name, t.name) << b.name << t.from << t.typed << shown;
        }
    }
}

namespace {

// Types text as a keyboard sends it: a colon is a shifted key, so Shift goes down on its
// own first and comes up after.
void TypeAsKeyboard(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        if (c != u':') {
            QTest::keyClicks(box, QString(c));
            continue;
        }
        QTest::keyPress(box, Qt::Key_Shift);
        QTest::keyClick(box, ':', Qt::ShiftModifier);
        QTest::keyRelease(box, Qt::Key_Shift);
    }
}

// Clicks the minutes of a box: between its two colons.
bool ClickMinutes(QTimeEdit* box) {
    box->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(box->window())) return false;
    QLineEdit* edit = EditOf(box);
    const QString text = edit->text();
    const QFontMetrics metrics(edit->font());
    const int colon = text.indexOf(u':');
    const int x = metrics.horizontalAdvance(text.left(colon + 1)) + metrics.horizontalAdvance(u'0');
    // the first click brings the focus, and a window just activated selects its first field
    // then; the second lands in the field clicked
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3 + x, edit->height() / 2));
        if (!QTest::qWaitFor([&] { return box->hasFocus(); })) return false;
    }
    return QTest::qWaitFor([&] { return edit->selectedText() == text.mid(colon + 1, 2); });
}

}  // namespace

// Typed over the selected field(s), the time lands in that box, field by field, and the
// focus stays there: no other box changes.
void TimeBoxTest::colonMovesToTheNextField() {
    QFETCH(QString, box);
    QFETCH(int, from);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    AllWindows all;
    BoxCloser boxes;
    QTimeEdit* typedInto = AllWindows::box(qPrintable(box));
    QVERIFY(from == 0 ? SelectAll(typedInto) : ClickMinutes(typedInto));
    TypeAsKeyboard(typedInto, typed);
    QCOMPARE(AllWindows::time(qPrintable(box)), shown);
    QCOMPARE(QApplication::focusWidget(), typedInto);
    for (const Box& other : kBoxes) {
        if (box != other.name) QCOMPARE(AllWindows::time(other.name), other.start);
    }
    QVERIFY(boxes.seen().isEmpty());
}

void TimeBoxTest::fieldPastWhatItHoldsIsRefused_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");    // up to the digit that is refused: the box opens there
    QTest::addColumn<QString>("message");
    const QString tail = " は時間ではありません (0:00:00 から 23:59:59 まで)";
    QTest::newRow("goal of 40 hours") << "dtpTime" << "40" << "'40:30:58'" + tail;
    QTest::newRow("goal of 24 hours") << "dtpTime" << "24" << "'24:30:58'" + tail;
    QTest::newRow("goal's seconds") << "dtpTime" << "3:30:75" << "'3:30:75'" + tail;
    QTest::newRow("lap of 25 hours") << "dtpLap" << "25" << "'25:05:00'" + tail;
    QTest::newRow("lap's minutes") << "dtpLap" << "0:60" << "'0:60:00'" + tail;
    QTest::newRow("loss of 99 hours") << "dtLos" << "99" << "'99:00:00'" + tail;
    QTest::newRow("loss lap") << "dtpLosLap" << "30" << "'30:04:59'" + tail;
    QTest::newRow("gun") << "gunTime" << "24" << "'24:00:00'" + tail;
    QTest::newRow("cut-off") << "cutoffCloses" << "12:61" << "'12:61:00'" + tail;
    QTest::newRow("recent race") << "recentTime" << "0:50:60" << "'0:50:60'" + tail;
}

// The window's message, then the box as it was before the typing began, the focus still
// there and its first typed field selected: typing again goes in from there.
void TimeBoxTest::fieldPastWhatItHoldsIsRefused() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    AllWindows all;
    BoxCloser boxes;
    QTimeEdit* typedInto = AllWindows::box(qPrintable(box));
    const QString before = AllWindows::time(qPrintable(box));
    QVERIFY(SelectAll(typedInto));
    QTest::keyClicks(typedInto, typed);
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().front().text, message);
    QCOMPARE(boxes.seen().front().title, "Kelmira");
    QCOMPARE(boxes.seen().front().icon, QMessageBox::NoIcon);
    QCOMPARE(AllWindows::time(qPrintable(box)), before);
    QTRY_COMPARE(typedInto->window()->focusWidget(), typedInto);
    QTest::keyClicks(typedInto, "1:02:03");
    QCOMPARE(AllWindows::time(qPrintable(box)), "01:02:03");
    QCOMPARE(boxes.seen().size(), 1);
}

void TimeBoxTest::wholeTimeShows_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    for (const Box& b : kBoxes) {
        for (const char* time : {"23:59:59", "20:00:00", "10:11:11"}) {
            QTest::addRow("%s %s", b.name, time) << b.name << time;
        }
    }
}

// Typed, then left with Tab: the box draws every digit of its time, none cut off at
// either side, as wide as the time drawn whole in the box's font.
void TimeBoxTest::wholeTimeShows() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    AllWindows all;
    QTimeEdit* typedInto = AllWindows::box(qPrintable(box));
    QVERIFY(SelectAll(typedInto));
    QTest::keyClicks(typedInto, typed);
    QTest::keyClick(typedInto, Qt::Key_Tab);
    QLineEdit* edit = EditOf(typedInto);
    QTRY_VERIFY(!typedInto->hasFocus());
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->text(), typed);

    const QImage shown = typedInto->grab(edit->geometry()).toImage();
    const Ink ink = InkOf(shown);
    const Ink whole = InkOf(Whole(edit->text(), edit->font(), shown.devicePixelRatio()));
    QVERIFY2(ink.first > 0 && ink.last < shown.width(),
             qPrintable(QString("ink from %1 to %2 of %3").arg(ink.first).arg(ink.last).arg(shown.width())));
    QVERIFY2(qAbs(ink.width() - whole.width()) <= 2,
             qPrintable(QString("%1 pixels of ink, %2 whole").arg(ink.width()).arg(whole.width())));
}

// A time that fits in the box keeps the box's own font: the windows look as they did.
void TimeBoxTest::startValuesKeepTheirFont() {
    AllWindows all;
    for (const Box& b : kBoxes) {
        QTimeEdit* box = AllWindows::box(b.name);
        QCOMPARE(EditOf(box)->font() == box->font(), b.startFits);
    }
}

void TimeBoxTest::inputMethodDigitsAreTaken_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("committed");  // what a Japanese input method hands over
    QTest::addColumn<QString>("shown");
    for (const Box& b : kBoxes) {
        QTest::addRow("%s, full-width time", b.name) << b.name << "１３：０５：０６" << "13:05:06";
        QTest::addRow("%s, full-width digits", b.name) << b.name << "０００４５０" << "00:04:50";
    }
    QTest::newRow("time typed half by keys, half by the input method") << "gunTime" << "1０:3０" << "10:30:00";
    // the number boxes of the plan and prediction windows
    QTest::newRow("strategy") << "strategy" << "－２" << "-2";
    QTest::newRow("cut-off distance") << "cutoffKm" << "２５．５" << "25.5";
    QTest::newRow("exponent") << "exponent" << "１．１" << "1.1";
    QTest::newRow("recent race distance") << "recentKm" << "４２．１９５" << "42.195";
}

QString ValueOf(QWidget* box) {
    if (auto* time = qobject_cast<QTimeEdit*>(box)) return time->time().toString("HH:mm:ss");
    if (auto* number = qobject_cast<QDoubleSpinBox*>(box)) return QString::number(number->value());
    return qobject_cast<QLineEdit*>(box)->text();
}

// Full-width digits, colons, stops and signs committed over what the box held read as the
// ASCII keys would; in the time boxes the fields fill as typed keys fill them.
void TimeBoxTest::inputMethodDigitsAreTaken() {
    QFETCH(QString, box);
    QFETCH(QString, committed);
    QFETCH(QString, shown);
    AllWindows all;
    BoxCloser boxes;
    QWidget* typedInto = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!typedInto) typedInto = window->findChild<QWidget*>(box);
    }
    QVERIFY(typedInto);
    // the recent race's distance box takes typing under (手入力), as the main window's does
    if (box == "recentKm") PickByKeys(typedInto->window()->findChild<QComboBox*>("recentPreset"), 0);
    if (auto* time = qobject_cast<QTimeEdit*>(typedInto)) {
        QVERIFY(SelectAll(time));
    } else {
        typedInto->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(typedInto->window()));
        QTest::mouseClick(typedInto, Qt::LeftButton);
        QTRY_VERIFY(typedInto->hasFocus());
        QTest::keyClick(typedInto, Qt::Key_A, Qt::ControlModifier);
    }
    // the runner may type some of it on the ASCII keys: those go as keys, the rest committed
    for (const QChar c : committed) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(typedInto, QString(c));
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(typedInto, &commit);
    }
    if (auto* number = qobject_cast<QAbstractSpinBox*>(typedInto)) number->interpretText();
    QCOMPARE(ValueOf(typedInto), shown);
    QVERIFY(boxes.seen().isEmpty());
}

void TimeBoxTest::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
}

QTEST_MAIN(TimeBoxTest)
#include "time_box_test.moc"
