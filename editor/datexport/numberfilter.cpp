/*
 * Holds the key rule of the override boxes and the list of template classes, with a lookup from an
 * object type to its list index.
 */
#include "numberfilter.h"

namespace cw
{

bool numberFilterAccepts(const QString &text, int caret, QChar typed)
{
    const char16_t c = typed.unicode();
    // Character code 8 is backspace.
    if (c == 8 || c == u'%' || c == u'\'')
        return true;
    const bool digit = c >= u'0' && c <= u'9';
    if (!digit && c != u'.')
        return false;
    const qsizetype point = text.indexOf(u'.');
    if (c == u'.' && point >= 0)
        return false;
    const qsizetype integerLength = point < 0 ? text.size() : point;
    // Before the point, or with no point, "." is taken and a digit is refused once there are five
    // integer digits: "12345" refuses "6" but takes ".".
    if (point < 0 || caret <= point)
        return c == u'.' || integerLength != 5;
    const qsizetype fractionLength = text.size() - point - 1;
    // After the point, a third fraction digit is refused.
    return fractionLength != 2;
}

const QStringList &templateClasses()
{
    static const QStringList classes{
        "GAME_OBJ_HERO",        "GAME_OBJ_VILLIAN",  "GAME_OBJ_GENERIC", "GAME_OBJ_BUILDING",
        "GAME_OBJ_POWER_PROXY", "GAME_OBJ_CIVILIAN", "GAME_OBJ_MINION",  "GAME_OBJ_POLICE",
        "GAME_OBJ_VEHICLE",     "GAME_OBJ_POWERUP",
    };
    return classes;
}

int templateClassIndexFor(const QString &objectType)
{
    const QStringList &classes = templateClasses();
    for (int i = 0; i < classes.size(); ++i) {
        // A substring match in list order, so the earlier class wins when two occur.
        if (objectType.contains(classes.at(i)))
            return i;
    }
    return 0;
}

} // namespace cw
