/*
 * Draws the damage-class pictures of the power editors in code, as a coloured tile with a letter,
 * instead of loading images.
 */
#include "powerpictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>

namespace cw
{

QPixmap powerPicture(const QString &name)
{
    static const struct {
        const char *name;
        QRgb color;
    } tiles[] = {{"imgAcid", 0x66bb22},       {"imgCold", 0x66ccff},     {"imgCrushing", 0x886644},
                 {"imgElectrical", 0xeedd22}, {"imgEnergy", 0xff9900},   {"imgFire", 0xdd2211},
                 {"imgMental", 0xcc44cc},     {"imgMystical", 0x6633aa}, {"imgPiercing", 0x999999},
                 {"imgRadiation", 0x22cc66},  {"imgSpecial", 0x2255dd}};
    // Names outside the table, "imgDamageType" among them, get this grey tile.
    QColor color(0x777777);
    for (const auto &tile : tiles) {
        if (name == QLatin1String(tile.name))
            color = QColor(tile.color);
    }
    // The 24 by 24 tile is filled whole before the letter is painted over it.
    QPixmap pixmap(24, 24);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    // The letter after "img" is drawn: "imgFire" gives "F" on red and "imgDamageType" gives "D" on
    // grey. A name without the prefix, or with nothing after it, shows "?".
    const QString initial = name.startsWith(QLatin1String("img")) && name.size() > 3
                                ? name.mid(3, 1)
                                : QStringLiteral("?");
    painter.drawText(pixmap.rect(), Qt::AlignCenter, initial);
    return pixmap;
}

} // namespace cw
