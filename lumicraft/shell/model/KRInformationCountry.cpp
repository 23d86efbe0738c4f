/*
 * Converts one notice entry between its JSON object and a C++ object. Reading and writing share
 * the same three keys, so an entry that was written is accepted when read again.
 */
#include "KRInformationCountry.h"

namespace {
const QString countryKey = QStringLiteral("country");
const QString informationIdKey = QStringLiteral("informationId");
const QString isNotificationKey = QStringLiteral("isNotification");
}  // namespace

KRInformationCountry::KRInformationCountry(const QString& country, const QString& informationId, bool isNotification)
    : mCountry(country)
    , mInformationId(informationId)
    , mIsNotification(isNotification)
{
}

std::shared_ptr<KRInformationCountry> KRInformationCountry::initWithDictionary(const QJsonValue& dictionary)
{
    // A value that is not an object becomes an empty object here; its keys then read as undefined
    // and fail the type checks below.
    const QJsonObject entry = dictionary.toObject();
    const QJsonValue country = entry.value(countryKey);
    const QJsonValue informationId = entry.value(informationIdKey);
    const QJsonValue isNotification = entry.value(isNotificationKey);
    // No type is converted: a flag given as 1 or "true" rejects the whole entry.
    if (!country.isString() || !informationId.isString() || !isNotification.isBool())
        return nullptr;
    return std::make_shared<KRInformationCountry>(country.toString(), informationId.toString(), isNotification.toBool());
}

QJsonObject KRInformationCountry::dictionaryRepresentation() const
{
    return {{countryKey, mCountry}, {informationIdKey, mInformationId}, {isNotificationKey, mIsNotification}};
}

QString KRInformationCountry::informationHTMLPath() const
{
    return mInformationId + QStringLiteral("/index.html");
}
