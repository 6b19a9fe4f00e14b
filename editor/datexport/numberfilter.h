#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace cw
{

// The key filter of the attribute override boxes: decides whether a typed
// character is taken into `text` whose caret (the end of the selection) is at
// `caret`. Backspace, "%" and "'" are always taken; otherwise only digits and
// one "."; at most five integer and two fraction digits.
bool numberFilterAccepts(const QString &text, int caret, QChar typed);

// The template classes of the object record, in list order.
const QStringList &templateClasses();

// The first template class, in list order, whose text occurs in the hero's
// object type field; the first entry when none does.
int templateClassIndexFor(const QString &objectType);

} // namespace cw
