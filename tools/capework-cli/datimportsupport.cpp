/*
 * Support for the commands that read the game databases: power prefix hints taken from a hero's
 * voice, and a check run before any reading.
 */
#include "datimportsupport.h"

#include "datfolder.h"
#include "gamedatareader.h"
#include "valuelists.h"

#include <QDir>

namespace cw::cli
{

QStringList voicePrefixHints(const HeroRecord &hero)
{
    const QStringList voices = voiceItems();
    const int voice = voiceIndex(voices, hero.voice());
    if (voice < 0)
        return {};
    // The hints are the voice item's first 2 and first 15 characters; a voice not in the list
    // gives no hints.
    return {voices.at(voice).left(2), voices.at(voice).left(15)};
}

bool readyToRead(const QString &datFolder, GameDataReader &reader, CliIo &io)
{
    if (!QDir(datFolder).exists()) {
        io.err << "capework-cli: DAT Files Folder does not exist: " << datFolder << '\n';
        return false;
    }
    QString reason;
    if (!reader.ensureAvailable(&reason)) {
        io.err << "capework-cli: " << libraryErrorMessage(reason) << '\n';
        return false;
    }
    return true;
}

} // namespace cw::cli
