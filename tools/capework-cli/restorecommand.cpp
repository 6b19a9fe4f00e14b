// capework-cli restore DATFOLDER BACKUP: puts a game data backup back.
#include "clicommand.h"
#include "datcliopts.h"

#include "gamedatabackup.h"
#include "zelgdbmlibrary.h"

#include <QDir>

namespace cw::cli
{

int runRestore(const QStringList &args, CliIo &io)
{
    // Two arguments are required, the DAT folder and the backup; a leading dash on the first is
    // refused.
    if (args.size() != 2 || args.first().startsWith(u'-')) {
        printCommandUsage(findCommand("restore"), io.err);
        return ExitUsage;
    }
    const QString datFolder = args.at(0);
    if (!QDir(datFolder).exists()) {
        io.err << "capework-cli: DAT Files Folder does not exist: " << datFolder << '\n';
        return ExitRefused;
    }
    QString undo;
    QString error;
    // The restore may first save the current data, and the folder of that save comes back in undo.
    const bool restored = GameDataBackups::shared().restore(datFolder, args.at(1), &undo, &error,
                                                            &ZelgdbmLibrary::shared());
    // The undo folder is printed even when the restore fails, so the data taken before the attempt
    // can still be found.
    if (!undo.isEmpty())
        io.out << "Game data before the restore backed up in " << QDir::toNativeSeparators(undo)
               << '\n';
    if (!restored) {
        io.err << "capework-cli: " << oneLine(error) << '\n';
        return ExitRefused;
    }
    io.out << "Restored the backup " << args.at(1) << " into "
           << QDir::toNativeSeparators(datFolder) << '\n';
    return ExitOk;
}

} // namespace cw::cli
