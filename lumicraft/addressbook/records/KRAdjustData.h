#pragma once

#include <QJsonObject>
#include <QString>

// The user's layout adjustments of an address or sender block, per text direction: save ID →
// adjustment data. Stored as JSON text {"0": vertical, "1": horizontal}.
class KRAdjustData
{
public:
    KRAdjustData() = default;
    // From stored text; a null text, text that is not JSON, or JSON whose top level is not an object
    // gives empty adjustments. Only the members "0" and "1" that hold objects are taken.
    static KRAdjustData initWithJsonData(const QString& jsonText);

    const QJsonObject& verticalData() const { return mVerticalData; }
    void setVerticalData(const QJsonObject& data) { mVerticalData = data; }
    const QJsonObject& horizontalData() const { return mHorizontalData; }
    void setHorizontalData(const QJsonObject& data) { mHorizontalData = data; }

    void updateVerticalDataWithSaveID(const QString& saveID, const QJsonObject& data);
    void updateHorizontalDataWithSaveID(const QString& saveID, const QJsonObject& data);

    // The stored text: pretty-printed JSON without "\/".
    QString saveString() const;

    friend bool operator==(const KRAdjustData&, const KRAdjustData&) = default;

private:
    QJsonObject mVerticalData;
    QJsonObject mHorizontalData;
};
