#pragma once

#include <QString>

namespace cw
{

// The game a hero is made for. Not a field of its own: a hero file tells it by its
// byte 18 (20 means FFv3R, anything else FF), and writing stamps it.
enum class HeroType { FF, FFv3R };

// "FF" or "FFv3R".
inline QString heroTypeText(HeroType type)
{
    return type == HeroType::FFv3R ? QStringLiteral("FFv3R") : QStringLiteral("FF");
}

// "FFv3R" gives FFv3R; any other text gives FF.
inline HeroType heroTypeFromText(const QString &text)
{
    return text == QLatin1String("FFv3R") ? HeroType::FFv3R : HeroType::FF;
}

} // namespace cw
