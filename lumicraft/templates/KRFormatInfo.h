#pragma once

#include <QJsonObject>
#include <QJsonValue>

#include <memory>

// How a project keeps its photos: 0 the photo files are included, 1 only their paths.
class KRFormatInfo
{
public:
    static std::shared_ptr<KRFormatInfo> initWithDictionary(const QJsonValue& dictionary);
    QJsonObject dictionaryRepresentation() const;
    std::shared_ptr<KRFormatInfo> clone() const { return std::make_shared<KRFormatInfo>(*this); }

    quint64 photoSaveFormat() const { return mPhotoSaveFormat; }
    void setPhotoSaveFormat(quint64 format) { mPhotoSaveFormat = format; }

private:
    quint64 mPhotoSaveFormat = 0;
};
