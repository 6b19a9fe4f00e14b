#pragma once

#include <QString>
#include <QStringList>

namespace cw
{

// The value lists the report prints stored codes with: the lists of the
// unified power editor for the power's kind and the hero's game. A position
// outside a list prints as "".
namespace ReportLists
{
const QStringList &epCostFF();
const QStringList &epCostV3RAreaSpecial();
const QStringList &epCostV3ROther();
const QStringList &magnitude();
const QStringList &hitPoints();
const QStringList &stun();
const QStringList &knockback();
const QStringList &speed();
const QStringList &arcRadius();
const QStringList &angle();
const QStringList &accuracy();
const QStringList &range();
const QStringList &maxInstancesFF();
const QStringList &maxInstancesV3R();
const QStringList &blockType();
const QStringList &duration();
const QStringList &successRating();
} // namespace ReportLists

// The entry at `position`, or "" outside the list.
QString entryAt(const QStringList &list, int position);

} // namespace cw
