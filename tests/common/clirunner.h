#pragma once

// Runs a built command-line program and collects what it printed.
#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace cw::test {

struct CliRun {
    int exitCode = -1; // -1 when the program did not end normally
    QByteArray out;
    QByteArray err;
};

inline CliRun runProgram(const QString &program, const QStringList &args, int timeoutMs = 60000)
{
    QProcess process;
    process.start(program, args);
    CliRun run;
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

inline CliRun runCli(const QStringList &args)
{
    return runProgram(QStringLiteral(CAPEWORK_CLI), args);
}

} // namespace cw::test
