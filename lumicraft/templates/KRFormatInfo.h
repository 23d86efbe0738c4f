/*
 * Holds one setting, the photo format of a project, with its JSON form.
 */
#pragma once

#include "KRPhotoSaveFormat.h"

#include <QJsonObject>
#include <QJsonValue>

#include <memory>

// How a project keeps its photos.
class KRFormatInfo
{
public:
    // Null when the value is not an object; an object without the key still gives a record.
    static std::shared_ptr<KRFormatInfo> initWithDictionary(const QJsonValue& dictionary);
    QJsonObject dictionaryRepresentation() const;
    // The only field is a plain value, so the copy is independent.
    std::shared_ptr<KRFormatInfo> clone() const { return std::make_shared<KRFormatInfo>(*this); }

    KRPhotoSaveFormat photoSaveFormat() const { return mPhotoSaveFormat; }
    void setPhotoSaveFormat(KRPhotoSaveFormat format) { mPhotoSaveFormat = format; }

private:
    KRPhotoSaveFormat mPhotoSaveFormat = KRPhotoSaveFormat::includePhotos;
};
