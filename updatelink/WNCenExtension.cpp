/*
 * Reads one debug setting strictly: toBool() would also turn a text such as "yes" into true, so
 * the number check comes first.
 */
#include "WNCenExtension.h"

#include "WNDebugObject.h"
#include "WNPropertyListSerialization.h"

namespace WNCenExtension {

bool isStagingAccess(const WNDebugObject& debugObject)
{
    const QVariant value = debugObject.objectForKey(QStringLiteral("StagingAccess"));
    return WNPropertyListSerialization::isNumber(value) && value.toBool();
}

}  // namespace WNCenExtension
