#pragma once

#include "KRBaseContentsInfo.h"

#include <memory>

// Which lines a photo caption prints: the shooting date and the file name.
class KRTemplatePhotoDetailInfo : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplatePhotoDetailInfo> clone() const;

    bool date() const { return m_date; }
    void setDate(bool date) { m_date = date; }
    bool name() const { return m_name; }
    void setName(bool name) { m_name = name; }
    // The number of caption lines, 0 to 2.
    quint64 detaileCount() const { return (m_date ? 1 : 0) + (m_name ? 1 : 0); }

private:
    bool m_date = false;
    bool m_name = false;
};
