#pragma once

#include "herotype.h"
#include "powerrecord.h"

#include <QByteArray>
#include <QString>

namespace cw
{

// Byte offsets of the hero record; the record is the file layout, byte for byte.
namespace HeroOffset
{
constexpr int fileTag = 0;      // "HDR4" and the 16-bit value 5 (stamped)
constexpr int defTag = 8;       // "sCDef" (stamped)
constexpr int gameMarker1 = 13; // 16-bit: 12 FF, 14 FFv3R (stamped)
constexpr int defBlock = 17;    // "[" (stamped)
constexpr int gameMarker2 = 18; // 16-bit: 19 FF, 20 FFv3R (stamped); tells the hero type
constexpr int strength = 306;
constexpr int speed = 307;
constexpr int endurance = 308;
constexpr int statSpare = 309;
constexpr int energy = 310;
constexpr int agility = 311;
constexpr int attribute1 = 312; // five 30-byte attribute names
constexpr int reservedA = 462;
constexpr int powerLevels = 762; // byte 761 + N is the level of slot N
constexpr int voice = 772;       // two letters and a NUL
constexpr int aiClass = 775;     // 30 bytes
constexpr int slotHeader = 805;
constexpr int slotMarker = 813;    // stamped to 1
constexpr int powerSlots = 814;    // ten 184-byte power records
constexpr int templateName = 2654; // "generic_hero" (stamped)
constexpr int mesh = 2684;         // 255 bytes
constexpr int objectType = 2939;   // "GAME_OBJ_HERO" (stamped)
constexpr int massKey = 2969;      // "mass" at 2970 (stamped)
constexpr int weightCode = 3004;   // 16-bit little-endian
constexpr int propertyKeys = 3006; // "material" (FF) / "useVoice" (FFv3R), stamped
constexpr int ffMaterialCode = 3040;
constexpr int furtherKeys = 3042; // FFv3R: "mock", 0x80 0x3F, "material" (stamped)
constexpr int v3rMaterialCode = 3112;
constexpr int reservedB = 3114;
constexpr int skin = 3540; // 30 bytes
constexpr int reservedC = 3570;
constexpr int heroName = 4938; // 30 bytes
constexpr int reservedD = 4968;
} // namespace HeroOffset

// Field widths of the interpreted text fields.
namespace HeroWidth
{
constexpr int text = 30; // heroName, skin, aiClass, attributes
constexpr int mesh = 255;
constexpr int voice = 3;
} // namespace HeroWidth

// The five stats in the order of the main window; stat bytes hold level - 1.
enum class HeroStat { Strength, Speed, Endurance, Energy, Agility };
constexpr int HeroStatCount = 5;
constexpr int HeroAttributeCount = 5;
constexpr int PowerSlotCount = 10;

// The two bytes of a material code, first byte at the lower offset.
struct MaterialCode {
    quint8 first = 0;
    quint8 second = 0;
    bool operator==(const MaterialCode &) const = default;
};

// The open hero: 4976 bytes laid out exactly as the hero file, with typed
// accessors for the interpreted fields. Every other byte is carried unchanged.
class HeroRecord
{
public:
    static constexpr int Size = 4976;
    static constexpr int TailSize = 256; // the FFv3R tail after the record
    static constexpr int V3rFileSize = Size + TailSize;

    HeroRecord(); // 4976 zero bytes
    // The first 4976 bytes of `bytes`, zero-padded when shorter.
    static HeroRecord fromBytes(const QByteArray &bytes);

    const QByteArray &bytes() const { return mBytes; }
    quint8 byte(int offset) const { return static_cast<quint8>(mBytes.at(offset)); }
    void setByte(int offset, quint8 value) { mBytes[offset] = static_cast<char>(value); }
    quint16 word(int offset) const; // little-endian
    void setWord(int offset, quint16 value);
    QByteArray raw(int offset, int length) const { return mBytes.mid(offset, length); }
    void setRaw(int offset, const QByteArray &bytes);

    // heroName, mesh, skin, aiClass: stored trimmed of spaces, cut to the field
    // width and NUL-padded; read up to the first NUL.
    QString name() const;
    void setName(const QString &value);
    QString mesh() const;
    void setMesh(const QString &value);
    QString skin() const;
    void setSkin(const QString &value);
    QString aiClass() const;
    void setAiClass(const QString &value);

    // The stored stat byte (level - 1, 0..9 in a sane file).
    int stat(HeroStat stat) const;
    void setStat(HeroStat stat, int value);
    static int statOffset(HeroStat stat);

