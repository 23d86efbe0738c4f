/*
 * Holds the place, angle, font and chosen lines of a caption, along with the index of the frame it
 * belongs to. The font and line records are shared pointers, so a setter shares the caller's
 * record, while clone() makes separate ones.
 */
#pragma once

#include "KRBaseContentsInfo.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplatePhotoDetailInfo.h"

#include <QPointF>
#include <QSizeF>

#include <memory>

// A caption box that prints a framed photo's date or file name.
class KRTemplatePhotoDetail : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplatePhotoDetail> clone() const;

    QPointF topleft() const { return mTopleft; }
    void setTopleft(const QPointF& topleft) { mTopleft = topleft; }
    QSizeF size() const { return mSize; }
    void setSize(const QSizeF& size) { mSize = size; }
    double angle() const { return mAngle; }
    void setAngle(double angle) { mAngle = angle; }
    const std::shared_ptr<KRTemplateFontInfo>& fontInfo() const { return mFontInfo; }
    void setFontInfo(const std::shared_ptr<KRTemplateFontInfo>& fontInfo) { mFontInfo = fontInfo; }
    const std::shared_ptr<KRTemplatePhotoDetailInfo>& details() const { return mDetails; }
    void setDetails(const std::shared_ptr<KRTemplatePhotoDetailInfo>& details) { mDetails = details; }
    qint64 frameIndex() const { return mFrameIndex; }
    void setFrameIndex(qint64 frameIndex) { mFrameIndex = frameIndex; }

private:
    QPointF mTopleft;
    // Set explicitly because a default QSizeF is -1 x -1, which is an invalid size.
    QSizeF mSize{0, 0};
    double mAngle = 0;
    // Null until set or parsed, as is mDetails, so check both before use.
    std::shared_ptr<KRTemplateFontInfo> mFontInfo;
    std::shared_ptr<KRTemplatePhotoDetailInfo> mDetails;
    qint64 mFrameIndex = 0;
};
