#pragma once

#include <QString>

namespace cw
{

// Resource path of a built-in bitmap: "MELEE", "BEAM", "PROJECTILE", "CONE",
// "AREA", "DIRECT", "DEFENSE", "SPECIAL", "BLANK" (16 x 16) or "NONE" (64 x 128).
QString bitmapResource(const QString &name);

// Resource path of the attribute list shipped with the program.
QString defaultAttributeListResource();

} // namespace cw
