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

    const std::shared_ptr<KRCardEditInfo>& cardEditInfo() const { return m_cardEditInfo; }
    void setCardEditInfo(const std::shared_ptr<KRCardEditInfo>& info) { m_cardEditInfo = info; }

private:
    std::shared_ptr<KRCardEditInfo> m_cardEditInfo;
};
