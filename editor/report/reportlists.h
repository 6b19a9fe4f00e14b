#pragma once

#include <QString>
#include <QStringList>

namespace cw
{

// The FFv3R energy point lists the report prints a stored cost with (the
// other lists are the power editors', see powerlists.h). A position outside a
// list prints as "".
namespace ReportLists
{
const QStringList &epCostV3RAreaSpecial(); // "Low", "Medium", "High"
const QStringList &epCostV3ROther();       // "None", "Low", "Medium", "High"
} // namespace ReportLists

// The entry at `position`, or "" outside the list.
QString entryAt(const QStringList &list, int position);

} // namespace cw
