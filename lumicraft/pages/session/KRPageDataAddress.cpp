// The address side of KRPageData: the recipient a page shows and the adjustments of its texts.

#include "KRPageData.h"

#include "KRPage.h"
#include "KRTemplateAddress.h"
#include "KRTemplatePaperSizeObject.h"

void KRPageData::setPageAddressData(const std::optional<KRAddressDataInfo>& data)
{
    mPageAddressData = data;
    // The loaded view has its own copy of the recipient to replace before its address objects are
    // refreshed; the record's texts are left alone here.
    if (mIsLoaded && mPageView) {
        mPageView->addressSide().setPageAddressData(mPageAddressData);
        mPageView->addressSide().updateAddressObjects();
        return;
    }
    if (mTemplateInfo && mTemplateInfo->editedPaperSize())
        mTemplateInfo->editedPaperSize()->setAddressMessages({});
}

void KRPageData::cashAddressEditData()
{
    if (!mIsLoaded || !mPageView || !mPageAddressData)
        return;
    // Read directly, not through templateInfo(), so the record is not regenerated just to learn
    // the text direction. A missing layout or address part counts as horizontal.
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = mTemplateInfo ? mTemplateInfo->editedPaperSize() : nullptr;
    const KRTextDirection textLayout
        = layout && layout->address() ? layout->address()->textLayout() : KRTextDirection::horizontal;
    mPageAddressData->setAdjustData(int(textLayout), mPageView->addressSide().addressAdjustData());
}
