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

    bool date() const { return mDate; }
    void setDate(bool date) { mDate = date; }
    bool name() const { return mName; }
    void setName(bool name) { mName = name; }
    // The number of caption lines, 0 to 2.
    quint64 detaileCount() const { return (mDate ? 1 : 0) + (mName ? 1 : 0); }

private:
    bool mDate = false;
    bool mName = false;
};
