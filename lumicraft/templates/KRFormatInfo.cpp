/*
 * Moves the photo format of a project to and from its JSON number.
 */
#include "KRFormatInfo.h"

#include "KRJsonCoercion.h"

#include <algorithm>

std::shared_ptr<KRFormatInfo> KRFormatInfo::initWithDictionary(const QJsonValue& dictionary)
{
    if (!dictionary.isObject())
        return nullptr;
    auto record = std::make_shared<KRFormatInfo>();
    const qint64 format = KRJsonCoercion::integerValue(dictionary.toObject().value(QStringLiteral("savePhotoFormat")));
    // A negative number becomes 0 before the cast, and a missing key also reads as 0.
    record->mPhotoSaveFormat = static_cast<KRPhotoSaveFormat>(std::max<qint64>(0, format));
    return record;
}

QJsonObject KRFormatInfo::dictionaryRepresentation() const
{
    // Capped first, because a larger unsigned value would not fit the signed JSON integer.
    return {{QStringLiteral("savePhotoFormat"), qint64(std::min(static_cast<quint64>(mPhotoSaveFormat), quint64(INT64_MAX)))}};
}
