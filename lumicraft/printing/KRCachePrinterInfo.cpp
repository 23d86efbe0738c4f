/*
 * Compares two printer-cache keys; a default-made key, having no names, does not even equal
 * itself.
 */
#include "KRCachePrinterInfo.h"

bool KRCachePrinterInfo::isEqualToPrinterInfo(const KRCachePrinterInfo& other) const
{
    return mQueueName && other.mQueueName && *mQueueName == *other.mQueueName && mDeviceID && other.mDeviceID
        && *mDeviceID == *other.mDeviceID && mIsAirPrint == other.mIsAirPrint;
}
