/*
 * Holds the placement, text direction, alignment, font and conversion flags of a single address
 * box. The fields are filled from a JSON object or by the setters, and go back to JSON through
 * dictionaryRepresentation. The setters store what they are given without checks or notification,
 * so ranges and redrawing are the caller's concern. The font is held by shared pointer, while the
 * remaining fields are plain values.
 */
#pragma once

#include "KRBaseContentsInfo.h"
#include "KRBoxAlignment.h"
#include "KRTemplateFontInfo.h"
#include "KRTextDirection.h"

#include <QPointF>
#include <QSizeF>

#include <memory>

// One box of an address side: a postcode digit or an address text line, placed inside its group.
class KRTemplateAddressItemObject : public KRBaseContentsInfo
{
public:
    // Whose name block a box is: an addressee's writes titles, a sender's does not.
    enum class NameType : qint64 {
        addressee = 0,
        sender = 1,
    };

    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    // Not an override: it builds exactly this class, so fields added by a subclass would be cut
    // off unless that subclass has its own clone.
    std::shared_ptr<KRTemplateAddressItemObject> clone() const;

    QPointF relativeCoordinates() const { return mRelativeCoordinates; }
    void setRelativeCoordinates(const QPointF& coordinates) { mRelativeCoordinates = coordinates; }
    QSizeF size() const { return mSize; }
    void setSize(const QSizeF& size) { mSize = size; }
    KRTextDirection layout() const { return mLayout; }
    void setLayout(KRTextDirection layout) { mLayout = layout; }
    // Null until a font is parsed or set, so test it before use.
    const std::shared_ptr<KRTemplateFontInfo>& fontInfo() const { return mFontInfo; }
    // Shares the record with the caller. Pass a clone when the box must not follow later edits of
    // that font.
    void setFontInfo(const std::shared_ptr<KRTemplateFontInfo>& fontInfo) { mFontInfo = fontInfo; }
    KRBoxAlignment horizontalAlignment() const { return mHorizontalAlignment; }
    void setHorizontalAlignment(KRBoxAlignment alignment) { mHorizontalAlignment = alignment; }
    KRBoxAlignment verticalAlignment() const { return mVerticalAlignment; }
    void setVerticalAlignment(KRBoxAlignment alignment) { mVerticalAlignment = alignment; }
    double angle() const { return mAngle; }
    void setAngle(double angle) { mAngle = angle; }
    bool convertFullWidth() const { return mConvertFullWidth; }
    void setConvertFullWidth(bool convert) { mConvertFullWidth = convert; }
    bool convertChineseNumeral() const { return mConvertChineseNumeral; }
    void setConvertChineseNumeral(bool convert) { mConvertChineseNumeral = convert; }
    bool particularRotation() const { return mParticularRotation; }
    void setParticularRotation(bool particularRotation) { mParticularRotation = particularRotation; }
    qint64 index() const { return mIndex; }
    void setIndex(qint64 index) { mIndex = index; }
    // Never written to the file.
    NameType type() const { return mType; }
    // Must be set by code, since parsing leaves it alone; clone carries it over.
    void setType(NameType type) { mType = type; }

private:
    QPointF mRelativeCoordinates;
    // The zeros are needed because a default QSizeF is -1 by -1, which Qt regards as invalid.
    QSizeF mSize{0, 0};
    KRTextDirection mLayout = KRTextDirection::horizontal;
    std::shared_ptr<KRTemplateFontInfo> mFontInfo;
    KRBoxAlignment mHorizontalAlignment = KRBoxAlignment::start;
    KRBoxAlignment mVerticalAlignment = KRBoxAlignment::start;
    double mAngle = 0;
    bool mConvertFullWidth = false;
    bool mConvertChineseNumeral = false;
    bool mParticularRotation = false;
    qint64 mIndex = 0;
    // A box whose type is not set counts as the addressee's.
    NameType mType = NameType::addressee;
};
