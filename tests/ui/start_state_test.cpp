// The window as it opens: every control at its design value.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QWindow>

#include "tests/ui/form_driver.h"
#include "ui/main_form.h"

// Opens a fresh window in each test and reads it without calculating anything, so the tests do not
// depend on their order. Most of the checking is table-driven: controls_data holds one row per
// control, tagged with its object name, and controls looks the control up by that tag and compares
// it property by property. The other tests cover what a row cannot hold, such as the window frame,
// the menu, the Tab order and the file dialog's language.
class StartState : public QObject {
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void presetList();
    void tabOrderFollowsTheDesign();
    void fileDialogSpeaksJapanese();
    void noWindowLeaks();
};

void StartState::window() {
    FormDriver ui;
    QWidget& form = ui.form();
    QCOMPARE(form.objectName(), "Form1");
    // the title names no race at first, and marks none of it unsaved
    QCOMPARE(form.windowTitle(), "Kelmira");
    // The platform window keeps a title of its own, in which Qt has already resolved the [*]
    // placeholder for unsaved changes, so it is checked apart from the widget's.
    QCOMPARE(form.windowHandle()->title(), "Kelmira");
    QCOMPARE(form.size(), QSize(240, 259));
    QCOMPARE(form.minimumSize(), form.maximumSize());  // cannot be resized
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.backgroundRole(), QPalette::Button);
    // font() tells what was asked for, while fontInfo() below tells what the system matched. The
    // family check therefore needs that font installed on the machine running the test.
    QCOMPARE(form.font().pixelSize(), 12);
    QCOMPARE(form.fontInfo().family(), "IPAPGothic");  // the stand-in for the design's font
    QVERIFY(!form.windowIcon().isNull());
    // One kilometre per lap, in step with the "/1Km" button that presetList finds checked. The
    // type is spelled out because QCOMPARE wants both sides alike.
    QCOMPARE(ui.lapKm(), quint16{1});
}

void StartState::controls_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<QString>("fontFamily");

    // Positions count from the parent, not from the window: "lblLosLap" at (6, 83) inside a box at
    // (4, 120) sits at (10, 203) in the form. Moving a box leaves the rows of its children as they
    // are.
    const QString form = "Form1", distance = "GroupBox1", loss = "LapListBox";
    // Only the split list uses the fixed-width family; its lines are padded with spaces, which
    // line up only when all characters are equally wide.
    const QString p = "IPAPGothic", fixed = "IPAGothic";
    // name: parent, left/top/width/height, text, hint, visible, font
    QTest::newRow("Bevel1") << form << QRect(4, 52, 93, 65) << "" << "" << true << 12 << p;
    QTest::newRow("Bevel2") << form << QRect(148, 52, 89, 65) << "" << "" << true << 12 << p;
    QTest::newRow("Label2") << form << QRect(160, 65, 66, 12) << "ゴールタイム" << "" << true << 12 << p;
    QTest::newRow("Label3") << form << QRect(10, 67, 21, 12) << "LAP" << "" << true << 12 << p;
    // Goal and lap agree from the start: 42.195 Km at 5:00 is 03:30:58 with the half second
    // dropped.
    QTest::newRow("dtpTime") << form << QRect(156, 90, 73, 20) << "03:30:58" << "ゴールタイム" << true << 12 << p;
    QTest::newRow("dtpLap") << form << QRect(10, 90, 73, 20) << "00:05:00" << "ラップタイム" << true << 12 << p;
    QTest::newRow("GroupBox1") << form << QRect(4, 4, 233, 45) << "距離" << "" << true << 12 << p;
    QTest::newRow("Label1") << distance << QRect(204, 20, 16, 12) << "Km" << "" << true << 12 << p;
    QTest::newRow("cmb1") << distance << QRect(11, 16, 102, 20) << " フル" << "走る距離を選択します" << true << 12 << p;
    QTest::newRow("Edit1") << distance << QRect(136, 16, 65, 20) << "42.195"
                           << "左のリストから（手入力）を選択して、走る距離を入力します" << true << 12 << p;
    QTest::newRow("Button1") << form << QRect(100, 56, 45, 24) << "≫" << "ラップタイムからゴールタイムの算出" << true << 12 << p;
    QTest::newRow("Button2") << form << QRect(100, 88, 45, 22) << "≪" << "ゴールタイムからラップタイムの算出" << true << 12 << p;
    QTest::newRow("RadioButton1") << form << QRect(40, 56, 49, 17) << "/1Km" << "1キロラップ" << true << 12 << p;
    QTest::newRow("RadioButton2") << form << QRect(40, 72, 49, 17) << "/5Km" << "５キロラップ" << true << 12 << p;
    // This box and the controls in it use 13 pixels, except the split list, which stays at 12 like
    // the rest of the window.
    QTest::newRow("LapListBox") << form << QRect(4, 120, 233, 133) << "ロス計算の場合" << "" << true << 13 << p;
    QTest::newRow("Label4") << loss << QRect(8, 20, 65, 13) << "スタートロス" << "" << true << 13 << p;
    // Hidden at first together with "dtpLosLap"; the two are the only rows that expect false.
    QTest::newRow("lblLosLap") << loss << QRect(6, 83, 23, 13) << "LAP" << "" << false << 13 << p;
    QTest::newRow("dtLos") << loss << QRect(6, 37, 75, 21) << "00:00:00" << "スタート時の予想ロスタイム" << true << 13 << p;
    QTest::newRow("LapList") << loss << QRect(96, 12, 129, 113) << "" << "ロス加算つきラップリスト" << true << 12 << fixed;
    QTest::newRow("dtpLosLap") << loss << QRect(18, 101, 73, 21) << "00:00:00" << "ロス込みラップタイム" << false << 13 << p;
}

