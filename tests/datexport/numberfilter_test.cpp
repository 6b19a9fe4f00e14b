/*
 * Checks the character-by-character filter of a number box and the lookup of a template class from
 * an object type.
 */
#include "numberfilter.h"

#include <gtest/gtest.h>

namespace cw
{
namespace
{

TEST(NumberFilter, DecidesEachTypedCharacter)
{
    const struct {
        const char *text;
        int caret;
        char16_t typed;
        bool taken;
    } cases[] = {
        {"", 0, u'5', true},         {"", 0, u'a', false},       {"", 0, u'-', false},
        {"", 0, u'%', true},         {"", 0, u'\'', true},       {"", 0, 8, true},
        {"12345", 5, u'6', false},   {"12345", 5, u'.', true},   {"1.2", 1, u'.', false},
        {"1.2", 3, u'3', true},      {"1.23", 4, u'4', false},   {"1.23", 0, u'9', true},
        {"12345.1", 2, u'9', false}, {"1234.12", 1, u'9', true}, {"12.", 3, u'0', true},
    };
    // The cases allow at most five digits before the point and two after it, and a single point;
    // e.g. "12345" at caret 5 refuses '6' but takes '.'. Letters and '-' are refused, while '%',
    // the apostrophe and 8 are taken.
    for (const auto &c : cases)
        EXPECT_EQ(numberFilterAccepts(QString::fromLatin1(c.text), c.caret, QChar(c.typed)),
                  c.taken)
            << c.text << " caret " << c.caret << " char " << int(c.typed);
}

TEST(TemplateClasses, FirstClassFoundInTheObjectType)
{
    EXPECT_EQ(templateClasses().size(), 10);
    // The class found is the first one whose name occurs inside the text, so surrounding
    // characters do not matter; an empty type gives 0.
    EXPECT_EQ(templateClassIndexFor(QStringLiteral("xGAME_OBJ_POLICEx")), 7);
    EXPECT_EQ(templateClassIndexFor(QStringLiteral("GAME_OBJ_HERO")), 0);
    EXPECT_EQ(templateClassIndexFor(QString()), 0);
}

} // namespace
} // namespace cw
