#include "programwaitdialog.h"

#include <QEventLoop>
#include <QProcess>
#include <QProgressDialog>

namespace cw
{

ProgramResult runWithWaitDialog(const ExternalCommand &command, const QString &label,
                                QWidget *parent)
{
    ProgramResult result;
    QProcess process;
    prepareProcess(process, command);

    QProgressDialog waiting(label, QStringLiteral("&Cancel"), 0, 0, parent);
    waiting.setObjectName(QStringLiteral("programWait"));
    waiting.setWindowTitle(QStringLiteral("Capework"));
    waiting.setWindowModality(Qt::WindowModal);
    waiting.setAutoClose(false);
    waiting.setAutoReset(false);
    // Shown at once: while the program runs the event loop below answers
    // input, and a second click on the window that started it must not start
    // the same work again over files the first run is still changing.
    waiting.show();

    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    QObject::connect(&waiting, &QProgressDialog::canceled, &process, &QProcess::kill);

    process.start();
    if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart)
        loop.exec();
    if (process.error() == QProcess::FailedToStart) {
        result.errorText = process.errorString();
        return result;
    }
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    result.started = true;
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    return result;
}

} // namespace cw
