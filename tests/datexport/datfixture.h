#pragma once

// Helpers shared by the export tests and the batch benchmark: heroes built by
// the record API, DAT folders with empty databases, and raw reads of stored
// records through the engine.

#include "database.h"
#include "herorecord.h"
#include "material.h"
#include "randomfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <optional>
#include <string>

namespace cw::testing
{

inline PowerRecord makePower(const char *name, quint8 kind, quint8 subKind = 0)
{
    PowerRecord power;
    power.setPowerName(QString::fromLatin1(name));
    power.setKindCode(kind);
    power.setSubKindCode(subKind);
    return power;
}

// An FF or FFv3R hero with stamps in the tags, stats, attributes and a mesh.
inline HeroRecord makeHero(const QString &name, HeroType type)
{
    HeroRecord hero;
    hero.setRaw(HeroOffset::fileTag, QByteArray("HDR4\x05\x00", 6));
    hero.setRaw(HeroOffset::defTag, QByteArray("sCDef", 5));
    hero.setByte(HeroOffset::gameMarker1, type == HeroType::FFv3R ? 14 : 12);
    hero.setByte(HeroOffset::defBlock, '[');
    hero.setByte(HeroOffset::gameMarker2, type == HeroType::FFv3R ? 20 : 19);
    hero.setName(name);
    hero.setStat(HeroStat::Strength, 4);
    hero.setStat(HeroStat::Speed, 9);
    hero.setStat(HeroStat::Endurance, 0);
    hero.setStat(HeroStat::Energy, 2);
    hero.setStat(HeroStat::Agility, 7);
    hero.setAttribute(1, QStringLiteral("flier"));
    hero.setAttribute(3, QStringLiteral("leader"));
    hero.setVoice(QStringLiteral("AM"));
    hero.setAiClass(QStringLiteral("CGenericHero"));
    hero.setMesh(QStringLiteral("library\\characters\\hero\\character.nif"));
    hero.setSkin(QStringLiteral("skin_a"));
    hero.setWeightCode(encodeWeight(QStringLiteral("160"), QStringLiteral("Flesh")));
    hero.setMaterialCode(type, materialCodeFromIndex(FleshIndex));
    return hero;
}

// A DAT folder holding the four databases as empty files (laid out as
// databases by the first write).
inline void makeDatFolder(const QString &folder, bool characters = true, bool powers = true)
{
    QDir().mkpath(folder);
    for (const char *name : {"characters.dat", "powers.dat", "objects.dat", "res.dat"}) {
        if ((!characters && qstrcmp(name, "characters.dat") == 0) ||
            (!powers && qstrcmp(name, "powers.dat") == 0))
            continue;
        QFile file(QDir(folder).filePath(QLatin1String(name)));
        file.open(QIODevice::WriteOnly);
    }
}

// The stored bytes of `key` in the database at `path`, read by the engine.
inline std::optional<QByteArray> fetchRaw(const QString &path, const QByteArray &key)
{
    std::int32_t error = 0;
    auto db = db::Database::open(db::systemFileOpener(), QFile::encodeName(path).constData(), 0, 0,
                                 0400, &error);
    if (!db)
        return std::nullopt;
    db::Bytes data;
    if (db->fetch(key.constData(), std::int32_t(key.size() + 1), &data) != 0)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char *>(data.data()), qsizetype(data.size()));
}

// The number of keys in the database at `path`.
inline int keyCount(const QString &path)
{
    std::int32_t error = 0;
    auto db = db::Database::open(db::systemFileOpener(), QFile::encodeName(path).constData(), 0, 0,
                                 0400, &error);
    if (!db)
        return -1;
    int count = 0;
    db::Bytes key;
    bool found = false;
    db->firstKey(&key, &found);
    while (found) {
        ++count;
        db::Bytes next;
        db->nextKey(key.data(), std::int32_t(key.size()), &next, &found);
        key = next;
    }
    return count;
}

// The first paragraph of a message (paragraphs are parted by an empty line),
// as a std::string so that a failing check prints it readably.
inline std::string firstParagraph(const QString &message)
{
    return message.section(QStringLiteral("\r\n\r\n"), 0, 0).toStdString();
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace cw::testing
