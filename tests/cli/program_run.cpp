/*
 * Starts a program as a child process, waits for it within a time limit and hands back its exit
 * status and both outputs. The two RunProgram functions share one helper, which settles which
 * executable to run and leaves the process itself to RunFile. Nothing is kept from one run to the
 * next. The small functions at the end split command lines and build the values that tests compare
 * with.
 */
#include "tests/cli/program_run.h"

#include <QProcess>

QProcessEnvironment DisplaylessEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    return environment;
}

namespace {

// KELMIRA_TEST_PROGRAM, a command line, runs another build of the program in place of
// this one: "wine64 .../kelmira.exe" for the Windows build. Its text lines end in CR LF,
// which are read as LF, so that every case holds for both as written.
ProgramRun RunTheProgram(const QStringList& args, const QProcessEnvironment& environment,
                         const std::optional<QByteArray>& input = std::nullopt) {
    const QStringList other = QProcess::splitCommand(qEnvironmentVariable("KELMIRA_TEST_PROGRAM"));
    // An unset or empty variable splits into no words, which selects the program built here, with
    // 30 seconds to finish; another one gets 60.
    if (other.isEmpty()) return RunFile(KELMIRA_PROGRAM, args, environment, 30'000, input);
    ProgramRun run = RunFile(other.first(), other.mid(1) + args, environment, 60'000, input);
    run.out.replace("\r\n", "\n");
    run.err.replace("\r\n", "\n");
    return run;
}

}  // namespace

ProgramRun RunProgram(const QStringList& args, const QProcessEnvironment& environment) {
    return RunTheProgram(args, environment);
}

ProgramRun RunProgram(const QStringList& args, const QByteArray& input) {
    return RunTheProgram(args, DisplaylessEnvironment(), input);
}

ProgramRun RunFile(const QString& program, const QStringList& args, const QProcessEnvironment& environment,
                   int waitMs, const std::optional<QByteArray>& input) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    // Closing the channel gives the program its end of input; without it, one that reads to the
    // end would wait until the time ran out.
    if (input) {
        process.write(*input);
        process.closeWriteChannel();
    }
    ProgramRun run;
    run.finished = process.waitForFinished(waitMs);
    if (!run.finished) {
        process.kill();
        // The second wait lets the killed process really end before its status and output are
        // read.
        process.waitForFinished();
    }
    // A crashed or killed program gives -1, which no expected status of 0, 1 or 2 can match.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QStringList Words(const char* line) { return QString::fromUtf8(line).split(' ', Qt::SkipEmptyParts); }

QString Usage(const QString& fault) { return "kelmira: " + fault + "\n使い方は kelmira --help で表示します。\n"; }

QSet<QString> Keys(const QJsonObject& json) {
    const QStringList keys = json.keys();
    return {keys.begin(), keys.end()};
}
