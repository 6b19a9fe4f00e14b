/*
 * Each list is a function-local static built on first call and returned by reference; entryAt
 * checks a position against any such list.
 */
#include "reportlists.h"

namespace cw
{

namespace ReportLists
{

const QStringList &epCostV3RAreaSpecial()
{
    static const QStringList list{"Low", "Medium", "High"};
    return list;
}

const QStringList &epCostV3ROther()
{
    static const QStringList list{"None", "Low", "Medium", "High"};
    return list;
}

} // namespace ReportLists

QString entryAt(const QStringList &list, int position)
{
    // Negative positions and positions at or past the end, such as 3 in the three-entry list, give
    // an empty string.
    return position >= 0 && position < list.size() ? list.at(position) : QString();
}

} // namespace cw
