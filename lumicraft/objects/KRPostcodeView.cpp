/*
 * Gives each character of a postcode its own item view in the template's boxes, and repeats that
 * arrangement for print. The factory stores group, text and font before it adds the items, because
 * that step reads all three from the members. The print copy skips the step and takes print copies
 * of the items already there.
 */
#include "KRPostcodeView.h"

#include "KRAddressItemView.h"
#include "KRTemplateAddressItemObject.h"
#include "KRTemplatePostcodeGroup.h"

#include <typeinfo>

std::shared_ptr<KRPostcodeView> KRPostcodeView::initWithPostcodeGroup(const std::shared_ptr<KRTemplatePostcodeGroup>& group,
                                                                      const QString& postcode, const KRFontDataInfo& fontInfo)
{
    if (!group)
        return nullptr;
    auto view = std::make_shared<KRPostcodeView>();
    view->initWithPrintingFrame(QRectF(group->relativeCoordinates(), group->size()), 1.0);
    view->mPostcodeGroup = group;
    view->mPostcode = postcode;
    view->mFontInfo = fontInfo;
    view->addPostcodeItemView();
    return view;
}

void KRPostcodeView::addPostcodeItemView()
{
    const auto& boxes = mPostcodeGroup->postcodes();
    if (!boxes)
        return;
    // Splitting by code point gives a character outside the basic plane one box instead of two.
    // With 8 characters and 7 boxes the loop ends after the seventh.
    const QList<uint> characters = mPostcode.toUcs4();
    const qsizetype count = std::min(characters.size(), boxes->size());
    for (qsizetype i = 0; i < count; ++i) {
        const char32_t character = characters.at(i);
        if (auto item = KRAddressItemView::initWithObjectInfo(boxes->at(i), QString::fromUcs4(&character, 1), mFontInfo))
            addSubview(item);
    }
}

std::shared_ptr<KREditView> KRPostcodeView::printingView()
{
    auto copy = std::make_shared<KRPostcodeView>();
    copy->initWithPrintingFrame(printingFrame(), 1.0);
    copy->mPostcodeGroup = mPostcodeGroup;
    copy->mPostcode = mPostcode;
    copy->mFontInfo = mFontInfo;
    for (const std::shared_ptr<ViewNode>& subview : subviews()) {
        if (auto* item = dynamic_cast<KRAddressItemView*>(subview.get()); item && typeid(*item) == typeid(KRAddressItemView))
            copy->addSubview(item->printingView());
    }
    return copy;
}
