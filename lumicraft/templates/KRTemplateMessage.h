#pragma once

#include "KRBoxAlignment.h"
#include "KRTemplateArchInfo.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplateObjectBase.h"
#include "KRTextDirection.h"
#include "KRTextType.h"

#include <QString>

#include <memory>
#include <optional>

// A text placed on a layout: its content, box, direction, alignment and optional arc.
class KRTemplateMessage : public KRTemplateObjectBase
{
public:
    // The type is not read: a message read from a file is always a text frame.
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateMessage> clone() const;

    // Scales the box with the printable area (when scaling) and keeps each side between 42.5 and
    // the new printable side.
    void updateSizeWithPaperSize(const QSizeF& paperSize, const QSizeF& previousSize, bool isScaling) override;

    const std::optional<QString>& content() const { return mContent; }
    void setContent(const std::optional<QString>& content) { mContent = content; }
    KRTextType type() const { return mType; }
    void setType(KRTextType type) { mType = type; }
    QSizeF size() const { return mSize; }
    void setSize(const QSizeF& size) { mSize = size; }
    const std::shared_ptr<KRTemplateFontInfo>& fontInfo() const { return mFontInfo; }
    void setFontInfo(const std::shared_ptr<KRTemplateFontInfo>& fontInfo) { mFontInfo = fontInfo; }
    const std::shared_ptr<KRTemplateArchInfo>& arcInfo() const { return mArcInfo; }
    void setArcInfo(const std::shared_ptr<KRTemplateArchInfo>& arcInfo) { mArcInfo = arcInfo; }
    KRTextDirection layout() const { return mLayout; }
    void setLayout(KRTextDirection layout) { mLayout = layout; }
    KRBoxAlignment horizontalAlignment() const { return mHorizontalAlignment; }
    void setHorizontalAlignment(KRBoxAlignment alignment) { mHorizontalAlignment = alignment; }
    KRBoxAlignment verticalAlignment() const { return mVerticalAlignment; }
    void setVerticalAlignment(KRBoxAlignment alignment) { mVerticalAlignment = alignment; }
    qint64 zIndex() const { return mZIndex; }
    void setZIndex(qint64 zIndex) { mZIndex = zIndex; }
    qint64 workSpaceNumber() const { return mWorkSpaceNumber; }
    void setWorkSpaceNumber(qint64 workSpaceNumber) { mWorkSpaceNumber = workSpaceNumber; }
    // The address text box the message fills on an address side; never written to the file.
    const std::optional<QString>& addressIdentifier() const { return mAddressIdentifier; }
    void setAddressIdentifier(const std::optional<QString>& identifier) { mAddressIdentifier = identifier; }

private:
    std::optional<QString> mContent;
    KRTextType mType = KRTextType::wordArt;
    QSizeF mSize{0, 0};
    std::shared_ptr<KRTemplateFontInfo> mFontInfo;
    std::shared_ptr<KRTemplateArchInfo> mArcInfo;
    KRTextDirection mLayout = KRTextDirection::horizontal;
    KRBoxAlignment mHorizontalAlignment = KRBoxAlignment::start;
    KRBoxAlignment mVerticalAlignment = KRBoxAlignment::start;
    qint64 mZIndex = 0;
    qint64 mWorkSpaceNumber = 0;
    std::optional<QString> mAddressIdentifier;
};
