#pragma once

#include "KRInformationCountry.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The content of one information.json: format version 1 and one notice entry per country. The same
// format serves the support server's list and the user's list of notices already shown.
class KRAppInformation
{
public:
    static constexpr qint64 kFormatVersion = 1;

    // An empty list of format 1.
    KRAppInformation() = default;

    // The list of the JSON text; none when it is not an object with "formatVersion" 1 and a
    // "countries" array. Entries that are not objects or miss a key are dropped.
    static std::shared_ptr<KRAppInformation> initWithJsonData(const QByteArray& data);
    // The same for a local file; none when it cannot be read.
    static std::shared_ptr<KRAppInformation> initWithJsonContentsOfFile(const QString& path);

    // The entries in list order.
    QList<std::shared_ptr<KRInformationCountry>> countries() const;
    // The first entry of that country, else the last "OTHER" entry, else none.
    std::shared_ptr<KRInformationCountry> countryInfoWithCountryID(const std::optional<QString>& countryCode) const;
    // Drops the first entry of the same country and appends the given one.
    void updateWithCountryInfo(const std::shared_ptr<KRInformationCountry>& entry);
    QJsonObject dictionaryRepresentation() const;

private:
    // The places of one country's entries in mPlaces, in list order; those before `first` were
    // dropped.
    struct CountryPlaces
    {
        std::vector<size_t> places;
        size_t first = 0;
    };

    static std::shared_ptr<KRAppInformation> initWithJson(const QJsonValue& json);
    void append(const std::shared_ptr<KRInformationCountry>& entry);
    // Closes the gaps dropped entries left, once they are more than the entries kept.
    void compactWhenSparse();

    // The entries in list order, each looked up by country in constant time: a list read from
    // outside may be long, and a drop leaves a gap (null) instead of moving the entries after it.
    std::vector<std::shared_ptr<KRInformationCountry>> mPlaces;
    QHash<QString, CountryPlaces> mPlacesByCountry;
    size_t mDropped = 0;
};
