#pragma once

// Heroes and hero files built by the tests themselves.

#include "heroops.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace cw::test
{

// A byte pattern that differs from zero and from every stamp, so carried bytes
// can be told apart from written ones.
inline quint8 patternByte(int offset)
{
    return static_cast<quint8>((offset * 7 + 3) % 251 + 1);
}

// A record whose every byte is the pattern: what an opened file with unknown
// content looks like.
inline HeroRecord patternHero()
{
    HeroRecord hero;
    for (int i = 0; i < HeroRecord::Size; ++i)
        hero.setByte(i, patternByte(i));
    return hero;
}

// A power of the given kind with a name and a few codes set.
inline PowerRecord makePower(const QString &name, quint8 kind, quint8 subKind = 0)
{
    PowerRecord power;
    power.setPowerName(name);
    power.setKindCode(kind);
    power.setSubKindCode(subKind);
    return power;
}

// A small complete hero as the main window would fill it.
inline HeroRecord sampleHero(HeroType type)
{
    HeroRecord hero = patternHero();
    hero.setName(QStringLiteral("Minute Man"));
    hero.setMesh(type == HeroType::FF
                     ? QStringLiteral("custom_characters\\minuteman\\minuteman.nif")
                     : QStringLiteral("library\\characters\\minuteman\\minuteman.nif"));
    hero.setSkin(QStringLiteral("standard"));
    hero.setAiClass(QStringLiteral("CZeroCost"));
    hero.setVoice(QStringLiteral("MM"));
    for (int i = 0; i < HeroStatCount; ++i)
        hero.setStat(static_cast<HeroStat>(i), i + 2);
    hero.setAttribute(1, QStringLiteral("ATTRIB_ACROBAT"));
    hero.setAttribute(2, QString());
    hero.setMaterialCode(type, MaterialCode{0x80, 0x3F}); // Metal
    hero.setWeightCode(0x4297);
    PowerRecord punch = makePower(QStringLiteral("Patriot Punch"), PowerKind::Melee);
    punch.setDamageCode(0);
    punch.setEpCost(5);
    hero.setPowerSlot(1, punch);
    hero.setPowerLevel(1, 3);
    PowerRecord shot =
        makePower(QStringLiteral("Musket Shot"), PowerKind::Ranged, RangedSubKind::Projectile);
    shot.setDamageCode(1);
    shot.setEpCost(2);
    hero.setPowerSlot(2, shot);
    hero.setPowerLevel(2, 5);
    for (int n = 3; n <= PowerSlotCount; ++n) {
        PowerRecord empty = hero.powerSlot(n);
        empty.clearName();
        hero.setPowerSlot(n, empty);
    }
    return hero;
}

// 256 tail bytes with a recognisable pattern.
inline QByteArray sampleTail(char seed = 'T')
{
    QByteArray tail(HeroRecord::TailSize, '\0');
    for (int i = 0; i < tail.size(); ++i)
        tail[i] = static_cast<char>(seed + i);
    return tail;
}

// `bytes` with the marks every hero file starts with ("HDR4" at 0, "sCDef" at 8).
inline QByteArray withHeroMarks(QByteArray bytes)
{
    if (bytes.size() < 13)
        bytes.append(QByteArray(13 - bytes.size(), '\0'));
    bytes.replace(0, 4, "HDR4");
    bytes.replace(8, 5, "sCDef");
    return bytes;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace cw::test
