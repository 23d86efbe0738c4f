#pragma once

#include "KRAddressObjectBase.h"
#include "KRFontDataInfo.h"

#include <QString>

#include <memory>

class KRTemplatePostcodeGroup;

// The postcode boxes of an address block: one fitted item view per character, in box order.
// Characters beyond the last box are left out.
class KRPostcodeView : public KRAddressObjectBase
{
public:
    KRPostcodeView() = default;

    // Printing frame = the group's (relativeCoordinates, size) at scale 1.0; one item view per
    // character of postcode (characters, not UTF-16 units) while there are boxes. None without a group.
    static std::shared_ptr<KRPostcodeView> initWithPostcodeGroup(const std::shared_ptr<KRTemplatePostcodeGroup>& group,
                                                                 const QString& postcode, const KRFontDataInfo& fontInfo);

    const std::shared_ptr<KRTemplatePostcodeGroup>& postcodeGroup() const { return mPostcodeGroup; }
    const QString& postcode() const { return mPostcode; }
    const KRFontDataInfo& fontInfo() const { return mFontInfo; }

    // A postcode view at the same frame holding the print copies of the digit views, in order.
    std::shared_ptr<KREditView> printingView() override;

private:
    void addPostcodeItemView();

    std::shared_ptr<KRTemplatePostcodeGroup> mPostcodeGroup;
    QString mPostcode;
    KRFontDataInfo mFontInfo;
};