    // Attributes n = 1..5: the internal name, cut to 30 bytes and NUL-padded,
    // without trimming; "" stores 30 NUL bytes. Other n read "" and write nothing.
    QString attribute(int n) const;
    void setAttribute(int n, const QString &value);

    // The voice code: two characters and a NUL; a one-character code is stored as
    // that character, a NUL and a space. Reads up to the first NUL.
    QString voice() const;
    void setVoice(const QString &value);

    quint16 weightCode() const { return word(HeroOffset::weightCode); }
    void setWeightCode(quint16 code) { setWord(HeroOffset::weightCode, code); }

    // The material code of the given game's place (ffMaterialCode for FF,
    // v3rMaterialCode for FFv3R).
    MaterialCode materialCode(HeroType type) const;
    void setMaterialCode(HeroType type, MaterialCode code);
    static int materialOffset(HeroType type);

    // Power slots n = 1..10. Other n give an empty record / change nothing.
    PowerRecord powerSlot(int n) const;
    void setPowerSlot(int n, const PowerRecord &power);
    bool slotInUse(int n) const;
    static int slotOffset(int n) { return HeroOffset::powerSlots + PowerRecord::Size * (n - 1); }

    // Power level of slot n = 1..10 (the byte at 761 + n); 0 for other n, and
    // setting another n does nothing. The low byte of `level` is stored.
    int powerLevel(int n) const;
    void setPowerLevel(int n, int level);

    bool operator==(const HeroRecord &other) const { return mBytes == other.mBytes; }

private:
    QString textField(int offset, int width) const;
    void setTextField(int offset, int width, const QString &value);

    QByteArray mBytes;
};

// The hero type a file or record tells by its byte 18 (20 means FFv3R).
HeroType heroTypeOfMarker(quint8 byte18);

// Outcome of reading a hero file.
struct HeroReadResult {
    bool ok = false;
    HeroType type = HeroType::FF;
    QString error;         // names the file and the reason when !ok
    bool unmarked = false; // refused only because the marks of a hero file are missing
};

// Whether a file must carry the marks every hero file starts with: "HDR4" at
// offset 0 and "sCDef" at offset 8.
enum class HeroMarks { Required, NotRequired };

// True when `data` starts with the marks of a hero file.
bool hasHeroMarks(const QByteArray &data);

// Reads the first 5232 bytes (record and tail) of a hero file into `data`, never
// more. Refuses (false, `error` naming the file and the reason) what is not a
// regular file (a folder, a FIFO, a device: never waited on), a file that cannot
// be read or is shorter than the record, and, when marks are required, a file
// without them (then `unmarked` is set).
bool readHeroBytes(const QString &path, QByteArray *data, QString *error,
                   HeroMarks marks = HeroMarks::Required, bool *unmarked = nullptr);

// Reads the hero file at `path` into `hero`; for an FFv3R file also its 256-byte
// tail into `tail`. What readHeroBytes refuses, and an FFv3R file shorter than
// record and tail, is refused: `hero` and `tail` are then left exactly as they
// were. Removes stray temporary files of killed saves in the hero's folder.
HeroReadResult readHeroFile(const QString &path, HeroRecord &hero, QByteArray &tail,
                            HeroMarks marks = HeroMarks::Required);

// How writeHeroFile treats an existing file at the path.
enum class HeroWriteMode {
    InPlace, // bytes beyond the written range keep what the old file held
    Replace, // the new file holds only what is written (Save As, conversions)
};

// Writes `hero` and the stamps of `type` (and, for FFv3R, the 256 bytes of
// `tail`) to `path`. The stamps go to the file only; `hero` is not changed. The
// file is replaced by the rule of writeFileSafely, so a failure never leaves a
// torn file; in place, bytes of an existing file beyond the written range are
// carried over without being held in memory. Returns false with `error` set
// (naming the file and the reason) when anything fails; `direct` tells that the
// file was written in place because its folder takes no new files.
bool writeHeroFile(const QString &path, const HeroRecord &hero, HeroType type,
                   const QByteArray &tail, QString *error = nullptr,
                   HeroWriteMode mode = HeroWriteMode::InPlace, bool *direct = nullptr);

// The file bytes writeHeroFile produces over `existing` (the old file's bytes,
// empty for none): the record, then the stamps, then for FFv3R the tail.
QByteArray heroFileBytes(const HeroRecord &hero, HeroType type, const QByteArray &tail,
                         const QByteArray &existing = QByteArray());

// The record every new hero starts from: 4976 zero bytes, never changed.
const HeroRecord &blankHeroRecord();

// Starts a new hero: copies blankHeroRecord over the record (the tail is not touched).
void newHeroRecord(HeroRecord &hero);

} // namespace cw
