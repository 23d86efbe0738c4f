#pragma once

#include <QString>

#include <optional>

// The key of a printer-cache entry.
class KRCachePrinterInfo
{
public:
    KRCachePrinterInfo() = default;
    KRCachePrinterInfo(const std::optional<QString>& queueName, const std::optional<QString>& deviceID, bool isAirPrint)
        : mQueueName(queueName)
        , mDeviceID(deviceID)
        , mIsAirPrint(isAirPrint)
    {
    }

    // Equal queue names, equal device IDs and equal driverless flags; an absent queue name or device
    // ID equals nothing, not even another absent one.
    bool isEqualToPrinterInfo(const KRCachePrinterInfo& other) const;

    const std::optional<QString>& queueName() const { return mQueueName; }
    void setQueueName(const std::optional<QString>& name) { mQueueName = name; }
    const std::optional<QString>& deviceID() const { return mDeviceID; }
    void setDeviceID(const std::optional<QString>& deviceID) { mDeviceID = deviceID; }
    bool isAirPrint() const { return mIsAirPrint; }
    void setIsAirPrint(bool isAirPrint) { mIsAirPrint = isAirPrint; }

private:
    std::optional<QString> mQueueName;
    std::optional<QString> mDeviceID;
    bool mIsAirPrint = false;
};
