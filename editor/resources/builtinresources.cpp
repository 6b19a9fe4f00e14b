/*
 * Builds Qt resource paths under ":/capework/": "BEAM" gives ":/capework/bitmaps/BEAM.xpm".
 */
#include "builtinresources.h"

namespace cw
{

QString bitmapResource(const QString &name)
{
    return QStringLiteral(":/capework/bitmaps/") + name + QStringLiteral(".xpm");
}

QString defaultAttributeListResource()
{
    return QStringLiteral(":/capework/ATTRIB.INI");
}

} // namespace cw
