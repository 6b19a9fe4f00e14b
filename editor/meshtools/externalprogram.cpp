/*
 * Builds and runs commands for external programs. commandForProgram checks the executable and
 * decides how to launch it. On Windows it runs the file directly. Elsewhere it runs the file
 * directly when it is executable, or through wine when it starts with "MZ", rewriting absolute
 * argument paths for wine's Z: drive. prepareProcess copies a command into a QProcess, and
 * runAndWait starts it and blocks until it ends.
 */
#include "externalprogram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace cw
{

QString findWine()
{
    // Searches the PATH for an executable named wine; QStandardPaths returns an empty string when
    // there is none.
    return QStandardPaths::findExecutable(QStringLiteral("wine"));
}

bool isWindowsProgram(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened counts as not a Windows program, and so does a file shorter
    // than two bytes.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(2) == "MZ";
}

ExternalCommand commandForProgram(const QString &executable, const QStringList &arguments,
                                  const QString &workingFolder, const QString &wine, QString *error)
{
    ExternalCommand command;
    command.workingFolder = workingFolder;
    const QFileInfo info(executable);
    // On failure the command comes back with an empty program and *error set, so error must not be
    // null on these paths.
    if (!info.isFile()) {
        *error = QStringLiteral("The program %1 was not found.")
                     .arg(QDir::toNativeSeparators(executable));
        return command;
    }
#ifdef Q_OS_WIN
    command.program = executable;
    command.arguments = arguments;
    Q_UNUSED(wine);
#else
    if (isWindowsProgram(executable)) {
        if (wine.isEmpty()) {
            *error = QStringLiteral("%1 is a Windows program; install wine to run it.")
                         .arg(info.fileName());
            return command;
        }
        command.program = wine;
        command.arguments.append(executable);
        for (const QString &argument : arguments) {
            if (argument.startsWith(QLatin1Char('/'))) {
                QString windowsPath = QStringLiteral("Z:") + argument;
                windowsPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
                command.arguments.append(windowsPath);
            } else {
                command.arguments.append(argument);
            }
        }
        return command;
    }
    // A file that is not a Windows program must carry the executable permission to be run
    // directly.
    if (!info.isExecutable()) {
        *error = QStringLiteral("The program %1 cannot be run.")
                     .arg(QDir::toNativeSeparators(executable));
        return command;
    }
    command.program = executable;
    command.arguments = arguments;
#endif
    return command;
}

void prepareProcess(QProcess &process, const ExternalCommand &command)
{
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setWorkingDirectory(command.workingFolder);
    // ForwardedChannels sends the program's output and error output to this process's own
    // channels.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
}

ProgramResult runAndWait(const ExternalCommand &command)
{
    ProgramResult result;
    QProcess process;
    prepareProcess(process, command);
    process.start();
    // -1 waits with no limit. If the program fails to start, started stays false and the reason
    // goes into errorText.
    if (!process.waitForStarted(-1)) {
        result.errorText = process.errorString();
        return result;
    }
    result.started = true;
    // exitCode only has meaning for a normal exit; crashed tells the two cases apart.
    process.waitForFinished(-1);
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    return result;
}

} // namespace cw
