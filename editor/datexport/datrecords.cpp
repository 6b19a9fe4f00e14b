/*
 * Builds the UDT-text records the export writes for a hero's character, power, object and portrait
 * entries. Each builder fills a DatInputs map with the values that do not come from the source
 * record's own bytes (keys, AI class, mass, overrides). It hands that map, a layout and the source
 * bytes to buildDatRecord, which works on the caller's UdTemplate. The object record's mass and
 * the portrait's head path are worked out here by heroMass and portraitPath.
 */
#include "datrecords.h"

#include "datlayout.h"
#include "material.h"
#include "valueencodings.h"

namespace cw
{

namespace
{

// Picks the hero variant the material code is read with: FFv3R when v3r is set, else FF.
HeroType typeOf(bool v3r)
{
    return v3r ? HeroType::FFv3R : HeroType::FF;
}

} // namespace

QByteArray characterRecord(UdTemplate &udt, const HeroRecord &hero, const CharacterRecordInput &in)
{
    DatInputs inputs;
    inputs[DatInput::Key] = in.heroKey;
    // Slot n goes to input PowerKey1 + n, so the power-key inputs must be consecutive; a slot's
    // key is passed even when it is empty.
    for (int n = 0; n < PowerSlotCount; ++n)
        inputs[DatInput::PowerKey1 + n] = in.powerKeys[n];
    // The AiClass input is set only with the override; otherwise the map holds no entry for it.
    if (in.overrideAi)
        inputs[DatInput::AiClass] = in.aiClass;
    return buildDatRecord(udt, characterLayout(in.v3r), hero.bytes(), inputs);
}

QByteArray powerRecord(UdTemplate &udt, const PowerRecord &power, const QByteArray &powerKey)
{
    DatInputs inputs;
    inputs[DatInput::Key] = powerKey;
    return buildDatRecord(udt, powerLayout(), power.toBytes(), inputs);
}

long long heroMass(const HeroRecord &hero, bool v3r)
{
    const MaterialCode code = hero.materialCode(typeOf(v3r));
    const QString material = materialNameFromCode(code.first, code.second);
    int pounds = decodeWeight(hero.weightCode(), material);
    if (pounds == 0)
        pounds = 77;
    // Pounds become kilograms (2.20462262 pounds each) and are then divided by the material's
    // export factor; e.g. the fallback 77 pounds with factor 1 gives 34.927, which rounds to 35,
    // while an exact 2.5 would round to 2.
    return roundHalfEven(pounds / 2.20462262 / double(exportFactor(material)));
}

QByteArray objectRecord(UdTemplate &udt, const HeroRecord &hero, const ObjectRecordInput &in)
{
    DatInputs inputs;
    inputs[DatInput::Key] = in.heroKey;
    inputs[DatInput::TemplateClass] = in.templateClass;
    inputs[DatInput::Mass] = QByteArray::number(heroMass(hero, in.v3r));
    inputs[DatInput::Pickup] = in.pickup.toUtf8();
    inputs[DatInput::Health] = in.health.toUtf8();
    inputs[DatInput::Scary] = in.scary.toUtf8();
    // An empty health or scary text selects a layout without that field, so "" means no override
    // rather than zero.
    return buildDatRecord(udt, objectLayout(in.v3r, !in.health.isEmpty(), !in.scary.isEmpty()),
                          hero.bytes(), inputs);
}

QByteArray portraitPath(const QByteArray &meshField)
{
    const qsizetype nul = meshField.indexOf('\0');
    // With no NUL the whole field is returned; with a NUL before index 13 the text up to the NUL
    // is returned unchanged.
    if (nul < 13)
        return nul < 0 ? meshField : meshField.left(nul);
    // The 13 characters before the NUL give way to "head.nif"; e.g. a NUL at index 20 keeps the
    // first 7 characters.
    return meshField.left(nul - 13) + "head.nif";
}

QByteArray portraitRecord(UdTemplate &udt, const HeroRecord &hero, const QByteArray &heroKey)
{
    DatInputs inputs;
    inputs[DatInput::Key] = heroKey;
    // The mesh path is taken from the hero's raw bytes at its fixed offset and width.
    inputs[DatInput::PortraitPath] = portraitPath(hero.raw(HeroOffset::mesh, HeroWidth::mesh));
    return buildDatRecord(udt, portraitLayout(), hero.bytes(), inputs);
}

} // namespace cw
