#include "reportlists.h"

namespace cw
{

namespace ReportLists
{

#define CW_REPORT_LIST(name, ...)                                                                  \
    const QStringList &name()                                                                      \
    {                                                                                              \
        static const QStringList list{__VA_ARGS__};                                                \
        return list;                                                                               \
    }

CW_REPORT_LIST(epCostFF, "None", "Trace", "Minor", "Very Low", "Low", "Medium", "High", "Very High",
               "Extreme")
CW_REPORT_LIST(epCostV3RAreaSpecial, "Low", "Medium", "High")
CW_REPORT_LIST(epCostV3ROther, "None", "Low", "Medium", "High")
CW_REPORT_LIST(magnitude, "None", "Very Low", "Low", "Medium", "High", "Very High", "Extreme")
CW_REPORT_LIST(hitPoints, "None", "Low", "Medium", "High", "Extreme")
CW_REPORT_LIST(stun, "None", "Low", "Medium", "High", "Very High", "Extreme")
CW_REPORT_LIST(knockback, "None", "Low", "Medium", "High", "Extreme")
CW_REPORT_LIST(speed, "Very Slow", "Slow", "Normal", "Fast", "Very Fast")
CW_REPORT_LIST(arcRadius, "No Arc", "90 Degrees", "180 Degrees", "360 Degrees")
CW_REPORT_LIST(angle, "Narrow", "Medium", "High", "Extreme")
CW_REPORT_LIST(accuracy, "Very Low", "Low", "Medium", "High", "Very High")
CW_REPORT_LIST(range, "Short", "Medium", "Long")
CW_REPORT_LIST(maxInstancesFF, "Max 1", "Max 2", "Max 3")
CW_REPORT_LIST(maxInstancesV3R, "2", "3", "4")
CW_REPORT_LIST(blockType, "Normal", "Deflect", "Reflect", "Redirect", "Absorb",
               "Pass Through (FFv3R)")
CW_REPORT_LIST(duration, "Short", "Medium", "Long")
CW_REPORT_LIST(successRating, "Rare", "Occasional", "Frequent", "Very Frequent", "Almost Always")

#undef CW_REPORT_LIST

} // namespace ReportLists

QString entryAt(const QStringList &list, int position)
{
    return position >= 0 && position < list.size() ? list.at(position) : QString();
}

} // namespace cw