// The text a control shows, whatever its kind.
static QString Shown(QWidget* w) {
    // Formats the time value itself, so the picker's display format does not matter.
    if (auto* t = qobject_cast<QTimeEdit*>(w)) return t->time().toString("HH:mm:ss");
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    // Reports only whether there are entries, which is enough for a list that must open empty.
    if (auto* list = qobject_cast<QListWidget*>(w)) return list->count() ? "not empty" : "";
    // Kinds not listed above, and a null pointer too, count as showing no text.
    return "";
}

void StartState::controls() {
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(bool, visible);
    QFETCH(int, fontPixels);
    QFETCH(QString, fontFamily);

    FormDriver ui;
    QWidget* w = ui.control(QTest::currentDataTag());
    // Checked first because the geometry below is relative to this parent.
    QCOMPARE(w->parentWidget()->objectName(), parent);
    if (qobject_cast<QLabel*>(w) || qobject_cast<QRadioButton*>(w)) {
        // captions keep their place and grow only as far as their text needs
        QCOMPARE(w->pos(), geometry.topLeft());
        // A caption may be up to 8 pixels wider and 2 higher than designed but never smaller:
        // "Label3", 21 × 12 in the table, may reach 29 × 14.
        QVERIFY(w->width() >= geometry.width() && w->width() <= geometry.width() + 8);
        QVERIFY(w->height() >= geometry.height() && w->height() <= geometry.height() + 2);
        QVERIFY2(w->width() >= w->sizeHint().width(), "caption cut off");
    } else {
        QCOMPARE(w->geometry(), geometry);
    }
    QCOMPARE(Shown(w), text);
    QCOMPARE(w->toolTip(), hint);
    // True only if the control and all its parents are shown, so this also needs the window itself
    // to be open.
    QCOMPARE(w->isVisible(), visible);
    QVERIFY(w->isEnabled());
    QCOMPARE(w->fontInfo().pixelSize(), fontPixels);
    QCOMPARE(w->fontInfo().family(), fontFamily);
}

void StartState::presetList() {
    FormDriver ui;
    auto* combo = ui.control<QComboBox>("cmb1");
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    // Order counts as much as wording: the manual entry must stay at index 0, which the keyboard
    // tests pick before typing a distance.
    QCOMPARE(items, QStringList({"(手入力)", " 10 Km", " ハーフ", " フル", " 50 Km", "100 Km"}));
    QVERIFY(!combo->isEditable());
    QVERIFY(ui.control<QAbstractButton>("RadioButton1")->isChecked());
    QVERIFY(!ui.control<QAbstractButton>("RadioButton2")->isChecked());
    QStringList menu;
    // A separator has neither name nor text, so it adds a lone space, and the comparison below
    // covers its place as well.
    for (QAction* a : ui.control<QMenu>("PopupMenu1")->actions()) menu << a->objectName() + " " + a->text();
    // below a separator the race plan's entry, then the prediction's; below another the race file's
    QCOMPARE(menu, QStringList({"About1 バージョン情報", "N1 著作権について", "N2 ご要望", " ", "RacePlan1 レースプラン...",
                                "Predict1 記録から予測...", " ", "NewRace1 新しいレース", "OpenRace1 レースを開く...", "SaveRace1 レースを保存",
                                "SaveRaceAs1 名前を付けて保存...", "RecentRacesEntry 最近のレース"}));
}

void StartState::tabOrderFollowsTheDesign() {
    FormDriver ui;
    ui.control("cmb1")->setFocus(Qt::TabFocusReason);
    QStringList order{QApplication::focusWidget()->objectName()};
    // Nine controls take the focus, so ten steps from the first go once round and end on the
    // second; the repeated "cmb1" and "Edit1" show that the order wraps.
    for (int i = 0; i < 10; ++i) {
        ui.tab();
        QWidget* focus = QApplication::focusWidget();
        // a picker's inner line edit stands for the picker
        while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
        // If the climb ran out of parents, or nothing had the focus, "none" is recorded and the
        // comparison fails with a readable list.
        order << (focus ? focus->objectName() : "none");
    }
    // "RadioButton2" is absent because Tab enters a radio group at its checked button, and
    // "dtpLosLap" because a hidden control takes no focus.
    QCOMPARE(order, QStringList({"cmb1", "Edit1", "RadioButton1", "dtpLap", "dtpTime", "Button1", "Button2", "dtLos",
                                 "LapList", "cmb1", "Edit1"}));
}

// Qt's file dialog, as the window leaves it: in Japanese, the kinds of its entries (its type
// column) too, which Qt's own translation leaves in English. (A file's kind is its MIME
// type's comment, in the desktop's language.)
void StartState::fileDialogSpeaksJapanese() {
    // Comes before the lookups, which must see the translations in place while the window is open.
    FormDriver ui;
    // translate() hands back the source text when it finds no translation. An unchanged "&Open"
    // thus means Qt's Japanese file is not loaded, and the test is skipped rather than failed.
    if (QCoreApplication::translate("QFileDialog", "&Open") == "&Open") QSKIP("no qtbase_ja.qm");
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("races"));
    const QFileIconProvider kinds;
    // A real folder is made for this, since the kind is worked out from what is on the disk. The
    // root directory below counts as a drive, not as a folder.
    QCOMPARE(kinds.type(QFileInfo(dir.filePath("races"))), "フォルダ");
    QCOMPARE(kinds.type(QFileInfo("/")), "ドライブ");
}

void StartState::noWindowLeaks() {
    { FormDriver ui; }
    // Compared at once, with no waiting: the driver must have destroyed its form by the end of the
    // block, and a deletion left to the event loop would fail here.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// Supplies main() with a QApplication, which widgets need before any is created.
QTEST_MAIN(StartState)
#include "start_state_test.moc"
