/*
 * Keeps the border kind and the width settings of photo frames as plain values, filled from a
 * dictionary or through the setters. The setters store what they are given: a width above the
 * maximum is neither refused nor reduced here.
 */
#pragma once

#include "KRBaseContentsInfo.h"
#include "KRVergeType.h"

#include <memory>

// The border settings of a layout's photo frames; the frame geometry adds a white border for WB.
class KRTemplateVergeData : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    // The six settings are held by value, so changing them in the copy leaves this object as it
    // was.
    std::shared_ptr<KRTemplateVergeData> clone() const;

    KRVergeType type() const { return mType; }
    void setType(KRVergeType type) { mType = type; }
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
    // These starting values last only until parseInfoDictionary runs, which assigns all six
    // fields.
    KRVergeType mType = KRVergeType::WB;
    bool mIsEquablePhotoSize = false;
    qint64 mDefaultWidth = 0;
    qint64 mMaxWidth = 0;
    qint64 mWidth = 0;
    double mRate = 0;
};
