/*
 * Converts layout adjustments between their stored JSON text and one object per text direction.
 * Reading is tolerant and leaves a direction empty when its part does not fit, while writing puts
 * out both directions even when they are empty. Updates work on the objects in memory, so they
 * reach storage only through the text made at the end.
 */
#include "KRAdjustData.h"

#include "KRUtil.h"

namespace {

const QString verticalKey = QStringLiteral("0");
const QString horizontalKey = QStringLiteral("1");

QString storedText(const QJsonObject& vertical, const QJsonObject& horizontal)
{
    return KRUtil::jsonStringWithDictionary(QJsonObject{{verticalKey, vertical}, {horizontalKey, horizontal}});
}

}  // namespace

KRAdjustData KRAdjustData::initWithJsonData(const QString& jsonText)
{
    KRAdjustData adjust;
    if (jsonText.isNull())
        return adjust;
    const std::optional<QJsonValue> json = KRUtil::jsonObjectWithData(jsonText.toUtf8());
    if (!json || !json->isObject())
        return adjust;
    const QJsonObject object = json->toObject();
    // Each direction is judged alone: {"0": {}, "1": 5} still takes the vertical part and leaves
    // the horizontal one empty.
    if (object.value(verticalKey).isObject())
        adjust.mVerticalData = object.value(verticalKey).toObject();
    if (object.value(horizontalKey).isObject())
        adjust.mHorizontalData = object.value(horizontalKey).toObject();
    return adjust;
}

void KRAdjustData::updateVerticalDataWithSaveID(const QString& saveID, const QJsonObject& data)
{
    // A null ID is ignored, an empty one is not. An existing entry is replaced whole, not merged.
    if (!saveID.isNull())
        mVerticalData.insert(saveID, data);
}

void KRAdjustData::updateHorizontalDataWithSaveID(const QString& saveID, const QJsonObject& data)
{
    if (!saveID.isNull())
        mHorizontalData.insert(saveID, data);
}

QString KRAdjustData::saveString() const
{
    // Most records carry no adjustment: that text is made once.
    static const QString unadjusted = storedText(QJsonObject(), QJsonObject());
    if (mVerticalData.isEmpty() && mHorizontalData.isEmpty())
        return unadjusted;
    return storedText(mVerticalData, mHorizontalData);
}
