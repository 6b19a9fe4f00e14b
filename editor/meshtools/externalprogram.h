#pragma once

#include <QString>
#include <QStringList>

class QProcess;

namespace cw
{

// One run of an external program: the program and its arguments as a list
// (never a command line for a shell) and the folder it starts in.
struct ExternalCommand {
    QString program;
    QStringList arguments;
    QString workingFolder;
};

struct ProgramResult {
    bool started = false;
    bool crashed = false;
    int exitCode = 0;
    QString errorText; // why it did not start, empty otherwise
};

// The installed wine program, or an empty string.
QString findWine();

// True when the file is a Windows program (it starts with the "MZ" mark).
bool isWindowsProgram(const QString &path);

// The command that runs `executable` with `arguments`. Where the system is
// not Windows, a Windows program is run through `wine`, and absolute paths
// among the arguments are given in the Windows form wine shows for them
// ("Z:\home\..."). Returns an empty program and sets `error` when the
// program is missing or cannot be run here.
ExternalCommand commandForProgram(const QString &executable, const QStringList &arguments,
                                  const QString &workingFolder, const QString &wine,
                                  QString *error);

// Gives `process` the command's program, arguments and working folder; its
// output goes to the editor's own.
void prepareProcess(QProcess &process, const ExternalCommand &command);

// Starts the command and blocks until it ends, without a time limit.
ProgramResult runAndWait(const ExternalCommand &command);

} // namespace cw
