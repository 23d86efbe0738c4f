#pragma once

#include <QJsonObject>
#include <QString>

#include <memory>

// One entry of a notices list (information.json): the notice of one country ("OTHER" stands for
// every country without an entry of its own), its identifier (also the folder of its page on the
// support server) and whether it pops up by itself once.
class KRInformationCountry
{
public:
    KRInformationCountry(const QString& country, const QString& informationId, bool isNotification);

    // The entry of a list object; none when "country" or "informationId" is not a string or
    // "isNotification" not a boolean.
    static std::shared_ptr<KRInformationCountry> initWithDictionary(const QJsonValue& dictionary);
    QJsonObject dictionaryRepresentation() const;

    const QString& country() const { return mCountry; }
    const QString& informationId() const { return mInformationId; }
    bool isNotification() const { return mIsNotification; }
    // "<informationId>/index.html", below the notices folder of the support server.
    QString informationHTMLPath() const;

private:
    QString mCountry;
    QString mInformationId;
    bool mIsNotification = false;
};
