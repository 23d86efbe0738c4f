#include "KRAppInformation.h"

#include "KRFileUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {
const QString formatVersionKey = QStringLiteral("formatVersion");
const QString countriesKey = QStringLiteral("countries");
const QString otherCountry = QStringLiteral("OTHER");
}  // namespace

std::shared_ptr<KRAppInformation> KRAppInformation::initWithJson(const QJsonValue& json)
{
    const QJsonObject root = json.toObject();
    const QJsonValue version = root.value(formatVersionKey);
    const QJsonValue countries = root.value(countriesKey);
    if (!version.isDouble() || version.toDouble() != KRAppInformation::kFormatVersion || !countries.isArray())
        return nullptr;
    auto information = std::make_shared<KRAppInformation>();
    for (const QJsonValue& value : countries.toArray()) {
        if (auto entry = KRInformationCountry::initWithDictionary(value))
            information->mCountries.append(entry);
    }
    return information;
}

std::shared_ptr<KRAppInformation> KRAppInformation::initWithJsonData(const QByteArray& data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        return nullptr;
    return initWithJson(document.object());
}

std::shared_ptr<KRAppInformation> KRAppInformation::initWithJsonContentsOfFile(const QString& path)
{
    const auto json = KRFileUtils::loadJsonContentsOfURL(QUrl::fromLocalFile(path));
    return json ? initWithJson(*json) : nullptr;
}

std::shared_ptr<KRInformationCountry> KRAppInformation::countryInfoWithCountryID(const std::optional<QString>& countryCode) const
{
    std::shared_ptr<KRInformationCountry> other;
    for (const auto& entry : mCountries) {
        if (countryCode && entry->country() == *countryCode)
            return entry;
        if (entry->country() == otherCountry)
            other = entry;
    }
    return other;
}

void KRAppInformation::updateWithCountryInfo(const std::shared_ptr<KRInformationCountry>& entry)
{
    if (!entry)
        return;
    for (qsizetype i = 0; i < mCountries.size(); ++i) {
        if (mCountries[i]->country() == entry->country()) {
            mCountries.removeAt(i);
            break;
        }
    }
    mCountries.append(entry);
}

QJsonObject KRAppInformation::dictionaryRepresentation() const
{
    QJsonArray countries;
    for (const auto& entry : mCountries)
        countries.append(entry->dictionaryRepresentation());
    return {{formatVersionKey, kFormatVersion}, {countriesKey, countries}};
}
