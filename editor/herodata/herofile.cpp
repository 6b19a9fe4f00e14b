// Reading and writing hero files: the record, the stamps the games expect, and
// the FFv3R tail.
#include "herorecord.h"

#include "regularfile.h"
#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace cw
{

namespace
{

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void putText(QByteArray &out, int offset, const char *text)
{
    std::memcpy(out.data() + offset, text, std::strlen(text));
}

void putWord(QByteArray &out, int offset, quint16 value)
{
    out[offset] = static_cast<char>(value & 0xFF);
    out[offset + 1] = static_cast<char>(value >> 8);
}

// Reads at most `limit` bytes from the start of a regular file; false with
// `error` set when it cannot. `length` is the file's whole length.
bool readStartOf(const QString &path, qint64 limit, QByteArray *data, qint64 *length,
                 QString *error)
{
    QFile file;
    if (!openRegularFile(path, file, error))
        return false;
    *length = file.size();
    *data = file.read(limit);
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Cannot read \"%1\": %2").arg(shown(path), file.errorString());
        return false;
    }
    return true;
}

QString tooShort(const QString &path, qint64 length, int needed, const char *what)
{
    return QStringLiteral("\"%1\" is too short: it holds %2 bytes, and %3 holds at least %4.")
        .arg(shown(path), QString::number(length), QLatin1String(what), QString::number(needed));
}

} // namespace

bool hasHeroMarks(const QByteArray &data)
{
    return data.startsWith("HDR4") && data.mid(HeroOffset::defTag, 5) == "sCDef";
}

bool readHeroBytes(const QString &path, QByteArray *data, QString *error, HeroMarks marks,
                   bool *unmarked)
{
    qint64 length = 0;
    if (unmarked)
        *unmarked = false;
    if (!readStartOf(path, HeroRecord::V3rFileSize, data, &length, error))
        return false;
    if (data->size() < HeroRecord::Size) {
        *error = tooShort(path, length, HeroRecord::Size, "a hero file");
        return false;
    }
    if (marks == HeroMarks::Required && !hasHeroMarks(*data)) {
        if (unmarked)
            *unmarked = true;
        *error = QStringLiteral("\"%1\" does not look like a hero file: it lacks the \"HDR4\" and "
                                "\"sCDef\" marks a hero file starts with.")
                     .arg(shown(path));
        return false;
    }
    return true;
}

HeroReadResult readHeroFile(const QString &path, HeroRecord &hero, QByteArray &tail,
                            HeroMarks marks)
{
    HeroReadResult result;
    QByteArray data;
    // Temporary files a killed save left beside the hero go now.
    removeStrayTemporaries(QFileInfo(path).absolutePath());
    if (!readHeroBytes(path, &data, &result.error, marks, &result.unmarked))
        return result;
    const HeroType type = heroTypeOfMarker(static_cast<quint8>(data.at(HeroOffset::gameMarker2)));
    if (type == HeroType::FFv3R && data.size() < HeroRecord::V3rFileSize) {
        result.error = tooShort(path, data.size(), HeroRecord::V3rFileSize,
                                "a hero file marked FFv3R (byte 18 is 20)");
        return result;
    }
    hero = HeroRecord::fromBytes(data);
    if (type == HeroType::FFv3R)
        tail = data.mid(HeroRecord::Size, HeroRecord::TailSize);
    result.ok = true;
    result.type = type;
    return result;
}

QByteArray heroFileBytes(const HeroRecord &hero, HeroType type, const QByteArray &tail,
                         const QByteArray &existing)
{
    const bool v3r = type == HeroType::FFv3R;
    QByteArray out = existing;
    const qsizetype written = v3r ? HeroRecord::V3rFileSize : HeroRecord::Size;
    if (out.size() < written)
        out.append(QByteArray(written - out.size(), '\0'));

    // 1. The whole record.
    out.replace(0, HeroRecord::Size, hero.bytes());
    // 2. File tag and definition tag.
    putText(out, 0, "HDR4");
    putWord(out, 4, 5);
    putText(out, 8, "sCDef");
    // 3. The game's own markers and keys; later writes win where they overlap.
    if (!v3r) {
        putWord(out, HeroOffset::gameMarker1, 12);
        putText(out, HeroOffset::defBlock, "[");
        putWord(out, HeroOffset::gameMarker2, 19);
        // FF runs every custom hero with the generic hero AI: the whole field
        // holds that name, so no other class leaves its end behind.
        out.replace(HeroOffset::aiClass, HeroWidth::text,
                    QByteArray("CGenericHero").leftJustified(HeroWidth::text, '\0'));
        putText(out, HeroOffset::propertyKeys, "material");
    } else {
        putWord(out, HeroOffset::gameMarker1, 14);
        putText(out, HeroOffset::defBlock, "[");
        putWord(out, HeroOffset::gameMarker2, 20);
        putText(out, HeroOffset::propertyKeys, "useVoice");
        putWord(out, 3040, 128);
        putWord(out, 3041, 63);
        putText(out, 3042, "mock");
        putWord(out, 3076, 128);
        putWord(out, 3077, 63);
        putText(out, 3078, "material");
        QByteArray tailBytes = tail.left(HeroRecord::TailSize);
        tailBytes.append(QByteArray(HeroRecord::TailSize - tailBytes.size(), '\0'));
        out.replace(HeroRecord::Size, HeroRecord::TailSize, tailBytes);
    }
    // 4. Keys both games share.
    out[HeroOffset::slotMarker] = 1;
    putText(out, HeroOffset::templateName, "generic_hero");
    putText(out, HeroOffset::objectType, "GAME_OBJ_HERO");
    putText(out, 2970, "mass");
    return out;
}

bool writeHeroFile(const QString &path, const HeroRecord &hero, HeroType type,
                   const QByteArray &tail, QString *error, HeroWriteMode mode, bool *direct)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const qint64 written = type == HeroType::FFv3R ? HeroRecord::V3rFileSize : HeroRecord::Size;
    QByteArray existing;
    const bool keepRest = mode == HeroWriteMode::InPlace && fileKind(path) == FileKind::Regular;
    if (keepRest) {
        // Writing in place honours a read-only file, as writing into it would.
        if (!QFileInfo(path).isWritable())
            return fail(
                QStringLiteral("Cannot write \"%1\": the file is read-only.").arg(shown(path)));
        // Only the bytes written over are needed; the rest is streamed.
        QString reason;
        qint64 length = 0;
        if (!readStartOf(path, written, &existing, &length, &reason))
            return fail(reason);
    }
    const QByteArray bytes = heroFileBytes(hero, type, tail, existing);
    const SafeWriteResult result =
        keepRest ? replaceFileHead(path, bytes) : writeFileSafely(path, bytes);
    if (direct)
        *direct = result.direct;
    if (!result.ok)
        return fail(QStringLiteral("Cannot write ") + result.error);
    return true;
}

} // namespace cw
