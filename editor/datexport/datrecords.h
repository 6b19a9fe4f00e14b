#pragma once

#include "herorecord.h"
#include "udtemplate.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace cw
{

// Sizes of the records written into the game's databases.
namespace DatRecordSize
{
constexpr int characterFF = 1020;
constexpr int characterV3R = 2040;
constexpr int power = 184;
constexpr int object = 2284;
constexpr int portrait = 296;
} // namespace DatRecordSize

struct CharacterRecordInput {
    QByteArray heroKey;
    // The record key of each power slot; empty for a slot not in use.
    std::array<QByteArray, PowerSlotCount> powerKeys;
    bool v3r = false;
    // The batch writes its dialog's AI class instead of the hero's own.
    bool overrideAi = false;
    QByteArray aiClass;
};

struct ObjectRecordInput {
    QByteArray heroKey;
    QByteArray templateClass; // trimmed of spaces
    bool v3r = false;
    QString pickup; // number text of the pickup distance
    QString health; // number text, "" for no health override
    QString scary;  // number text, "" for no scary override
};

// Each builder starts the record with init() and returns it in UDT text form.
QByteArray characterRecord(UdTemplate &udt, const HeroRecord &hero, const CharacterRecordInput &in);
QByteArray powerRecord(UdTemplate &udt, const PowerRecord &power, const QByteArray &powerKey);
QByteArray objectRecord(UdTemplate &udt, const HeroRecord &hero, const ObjectRecordInput &in);
QByteArray portraitRecord(UdTemplate &udt, const HeroRecord &hero, const QByteArray &heroKey);

// The hero's mass in kilograms for the object record: the weight in pounds
// (77 when it decodes to 0) divided by 2.20462262 and the material's export
// factor, rounded half to even.
long long heroMass(const HeroRecord &hero, bool v3r);

// The head model path of the portrait record: the mesh path with its last 13
// characters replaced by "head.nif" when it is 13 to 254 characters long.
QByteArray portraitPath(const QByteArray &meshField);

} // namespace cw
