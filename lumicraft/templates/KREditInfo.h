/*
 * Wraps the optional card record of a project and passes it to and from JSON.
 */
#pragma once

#include "KRCardEditInfo.h"

#include <QJsonObject>
#include <QJsonValue>

#include <memory>

// Edit information of a project.
class KREditInfo
{
public:
    static std::shared_ptr<KREditInfo> initWithDictionary(const QJsonValue& dictionary);
    QJsonObject dictionaryRepresentation() const;
    std::shared_ptr<KREditInfo> clone() const;

    // May be null. The record is shared, so changes made through this pointer show here too.
    const std::shared_ptr<KRCardEditInfo>& cardEditInfo() const { return mCardEditInfo; }
    void setCardEditInfo(const std::shared_ptr<KRCardEditInfo>& info) { mCardEditInfo = info; }

private:
    std::shared_ptr<KRCardEditInfo> mCardEditInfo;
};
