/*
 * Describes the four DAT record kinds as field tables and builds records from them. Each make
 * function lists fields by record offset, with a source offset into the hero or power bytes, a
 * width and an optional input slot for texts given at send time. The public getters build each
 * table once into function statics and return references to it. buildDatRecord walks a table in
 * order and stores each field into the UdTemplate at its 1-based position. udtStoredBytes turns
 * the UDT text back into the bytes as stored.
 */
#include "datlayout.h"

#include "herorecord.h"
#include "udtemplate.h"
#include "valueencodings.h"

namespace cw
{

namespace
{

using K = DatFieldKind;

constexpr int kOverrideName = 32; // an attribute override: 32-byte name, 4-byte value

// A constant's byte is kept in value; its source and width stay 0.
DatField constant(const char *name, int offset, int byte)
{
    return {name, offset, K::Constant, 0, 0, byte};
}

// A label carries its text in label; its value of -1 means no input slot.
DatField label(const char *name, int offset, const char *text)
{
    return {name, offset, K::Label, 0, 0, -1, text};
}

DatLayout makeCharacterLayout(bool v3r)
{
    // FFv3R records are twice the size, 2040 bytes against 1020, and they carry game byte 4
    // instead of 3.
    DatLayout layout{v3r ? 2040 : 1020, {}};
    auto &f = layout.fields;
    f.push_back({"fileTag", 0, K::Text, HeroOffset::fileTag, 8});
    f.push_back({"defTag", 8, K::Text, HeroOffset::defTag, 9});
    f.push_back(constant("marker", 17, 0x21));
    f.push_back(constant("game", 18, v3r ? 4 : 3));
    // The key comes from the Key input, not from the hero bytes, and may be up to 285 bytes.
    f.push_back({"key", 21, K::Input, 0, 285, DatInput::Key});
    const std::pair<const char *, int> stats[] = {{"strength", HeroOffset::strength},
                                                  {"speed", HeroOffset::speed},
                                                  {"endurance", HeroOffset::endurance},
                                                  {"energy", HeroOffset::energy},
                                                  {"agility", HeroOffset::agility}};
    // Each stat uses the same offset in the record as in the hero bytes.
    for (const auto &[name, offset] : stats)
        f.push_back({name, offset, K::Byte, offset});
    static const char *const attributes[] = {"attribute1", "attribute2", "attribute3", "attribute4",
                                             "attribute5"};
    // Attribute n sits at 312 + 30n. For example, attribute3 (n = 2) is at 372 and reads 30 bytes
    // at attribute1's hero offset plus 60.
    for (int n = 0; n < HeroAttributeCount; ++n)
        f.push_back({attributes[n], 312 + 30 * n, K::Text, HeroOffset::attribute1 + 30 * n, 30});
    static const char *const powers[] = {"power1", "power2", "power3", "power4", "power5",
                                         "power6", "power7", "power8", "power9", "power10"};
    // Power slot n sits at 462 + 30n and takes input PowerKey1 + n. So power10 (n = 9) is at 732
    // with input 10, just below AiClass at 11.
    for (int n = 0; n < PowerSlotCount; ++n)
        f.push_back({powers[n], 462 + 30 * n, K::Input, 0, 30, DatInput::PowerKey1 + n});
    f.push_back({"voice", 772, K::Text, HeroOffset::voice, HeroWidth::voice});
    // Because value is DatInput::AiClass, buildDatRecord writes the batch's AI class when that
    // input is set, and the hero's own text otherwise.
    f.push_back({"aiClass", 775, K::Text, HeroOffset::aiClass, HeroWidth::text, DatInput::AiClass});
    const std::pair<int, int> constants[] = {{807, 5},    {808, 5},    {811, 5},    {812, 1},
                                             {814, 0xFF}, {815, 0x7F}, {816, 0xFF}, {817, 0x7F},
                                             {820, 0x80}, {821, 0x3F}};
    for (const auto &[offset, byte] : constants)
        f.push_back(constant("constant", offset, byte));
    return layout;
}

DatLayout makePowerLayout()
{
    DatLayout layout{PowerRecord::Size, {}};
    auto &f = layout.fields;
    // The key takes up to 60 bytes from the Key input at the power name offset; the slot's own
    // name bytes are not read.
    f.push_back({"key", PowerOffset::powerName, K::Input, 0, 60, DatInput::Key});
    f.push_back({"animationName", PowerOffset::animationName, K::Text, PowerOffset::animationName,
                 PowerRecord::TextWidth});
    f.push_back({"attachedFxName", PowerOffset::attachedFxName, K::Text,
                 PowerOffset::attachedFxName, PowerRecord::TextWidth});
    // Every byte field the power editors set (reserved126 by the save
    // adjustment); the other reserved bytes stay 0.
    static const std::pair<const char *, int> bytes[] = {
        {"epCost", PowerOffset::epCost},
        {"swiftness", PowerOffset::swiftness},
        {"accuracy", PowerOffset::accuracy},
        {"stun", PowerOffset::stun},
        {"knockback", PowerOffset::knockback},
        {"reserved126", PowerOffset::reserved126},
        {"range", PowerOffset::range},
        {"arcRadius", PowerOffset::arcRadius},
        {"kindCode", PowerOffset::kindCode},
        {"subKindCode", PowerOffset::subKindCode},
        {"magnitude", PowerOffset::magnitude},
        {"damageCode", PowerOffset::damageCode},
        {"maxInstances", PowerOffset::maxInstances},
        {"powerFlags1", PowerOffset::powerFlags1},
        {"powerFlags2", PowerOffset::powerFlags2},
        {"specialCode", PowerOffset::specialCode},
        {"attacksBlocked", PowerOffset::attacksBlocked},
        {"damageBlockedLow", PowerOffset::damageBlockedLow},
        {"damageBlockedHigh", PowerOffset::damageBlockedHigh},
        {"successRating", PowerOffset::successRating},
        {"duration", PowerOffset::duration},
        {"blockType", PowerOffset::blockType},
    };
    // Each byte field copies the slot's byte at the same offset.
    for (const auto &[name, offset] : bytes)
        f.push_back({name, offset, K::Byte, offset});
    return layout;
}

DatLayout makeObjectLayout(bool v3r, bool health, bool scary)
{
    // Object records are always 2284 bytes, whichever overrides are present.
    DatLayout layout{2284, {}};
    auto &f = layout.fields;
    f.push_back({"key", 0, K::Input, 0, 30, DatInput::Key});
    f.push_back({"mesh", 30, K::Text, HeroOffset::mesh, HeroWidth::mesh});
    f.push_back({"templateClass", 285, K::Input, 0, 31, DatInput::TemplateClass});
    // Overrides are packed as a 32-byte name label followed by a 4-byte value, so entries start at
    // 316, 352, 388 and so on.
    int offset = 316;
    auto single = [&](const char *name, const char *text, int input) {
        f.push_back(label(name, offset, text));
        f.push_back({text, offset + kOverrideName, K::Single, 0, 4, input});
        offset += kOverrideName + 4;
    };
    // Example without health: mass is at 316 (value at 348), pickup at 352 (value at 384) and the
    // material name at 388. With health, health takes 388 and material moves to 424.
    single("massName", "mass", DatInput::Mass);
    single("pickupName", "pickupDistance", DatInput::Pickup);
    if (health)
        single("healthName", "health", DatInput::Health);
    // Only the upper half of the material's value is written: its code.
    f.push_back(label("materialName", offset, "material"));
    // Adding 2 to the value offset makes the two raw bytes land in the last two of the four value
    // bytes.
    f.push_back({"material", offset + kOverrideName + 2, K::Raw,
                 HeroRecord::materialOffset(v3r ? HeroType::FFv3R : HeroType::FF), 2});
    // Scary jumps to 460. Material's entry ends at 424 + 36 = 460 at the latest, so scary never
    // overlaps it.
    if (scary) {
        offset = 460;
        single("scaryName", "scary", DatInput::Scary);
    }
    f.push_back({"skin", 886, K::Text, HeroOffset::skin, HeroWidth::text});
    return layout;
}

DatLayout makePortraitLayout()
{
    // The 13-character "animportrait_" label fills offsets 0 to 12, so the key starts right after
    // it at 13.
    return {296,
            {label("label", 0, "animportrait_"),
             {"key", 13, K::Input, 0, 17, DatInput::Key},
             {"path", 30, K::Input, 0, 266, DatInput::PortraitPath}}};
}

QByteArray inputText(const DatInputs &inputs, int input)
{
    // A negative slot or an unset optional gives an empty text, so a missing input writes an empty
    // string.
    return input >= 0 && inputs[input] ? *inputs[input] : QByteArray();
}

} // namespace

const DatLayout &characterLayout(bool v3r)
{
    // Both variants are built on the first call and reused after that.
    static const DatLayout ff = makeCharacterLayout(false);
    static const DatLayout v3rLayout = makeCharacterLayout(true);
    return v3r ? v3rLayout : ff;
}

const DatLayout &powerLayout()
{
    static const DatLayout layout = makePowerLayout();
    return layout;
}

const DatLayout &objectLayout(bool v3r, bool health, bool scary)
{
    // All eight combinations are built once. The index bits are v3r 4, health 2 and scary 1, so
    // v3r with scary only uses index 5.
    static const std::array<DatLayout, 8> layouts = [] {
        std::array<DatLayout, 8> all;
        for (int i = 0; i < 8; ++i)
            all[i] = makeObjectLayout(i & 4, i & 2, i & 1);
        return all;
    }();
    return layouts[(v3r ? 4 : 0) + (health ? 2 : 0) + (scary ? 1 : 0)];
}

const DatLayout &portraitLayout()
{
    static const DatLayout layout = makePortraitLayout();
    return layout;
}

QByteArray buildDatRecord(UdTemplate &udt, const DatLayout &layout, const QByteArray &source,
                          const DatInputs &inputs)
{
    // udt is initialised to the record's size before every build, so no earlier record's bytes
    // carry over.
    udt.init(layout.size);
    for (const DatField &field : layout.fields) {
        // UdTemplate positions are 1-based, so offset 0 is position 1.
        const int position = field.offset + 1;
        switch (field.kind) {
        case K::Constant:
            udt.storeByte(quint8(field.value), position);
            break;
        case K::Label:
            udt.store(field.label, position);
            break;
        case K::Byte:
            // source must be longer than field.source, since at() is not bounds-tolerant.
            udt.storeByte(quint8(source.at(field.source)), position);
            break;
        case K::Text:
            // An input slot of 0 or more that holds a value replaces the hero text; otherwise
            // width bytes of the source are taken.
            udt.store(field.value >= 0 && inputs[field.value]
                          ? *inputs[field.value]
                          : source.mid(field.source, field.width),
                      position);
            break;
        case K::Raw:
            for (int i = 0; i < field.width; ++i)
                udt.storeRaw(source.mid(field.source + i, 1), position + i);
            break;
        case K::Input:
            udt.store(inputText(inputs, field.value), position);
            break;
        case K::Single: {
            // encodeSingle's bytes are written in reverse: bytes A B C D are stored as D C B A at
            // position, position + 1, and so on.
            const QByteArray value =
                encodeSingle(QString::fromUtf8(inputText(inputs, field.value)));
            for (int i = 0; i < value.size(); ++i)
                udt.storeRaw(value.mid(value.size() - 1 - i, 1), position + i);
            break;
        }
        }
    }
    return udt.value();
}

QByteArray udtStoredBytes(const QByteArray &udtText)
{
    // Drops the last four characters and turns every '~' into a NUL byte; a text shorter than four
    // characters gives an empty array.
    QByteArray bytes = udtText.left(qMax<qsizetype>(0, udtText.size() - 4));
    bytes.replace('~', '\0');
    return bytes;
}

} // namespace cw
