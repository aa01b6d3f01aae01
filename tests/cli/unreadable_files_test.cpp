// Files a command is named that it must not read as they are: a FIFO (whose open would
// wait for a writer for ever), a device, a file over the cap (which would grow memory
// until the program aborts). Each command refuses them at once, status 1, the message
// naming the file.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "tests/cli/program_run.h"

namespace {

const QString kNotAFile = QStringLiteral("通常のファイルではないため読み込みません。");
const QString kTooBig = QStringLiteral("ファイルが 64 MiB を超えています。");
constexpr qint64 kCap = 64 * 1024 * 1024;

}  // namespace

class UnreadableFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedAtOnce_data();
    void refusedAtOnce();
    void standardInputOverTheCap();

private:
    QTemporaryDir folder;
};

void UnreadableFiles::initTestCase() {
    QVERIFY(folder.isValid());
    QCOMPARE(mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0600), 0);
    // 2 GB that take no room on the disk
    QFile big(folder.filePath("big.txt"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(2'000'000'000));
}

void UnreadableFiles::refusedAtOnce_data() {
    QTest::addColumn<QString>("command");  // %1 is the file
    QTest::addColumn<QString>("file");     // in the test's folder, or a path from the root
    QTest::addColumn<QString>("message");
    const QString pipe = QStringLiteral("「pipe」: ") + kNotAFile;
    QTest::newRow("cutoffs, a FIFO") << "cutoffs %1" << "pipe" << pipe;
    QTest::newRow("plan --cutoffs-file, a FIFO") << "plan 42.195 --lap 6:00 --cutoffs-file %1" << "pipe" << pipe;
    QTest::newRow("plan --course, a FIFO") << "plan 42.195 --lap 6:00 --course %1" << "pipe" << pipe;
    QTest::newRow("plan --race, a FIFO") << "plan --race %1" << "pipe" << pipe;
    QTest::newRow("race show, a FIFO") << "race show %1" << "pipe" << pipe;
    QTest::newRow("cutoffs, a device") << "cutoffs %1" << "/dev/zero" << QStringLiteral("「zero」: ") + kNotAFile;
    QTest::newRow("cutoffs, 2 GB") << "cutoffs %1" << "big.txt" << QStringLiteral("「big.txt」: ") + kTooBig;
    QTest::newRow("plan --cutoffs-file, 2 GB")
        << "plan 42.195 --lap 6:00 --cutoffs-file %1" << "big.txt" << QStringLiteral("「big.txt」: ") + kTooBig;
}

void UnreadableFiles::refusedAtOnce() {
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, message);
    const QString path = file.startsWith('/') ? file : folder.filePath(file);
    QStringList args = Words(command.toUtf8().constData());
    args.replaceInStrings(QStringLiteral("%1"), path);
    const ProgramRun run = RunProgram(args);
    QVERIFY(run.finished);
    QCOMPARE(run.status, 1);
    QCOMPARE(QString::fromUtf8(run.err).trimmed(), message);
    QVERIFY(run.out.isEmpty());
}

// A pipe on standard input ("-") is read, but no further than the cap.
void UnreadableFiles::standardInputOverTheCap() {
    const ProgramRun run = RunProgram({"cutoffs", "-"}, QByteArray(kCap + 1, '\n'));
    QVERIFY(run.finished);
    QCOMPARE(run.status, 1);
    QCOMPARE(QString::fromUtf8(run.err).trimmed(), QStringLiteral("「-」: ") + kTooBig);
}

QTEST_GUILESS_MAIN(UnreadableFiles)
#include "unreadable_files_test.moc"
