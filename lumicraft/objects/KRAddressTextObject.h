#pragma once

#include "KRAddressDataInfo.h"
#include "KRFontDataInfo.h"
#include "KRTextObject.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

class KRAddressTextCell;
class KRTemplateAddressItemObject;

// One field of an address record on the address side (an address line, company line, phone,
// e-mail or name cell) as a text frame of its own, which the user may move and restyle; it
// cannot be copied, erased or turned. Its adjust data records how the user changed it.
class KRAddressTextObject : public KRTextObject
{
public:
    KRAddressTextObject() = default;

    // From a template box: a text frame of printingFrame (print units) at scale holding the
    // converted field text, at the box's fitted size in whole points, in the record's font and colour.
    static std::shared_ptr<KRAddressTextObject> initWithObjectInfo(const std::shared_ptr<KRTemplateAddressItemObject>& info,
                                                                   const QString& data, const KRFontDataInfo& fontInfo,
                                                                   double scale, const QRectF& printingFrame,
                                                                   const std::optional<KRAddressDataInfo>& addressData,
                                                                   const QString& identifier);
    // From a saved message: the saved text, not the record's current one. None without a message.
    static std::shared_ptr<KRAddressTextObject> initWithTemplateMessage(const std::shared_ptr<KRTemplateMessage>& message,
                                                                        double scale,
                                                                        const std::optional<KRAddressDataInfo>& addressData);

    KRObjectClass objectClass() const override { return KRObjectClass::AddressText; }

    // ---------------------------------------------------------------- Properties
    // "Address1", "Address2", "Company", "Department", "Title", "PhoneNumber", "EmailAddress" or
    // a name-cell identifier.
    const QString& addressIdentifier() const { return mAddressIdentifier; }
    void setAddressIdentifier(const QString& identifier) { mAddressIdentifier = identifier; }
    const std::optional<KRAddressDataInfo>& addressData() const { return mAddressData; }
    // The field text after conversion.
    const QString& data() const { return mData; }
    // The template box's alignments.
    KRBoxAlignment verticalAligiment() const { return mVerticalAligiment; }
    void setVerticalAligiment(KRBoxAlignment alignment) { mVerticalAligiment = alignment; }
    KRBoxAlignment horizontalAligiment() const { return mHorizontalAligiment; }
    void setHorizontalAligiment(KRBoxAlignment alignment) { mHorizontalAligiment = alignment; }

    // ---------------------------------------------------------------- Operations
    // The fitted size in points (fraction kept): the largest print size from the box's standard
    // size down to its minimum at which data fits the printing frame, × 72 / 360.
    double fontSizeWithObjectInfo(const KRTemplateAddressItemObject& info, const KRFontDataInfo& fontInfo,
                                  bool isVertical) const;
    // "isFontNameChanged", "isColorChanged" (against fontInfo) and "jsonData" (the message).
    QJsonObject adjustData(const KRFontDataInfo& fontInfo) const;
    // The message with the alignments and the address identifier.
    std::shared_ptr<KRTemplateMessage> createTemplateMessage() const override;
    // A copy with the alignments, the text and the identifier; the record is not copied.
    std::shared_ptr<KREditView> clone() override;
    KRAddressTextCell customTextCell() const;

    bool canCopy() const override { return false; }
    bool canErase() const override { return false; }
    bool canRotate() const override { return false; }

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRAddressTextObject>(); }
    QRectF textBoxWithFrameSize(const QSizeF& box) const override;

private:
    void initPropertyWithObjectInfo(const KRTemplateAddressItemObject& info, const QString& data,
                                    const KRFontDataInfo& fontInfo);

    QString mAddressIdentifier;
    std::optional<KRAddressDataInfo> mAddressData;
    QString mData;
    KRBoxAlignment mVerticalAligiment = KRBoxAlignment::start;
    KRBoxAlignment mHorizontalAligiment = KRBoxAlignment::start;
};
