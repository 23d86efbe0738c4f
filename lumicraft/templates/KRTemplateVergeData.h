#pragma once

#include "KRBaseContentsInfo.h"

#include <memory>

// The border settings of a layout's photo frames; the frame geometry adds a white border for type 0.
class KRTemplateVergeData : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateVergeData> clone() const;

    // 0 "WB" (white border), 1 "BL", 2 "FB".
    qint64 type() const { return mType; }
    void setType(qint64 type) { mType = type; }
    bool isEquablePhotoSize() const { return mIsEquablePhotoSize; }
    void setIsEquablePhotoSize(bool isEquablePhotoSize) { mIsEquablePhotoSize = isEquablePhotoSize; }
    qint64 defaultWidth() const { return mDefaultWidth; }
    void setDefaultWidth(qint64 defaultWidth) { mDefaultWidth = defaultWidth; }
    qint64 maxWidth() const { return mMaxWidth; }
    void setMaxWidth(qint64 maxWidth) { mMaxWidth = maxWidth; }
    qint64 width() const { return mWidth; }
    void setWidth(qint64 width) { mWidth = width; }
    double rate() const { return mRate; }
    void setRate(double rate) { mRate = rate; }

private:
    qint64 mType = 0;
    bool mIsEquablePhotoSize = false;
    qint64 mDefaultWidth = 0;
    qint64 mMaxWidth = 0;
    qint64 mWidth = 0;
    double mRate = 0;
};
