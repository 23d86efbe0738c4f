#pragma once

#include <QString>

// One entry of the list of selectable printers, as the SDK facade reads it from an SDK's
// printer list.
class PrinterInfo
{
public:
    // The printer's display name (what the SDK's display-name call answers).
    QString queueName() const { return mQueueName; }
    void setQueueName(const QString& queueName) { mQueueName = queueName; }
    QString deviceID() const { return mDeviceID; }
    void setDeviceID(const QString& deviceID) { mDeviceID = deviceID; }
    QString modelName() const { return mModelName; }
    void setModelName(const QString& modelName) { mModelName = modelName; }
    // The queue name given to the SDK's printer-specifies call.
    QString printerListName() const { return mPrinterListName; }
    void setPrinterListName(const QString& printerListName) { mPrinterListName = printerListName; }
    // True when the driverless SDK answers for this printer.
    bool isAirPrint() const { return mIsAirPrint; }
    void setIsAirPrint(bool isAirPrint) { mIsAirPrint = isAirPrint; }

private:
    QString mQueueName;
    QString mDeviceID;
    QString mModelName;
    QString mPrinterListName;
    bool mIsAirPrint = false;
};
