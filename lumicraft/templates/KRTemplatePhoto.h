#pragma once

#include "KREffectInfo.h"
#include "KRTemplateObjectBase.h"
#include "KRVivoraInfo.h"

#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

// The trimming of a placed photo: its kind and the visible part in the units of the original size.
struct KRTemplatePhotoCrop
{
    qint64 type = 0;
    QRectF rect;

    friend bool operator==(const KRTemplatePhotoCrop& a, const KRTemplatePhotoCrop& b)
    {
        return a.type == b.type && a.rect == b.rect;
    }
};

// One placed photo of a layout; frame index -1 marks a freely placed photo.
class KRTemplatePhoto : public KRTemplateObjectBase
{
public:
    KRTemplatePhoto();

    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    // A copy with copies of its settings records and a fresh management identifier.
    std::shared_ptr<KRTemplatePhoto> clone() const;

    const std::optional<QString>& imageName() const { return mImageName; }
    void setImageName(const std::optional<QString>& imageName) { mImageName = imageName; }
    const std::optional<QString>& imagePath() const { return mImagePath; }
    void setImagePath(const std::optional<QString>& imagePath) { mImagePath = imagePath; }
    QSizeF originalSize() const { return mOriginalSize; }
    void setOriginalSize(const QSizeF& originalSize) { mOriginalSize = originalSize; }
    KRTemplatePhotoCrop crop() const { return mCrop; }
    void setCrop(const KRTemplatePhotoCrop& crop) { mCrop = crop; }
    const std::shared_ptr<KRVivoraInfo>& vivoraInfo() const { return mVivoraInfo; }
    void setVivoraInfo(const std::shared_ptr<KRVivoraInfo>& vivoraInfo) { mVivoraInfo = vivoraInfo; }
    const std::shared_ptr<KREffectInfo>& effectInfo() const { return mEffectInfo; }
    void setEffectInfo(const std::shared_ptr<KREffectInfo>& effectInfo) { mEffectInfo = effectInfo; }
    qint64 frameIndex() const { return mFrameIndex; }
    void setFrameIndex(qint64 frameIndex) { mFrameIndex = frameIndex; }
    qint64 zindex() const { return mZindex; }
    void setZindex(qint64 zindex) { mZindex = zindex; }
    qint64 workSpaceNumber() const { return mWorkSpaceNumber; }
    void setWorkSpaceNumber(qint64 workSpaceNumber) { mWorkSpaceNumber = workSpaceNumber; }
    // Keys the photo's cache of corrected images; never written to the file.
    const std::optional<QString>& manageID() const { return mManageID; }
    void setManageID(const std::optional<QString>& manageID) { mManageID = manageID; }

private:
    std::optional<QString> mImageName;
    std::optional<QString> mImagePath;
    QSizeF mOriginalSize{0, 0};
    KRTemplatePhotoCrop mCrop;
    std::shared_ptr<KRVivoraInfo> mVivoraInfo;
    std::shared_ptr<KREffectInfo> mEffectInfo;
    qint64 mFrameIndex = 0;
    qint64 mZindex = 0;
    qint64 mWorkSpaceNumber = 1;
    std::optional<QString> mManageID;
};
