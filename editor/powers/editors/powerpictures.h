#pragma once

#include <QPixmap>
#include <QString>

namespace cw
{

// The small damage-class pictures of the power editors ("imgAcid", "imgFire",
// ..., "imgSpecial", and the neutral "imgDamageType"): a coloured tile with
// the class's initial, drawn in code.
QPixmap powerPicture(const QString &name);

} // namespace cw
