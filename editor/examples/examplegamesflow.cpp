/*
 * Runs the menu flow that asks for a folder, builds the example game folders there with
 * createExampleGames and, if the user agrees, points the settings at the FFv3R example and saves
 * them. The caller's settings change only after writeSettings succeeds, so a failed save leaves
 * them as they were. Every failure is reported through a desktop message before returning.
 */
#include "examplegamesflow.h"

#include "desktopservices.h"
#include "examplegames.h"
#include "settings.h"

#include <QDir>
#include <QFileInfo>

namespace cw
{

namespace
{
const QString kTitle = QStringLiteral("Capework");
}

QString createExampleGamesFlow(Settings &settings, DesktopServices &desktop)
{
    const QString chosen = desktop.chooseFolder(
        QStringLiteral("Select a Folder for the Example Game Folders"), QDir::homePath());
    // A cancelled folder dialog gives an empty or blank path, which returns "" with no message.
    if (chosen.trimmed().isEmpty())
        return QString();
    // A new or empty folder is used as it is; any other gets a sub-folder.
    const bool usable =
        !QFileInfo::exists(chosen) ||
        (QFileInfo(chosen).isDir() && QDir(chosen).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                           QDir::Hidden | QDir::System));
    // Hidden and system entries count as content, so a folder holding only a hidden file gets the
    // "Capework Examples" sub-folder; so does a chosen path that is a file.
    const QString folder =
        usable ? chosen : QDir(chosen).filePath(QStringLiteral("Capework Examples"));

    ExampleGames games;
    QString error;
    if (!createExampleGames(folder, &games, &error)) {
        desktop.message(kTitle, error, DesktopServices::Icon::Warning);
        return QString();
    }

    const QString question =
        QStringLiteral("The example game folders are ready:\n\n%1\n%2\n\n"
                       "Point the settings at them? The hero, DAT and mesh folders become those "
                       "of the FFv3R example, and both art folders are set. Settings ... changes "
                       "them back at any time.")
            .arg(games.ff.root, games.v3r.root);
    if (desktop.message(kTitle, question, DesktopServices::Icon::Question,
                        DesktopServices::Buttons::YesNo,
                        DesktopServices::Answer::Yes) == DesktopServices::Answer::Yes) {
        // A copy is pointed and saved first, and `settings` is assigned only once the save works.
        Settings pointed = settings;
        pointSettingsAt(games, HeroType::FFv3R, pointed);
        if (!writeSettings(pointed, &error)) {
            desktop.message(kTitle, QStringLiteral("The settings could not be saved: ") + error,
                            DesktopServices::Icon::Warning);
            // The folders were made even though saving failed, so their path is still returned.
            return games.folder;
        }
        settings = pointed;
    }
    return games.folder;
}

} // namespace cw
