// capework-cli backups DATFOLDER: the game data backups of a DAT folder.
#include "clicommand.h"

#include "gamedatabackup.h"

#include <QDir>

namespace cw::cli
{

// Exactly one argument that does not start with "-" is accepted; anything else prints the usage
// and exits with ExitUsage. A missing folder gives ExitRefused. An empty backup list is not an
// error: the command prints the backup root and exits with ExitOk.
int runBackups(const QStringList &args, CliIo &io)
{
    if (args.size() != 1 || args.first().startsWith(u'-')) {
        printCommandUsage(findCommand("backups"), io.err);
        return ExitUsage;
    }
    const QString datFolder = args.first();
    if (!QDir(datFolder).exists()) {
        io.err << "capework-cli: DAT Files Folder does not exist: " << datFolder << '\n';
        return ExitRefused;
    }
    const QList<GameDataBackupInfo> backups = GameDataBackups::list(datFolder);
    if (backups.isEmpty()) {
        io.out << "No backups in "
               << QDir::toNativeSeparators(GameDataBackups::backupRoot(datFolder)) << '\n';
        return ExitOk;
    }
    // Newest first: name, time made, the files it holds.
    for (const GameDataBackupInfo &backup : backups) {
        io.out << backup.name << "  " << backup.made.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
               << "  " << backup.files.join(QStringLiteral(", "));
        // Files that the backup records as absent follow in parentheses.
        if (!backup.absent.isEmpty())
            io.out << "  (absent: " << backup.absent.join(QStringLiteral(", ")) << ')';
        io.out << '\n';
    }
    return ExitOk;
}

} // namespace cw::cli
