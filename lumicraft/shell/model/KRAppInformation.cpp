/*
 * Reads a notices list from JSON, answers lookups by country and writes the list back. Both public
 * loaders end in initWithJson, which checks the outer object and passes each valid entry to
 * append. A country's record holds positions in mPlaces, so mPlaces, mPlacesByCountry and mDropped
 * have to change together. An update blanks a slot instead of erasing it, because erasing would
 * shift the stored positions.
 */
#include "KRAppInformation.h"

#include "KRFileUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <utility>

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
    // The version is compared as a double, so 1.0 passes while 1.5 and the string "1" are
    // rejected. A root that is not an object became an empty one above and fails here too.
    if (!version.isDouble() || version.toDouble() != KRAppInformation::kFormatVersion || !countries.isArray())
        return nullptr;
    auto information = std::make_shared<KRAppInformation>();
    for (const QJsonValue& value : countries.toArray()) {
        if (auto entry = KRInformationCountry::initWithDictionary(value))
            information->append(entry);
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

QList<std::shared_ptr<KRInformationCountry>> KRAppInformation::countries() const
{
    QList<std::shared_ptr<KRInformationCountry>> entries;
    entries.reserve(qsizetype(mPlaces.size() - mDropped));
    for (const auto& entry : mPlaces) {
        if (entry)
            entries.append(entry);
    }
    return entries;
}

std::shared_ptr<KRInformationCountry> KRAppInformation::countryInfoWithCountryID(const std::optional<QString>& countryCode) const
{
    if (countryCode) {
        const auto own = mPlacesByCountry.constFind(*countryCode);
        // Drops advance first from the front, so while it is below the size both places[first] and
        // places.back() point at live slots.
        if (own != mPlacesByCountry.cend() && own->first < own->places.size())
            return mPlaces[own->places[own->first]];
    }
    const auto other = mPlacesByCountry.constFind(otherCountry);
    if (other != mPlacesByCountry.cend() && other->first < other->places.size())
        return mPlaces[other->places.back()];
    return nullptr;
}

void KRAppInformation::updateWithCountryInfo(const std::shared_ptr<KRInformationCountry>& entry)
{
    if (!entry)
        return;
    // For a country not seen before, operator[] creates an empty record, so nothing is dropped and
    // the entry is just appended.
    CountryPlaces& country = mPlacesByCountry[entry->country()];
    if (country.first < country.places.size()) {
        // With 5 slots and places {2}, slot 2 becomes null and first 1; append then adds position
        // 5, and the lookup reads slot 5.
        mPlaces[country.places[country.first++]] = nullptr;
        ++mDropped;
    }
    append(entry);
    compactWhenSparse();
}

void KRAppInformation::append(const std::shared_ptr<KRInformationCountry>& entry)
{
    mPlacesByCountry[entry->country()].places.push_back(mPlaces.size());
    mPlaces.push_back(entry);
}

void KRAppInformation::compactWhenSparse()
{
    // For a single country updated again and again: 2 slots with 1 gap stay (1 <= 1), 3 slots with
    // 2 gaps are rebuilt (2 > 1).
    if (mDropped <= mPlaces.size() / 2)
        return;
    // mPlaces must be empty before append runs again, since append takes its size as the new
    // position; the old records hold outdated positions and are cleared as well.
    std::vector<std::shared_ptr<KRInformationCountry>> kept = std::exchange(mPlaces, {});
    mPlacesByCountry.clear();
    mDropped = 0;
    for (const auto& entry : kept) {
        if (entry)
            append(entry);
    }
}

QJsonObject KRAppInformation::dictionaryRepresentation() const
{
    QJsonArray countries;
    for (const auto& entry : mPlaces) {
        if (entry)
            countries.append(entry->dictionaryRepresentation());
    }
    return {{formatVersionKey, kFormatVersion}, {countriesKey, countries}};
}
