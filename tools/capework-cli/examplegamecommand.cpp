// capework-cli example-game DIR [--game FF|FFv3R] [--settings-folder FOLDER]:
// makes the example game folders and, on request, a settings file pointed at them.
#include "clicommand.h"

#include "examplegames.h"

#include <QDir>

namespace cw::cli
{

int runExampleGame(const QStringList &args, CliIo &io)
{
    QString settingsFolder;
    QString game = QStringLiteral("FFv3R");
    QStringList folders;
    bool badOption = false;
    // Options may come before or after the folder. An option given as the last argument has no
    // value, so it falls through to the dash test and makes the usage fail.
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--settings-folder") && i + 1 < args.size())
            settingsFolder = args.at(++i);
        else if (arg == QLatin1String("--game") && i + 1 < args.size())
            game = args.at(++i);
        else if (arg.startsWith(QLatin1Char('-')))
            badOption = true;
        else
            folders.append(arg);
    }
    // The game name is case-sensitive, so "ff" is refused.
    const bool knownGame = game == QLatin1String("FF") || game == QLatin1String("FFv3R");
    if (badOption || folders.size() != 1 || !knownGame) {
        if (!knownGame)
            io.err << "capework-cli: unknown game \"" << game << "\" (FF or FFv3R)\n";
        printCommandUsage(findCommand("example-game"), io.err);
        return ExitUsage;
    }

    ExampleGames games;
    QString error;
    // The example folders are made before any settings work, so a later settings failure leaves
    // them in place.
    if (!createExampleGames(folders.first(), &games, &error)) {
        io.err << "capework-cli: " << error << '\n';
        return ExitRefused;
    }
    io.out << "FF:    " << games.ff.root << '\n'
           << "FFv3R: " << games.v3r.root << '\n'
           << "Mesh package: " << games.meshPackage << '\n';

    if (!settingsFolder.isEmpty()) {
        Settings settings;
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(settingsFolder)) {
            io.err << "capework-cli: cannot create the folder " << settingsFolder << '\n';
            return ExitRefused;
        }
        // The settings folder is made absolute before the paths are built from it.
        initSettingsPaths(settings, QDir(settingsFolder).absolutePath(), QDir::homePath());
        // The settings point at the game chosen by --game, which is FFv3R unless given.
        pointSettingsAt(games, heroTypeFromText(game), settings);
        if (!writeSettings(settings, &error)) {
            io.err << "capework-cli: " << error << '\n';
            return ExitRefused;
        }
        io.out << "Settings: " << settings.settingsFile << '\n';
    }
    return ExitOk;
}

} // namespace cw::cli
