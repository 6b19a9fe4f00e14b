// Converting one hero file for a game, as the batch conversion does per file.
#include "heroops.h"

#include "conversionchanges.h"

namespace cw
{

bool convertHeroFile(const QString &source, const QString &destination, HeroType target,
                     QString *error, QStringList *changes)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    QByteArray data;
    QString reason;
    if (!readHeroBytes(source, &data, &reason))
        return fail(reason);

    HeroRecord hero = HeroRecord::fromBytes(data);
    const HeroType sourceType = heroTypeOfMarker(hero.byte(HeroOffset::gameMarker2));
    // An FFv3R destination carries the source's own tail; a source that claims to
    // be FFv3R without one gets zeros rather than a refusal, since only its first
    // 4976 bytes are converted.
    QByteArray tail(HeroRecord::TailSize, '\0');
    if (sourceType == HeroType::FFv3R && data.size() >= HeroRecord::V3rFileSize)
        tail = data.mid(HeroRecord::Size, HeroRecord::TailSize);

    const HeroRecord before = hero;
    convertMeshAndPowers(hero, target);
    if (sourceType != target) {
        const HeroType from = target == HeroType::FF ? HeroType::FFv3R : HeroType::FF;
        hero.setMaterialCode(target, hero.materialCode(from));
        hero.setMaterialCode(from, MaterialCode{});
    }

    if (!writeHeroFile(destination, hero, target, tail, &reason, HeroWriteMode::Replace))
        return fail(reason);
    if (changes)
        *changes = conversionChanges(before, hero, target);
    return true;
}

} // namespace cw
