#pragma once

#include "KRTemplateArchInfo.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplateObjectBase.h"

#include <QString>

#include <memory>
#include <optional>

// A text placed on a layout: its content, box, direction, alignment and optional arc.
class KRTemplateMessage : public KRTemplateObjectBase
{
public:
    // The type is not read: a message read from a file is always a text frame (1).
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateMessage> clone() const;

    // Scales the box with the printable area (when scaling) and keeps each side between 42.5 and
    // the new printable side.
    void updateSizeWithPaperSize(const QSizeF& paperSize, const QSizeF& previousSize, bool isScaling) override;

    const std::optional<QString>& content() const { return mContent; }
    void setContent(const std::optional<QString>& content) { mContent = content; }
    // 0 word art, 1 text frame.
    qint64 type() const { return mType; }
    void setType(qint64 type) { mType = type; }
    QSizeF size() const { return mSize; }
    void setSize(const QSizeF& size) { mSize = size; }
    const std::shared_ptr<KRTemplateFontInfo>& fontInfo() const { return mFontInfo; }
    void setFontInfo(const std::shared_ptr<KRTemplateFontInfo>& fontInfo) { mFontInfo = fontInfo; }
    const std::shared_ptr<KRTemplateArchInfo>& arcInfo() const { return mArcInfo; }
    void setArcInfo(const std::shared_ptr<KRTemplateArchInfo>& arcInfo) { mArcInfo = arcInfo; }
    // 0 horizontal, 1 vertical.
    qint64 layout() const { return mLayout; }
    void setLayout(qint64 layout) { mLayout = layout; }
    qint64 horizontalAlignment() const { return mHorizontalAlignment; }
    void setHorizontalAlignment(qint64 alignment) { mHorizontalAlignment = alignment; }
    qint64 verticalAlignment() const { return mVerticalAlignment; }
    void setVerticalAlignment(qint64 alignment) { mVerticalAlignment = alignment; }
    qint64 zIndex() const { return mZIndex; }
    void setZIndex(qint64 zIndex) { mZIndex = zIndex; }
    qint64 workSpaceNumber() const { return mWorkSpaceNumber; }
    void setWorkSpaceNumber(qint64 workSpaceNumber) { mWorkSpaceNumber = workSpaceNumber; }
    // The address text box the message fills on an address side; never written to the file.
    const std::optional<QString>& addressIdentifier() const { return mAddressIdentifier; }
    void setAddressIdentifier(const std::optional<QString>& identifier) { mAddressIdentifier = identifier; }

private:
    std::optional<QString> mContent;
    qint64 mType = 0;
    QSizeF mSize{0, 0};
    std::shared_ptr<KRTemplateFontInfo> mFontInfo;
    std::shared_ptr<KRTemplateArchInfo> mArcInfo;
    qint64 mLayout = 0;
    qint64 mHorizontalAlignment = 0;
    qint64 mVerticalAlignment = 0;
    qint64 mZIndex = 0;
    qint64 mWorkSpaceNumber = 0;
    std::optional<QString> mAddressIdentifier;
};
