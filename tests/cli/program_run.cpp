#include "tests/cli/program_run.h"

#include <QProcess>

QProcessEnvironment DisplaylessEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    return environment;
}

ProgramRun RunProgram(const QStringList& args, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(KELMIRA_PROGRAM, args);
    ProgramRun run;
    run.finished = process.waitForFinished(30'000);
    if (!run.finished) process.kill();
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
