#include "datimportsupport.h"

#include "valuelists.h"

namespace cw::cli
{

QStringList voicePrefixHints(const HeroRecord &hero)
{
    const QStringList voices = voiceItems();
    const int voice = voiceIndex(voices, hero.voice());
    return voice < 0 ? QStringList() : QStringList{voices.at(voice).left(15)};
}

} // namespace cw::cli
