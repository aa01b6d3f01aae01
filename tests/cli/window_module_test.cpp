// The program without a usable window module, as after an incomplete installation:
// a copy of the built program in a folder of its own, its module beside it as the
// build lays it out, then renamed away or replaced by a file that is no module. The
// program must say so in one line and end with status 1, however it was started.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "tests/cli/program_run.h"

namespace {

class WindowModule : public QObject {
    Q_OBJECT

private slots:
    void init();
    void missingModuleIsOneLineAndStatus1_data();
    void missingModuleIsOneLineAndStatus1();
    void brokenModuleIsOneLineAndStatus1();
    void foundThroughPathLikeAnInstalledProgram();

private:
    QString programCopy() const { return root->filePath("app/kelmira"); }
    // where the program looks for its module: the build's own layout, program to module
    QString moduleCopy() const {
        return QDir::cleanPath(root->filePath("app/" + QDir(QFileInfo(KELMIRA_PROGRAM).path())
                                                           .relativeFilePath(KELMIRA_WINDOW_MODULE_FILE)));
    }
    // the run, ended after `wait` ms if it has not ended by then
    ProgramRun run(const QString& program, const QStringList& args, const QString& path = {}, int wait = 5000) const;

    std::unique_ptr<QTemporaryDir> root;
};

void WindowModule::init() {
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    QVERIFY(QDir().mkpath(QFileInfo(programCopy()).path()));
    QVERIFY(QDir().mkpath(QFileInfo(moduleCopy()).path()));
    QVERIFY(QFile::copy(KELMIRA_PROGRAM, programCopy()));
    QVERIFY(QFile::copy(KELMIRA_WINDOW_MODULE_FILE, moduleCopy()));
}

ProgramRun WindowModule::run(const QString& program, const QStringList& args, const QString& path, int wait) const {
    QProcessEnvironment environment = DisplaylessEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", root->path());
    if (!path.isEmpty()) environment.insert("PATH", path + ':' + environment.value("PATH"));
    return RunFile(program, args, environment, wait);
}

void WindowModule::missingModuleIsOneLineAndStatus1_data() {
    QTest::addColumn<bool>("throughPath");
    QTest::newRow("started by its path") << false;
    // argv[0] is then a bare name: the module is still found from the program's real file
    QTest::newRow("started through PATH") << true;
}

void WindowModule::missingModuleIsOneLineAndStatus1() {
    QFETCH(bool, throughPath);
    QVERIFY(QFile::rename(moduleCopy(), moduleCopy() + ".away"));
    const ProgramRun r = throughPath ? run("/bin/sh", {"-c", "exec kelmira"}, QFileInfo(programCopy()).path())
                                     : run(programCopy(), {});
    QVERIFY(r.finished);
    QCOMPARE(r.status, 1);
    QCOMPARE(QString::fromUtf8(r.err), "kelmira: ウィンドウのモジュール " + moduleCopy() +
                                           " がありません。インストールが不完全です。\n");
    QCOMPARE(r.out, QByteArray());
}

void WindowModule::brokenModuleIsOneLineAndStatus1() {
    QFile module(moduleCopy());
    QVERIFY(module.open(QIODevice::WriteOnly | QIODevice::Truncate));
    module.write("not a shared object\n");
    module.close();
    const ProgramRun r = run(programCopy(), {});
    QVERIFY(r.finished);
    QCOMPARE(r.status, 1);
    const QString err = QString::fromUtf8(r.err);
    const QString head = "kelmira: ウィンドウのモジュール " + moduleCopy() + " を読み込めません。インストールが不完全です。 ";
    QVERIFY2(err.startsWith(head), qPrintable(err));
    QVERIFY2(err.endsWith('\n') && err.count('\n') == 1, qPrintable(err));
}

// With the module in place, a program started by name opens its window (offscreen) and
// is still running when it is ended.
void WindowModule::foundThroughPathLikeAnInstalledProgram() {
    const ProgramRun r = run("/bin/sh", {"-c", "exec kelmira"}, QFileInfo(programCopy()).path(), 2000);
    QVERIFY2(!r.finished, r.err.constData());
}

}  // namespace

QTEST_GUILESS_MAIN(WindowModule)
#include "window_module_test.moc"
