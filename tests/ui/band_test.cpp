// One pace band, two ways to get it: Ctrl+C in the window and `kelmira goal | lap` in a
// terminal. For the same inputs the two give the same bytes.
#include <QApplication>
#include <QClipboard>

#include "tests/cli/program_run.h"
#include "tests/ui/form_driver.h"

class Band : public QObject {
    Q_OBJECT

private slots:
    void terminalGivesTheCopiedBand_data();
    void terminalGivesTheCopiedBand();
    void cleanup();
};

void Band::terminalGivesTheCopiedBand_data() {
    QTest::addColumn<bool>("forward");  // "≫" and goal, or "≪" and lap
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("time");  // the lap going forward, the goal going back
    QTest::addColumn<QString>("loss");  // empty: the window's own, none
    QTest::addColumn<bool>("per5");
    QTest::newRow("≫ start values") << true << "42.195" << "00:05:00" << "" << false;
    QTest::newRow("≪ start values") << false << "42.195" << "03:30:58" << "" << false;
    QTest::newRow("≫ with a loss") << true << "42.195" << "00:05:00" << "00:01:30" << false;
    QTest::newRow("≪ with a loss") << false << "42.195" << "03:30:58" << "00:01:30" << false;
    QTest::newRow("≫ per 5 km") << true << "42.195" << "00:25:00" << "" << true;
    QTest::newRow("≪ per 5 km with a loss") << false << "42.195" << "03:30:58" << "00:01:30" << true;
    QTest::newRow("≪ half") << false << "21.0975" << "01:29:59" << "00:00:45" << false;
    QTest::newRow("≫ 100 km") << true << "100" << "00:06:30" << "00:03:00" << false;
    QTest::newRow("≫ typed as 1e2") << true << "1e2" << "00:04:00" << "" << false;
    QTest::newRow("≪ 3 km, no 5 km point") << false << "3" << "00:12:34" << "" << false;
    QTest::newRow("≪ loss longer than the goal") << false << "10" << "00:20:00" << "00:25:00" << false;
    QTest::newRow("≫ zero distance") << true << "0" << "00:05:00" << "" << false;
}

void Band::terminalGivesTheCopiedBand() {
    QFETCH(bool, forward);
    QFETCH(QString, distance);
    QFETCH(QString, time);
    QFETCH(QString, loss);
    QFETCH(bool, per5);

    FormDriver ui;
    if (distance != "42.195") {
        ui.pickPreset(0);
        ui.typeDistance(distance);
    }
    if (per5) ui.click("RadioButton2");
    ui.typeTime(forward ? "dtpLap" : "dtpTime", time);
    if (!loss.isEmpty()) ui.typeTime("dtLos", loss);
    ui.click(forward ? "Button1" : "Button2");
    QGuiApplication::clipboard()->setText("before");
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Copy);
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY2(copied.contains('\n'), qPrintable(copied));  // a band, not what was there before

    QStringList args{forward ? "goal" : "lap", distance, time};
    if (!loss.isEmpty()) args << "--loss" << loss;
    if (per5) args << "--per5";
    const ProgramRun run = RunProgram(args);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, "");
    QCOMPARE(run.out, copied.toUtf8());
}

void Band::cleanup() { QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0); }

QTEST_MAIN(Band)
#include "band_test.moc"
