/*
 * Builds the recipient block, its address texts and the sender block on a page's work space, and
 * writes the texts and the sender back into a layout. The recipient and sender blocks are kept as
 * members, while the texts are looked up among the work space's subviews whenever they are needed.
 * Changed address data reaches the view through updateAddressObjects(), which replaces the texts
 * as a set. createObjects() has to run first, because without a recipient block an update does
 * nothing.
 */
#include "KRPageAddressSide.h"

#include "KRAddressObject.h"
#include "KRAddressStoreServices.h"
#include "KRAddressTextObject.h"
#include "KRPage.h"
#include "KRSenderObject.h"
#include "KRTemplateAddress.h"
#include "KRTemplatePaperSizeObject.h"

namespace {

// The work space's address texts (exact class), bottom to top.
QList<std::shared_ptr<KRAddressTextObject>> addressTextsOf(const KREditView& workSpace)
{
    QList<std::shared_ptr<KRAddressTextObject>> texts;
    for (const std::shared_ptr<ViewNode>& view : workSpace.subviews()) {
        auto text = std::dynamic_pointer_cast<KRAddressTextObject>(view);
        if (text && text->objectClass() == KRObjectClass::AddressText)
            texts.append(text);
    }
    return texts;
}

// The text direction of the layout's address; horizontal without one.
KRTextDirection addressTextLayout(const std::shared_ptr<KRTemplatePaperSizeObject>& layout)
{
    return layout && layout->address() ? layout->address()->textLayout() : KRTextDirection::horizontal;
}

}  // namespace

// The page passes itself while its own members are still being constructed, so the constructor
// just keeps the reference and calls nothing on it.
KRPageAddressSide::KRPageAddressSide(KRPage& page)
    : mPage(page)
{
}

bool KRPageAddressSide::isPostcardAddressPage() const
{
    // False while the page has no template record.
    const std::shared_ptr<KRTemplateInfo>& templateInfo = mPage.templateInfo();
    return templateInfo && templateInfo->isPostcardAddress();
}

void KRPageAddressSide::createObjects()
{
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = mPage.editedLayout();
    if (!layout)
        return;
    const double scale = mPage.previewScale();
    if (isPostcardAddressPage()) {
        // The result may be null. The stored messages below are still turned into texts then, but
        // updateAddressObjects() returns without generating any.
        mAddressObject = KRAddressObject::initWithAddress(layout->address(), mPageAddressData, scale);
        if (mAddressObject)
            mPage.addObjectToWorkView(mAddressObject);
        if (!layout->addressMessages().isEmpty()) {
            for (const auto& message : layout->addressMessages()) {
                if (auto text = KRAddressTextObject::initWithTemplateMessage(message, scale, mPageAddressData))
                    mPage.addObjectToWorkView(text);
            }
        } else {
            updateAddressObjects();
        }
    }
    if (const std::shared_ptr<KRTemplateSender> sender = layout->sender()) {
        KRAddressStoreServices& book = KRAddressStoreServices::shared();
        const KRTemplateInfo& templateInfo = *mPage.templateInfo();
        mSenderObject
            = KRSenderObject::initWithSender(sender, book.registeredSenderDataInfo(), book.registeredSenderFontDataInfo(),
                                             templateInfo.templateId().value_or(QString()), templateInfo.function(), scale);
        if (mSenderObject) {
            // The sender's operation flag is off on a postcard's address page and on elsewhere.
            mSenderObject->setCanOperation(!isPostcardAddressPage());
            mPage.addObjectToWorkView(mSenderObject);
        }
    }
}

void KRPageAddressSide::updateAddressObjects()
{
    if (!mAddressObject)
        return;
    // The block takes the current data before it is asked for texts, so the new texts reflect that
    // data.
    mAddressObject->updateWithData(mPageAddressData);
    removeAddressText();
    const KRTextDirection textLayout = addressTextLayout(mPage.editedLayout());
    for (const std::shared_ptr<KRAddressTextObject>& text : mAddressObject->addressTextsWithLayout(textLayout)) {
        mPage.addObjectToWorkView(text);
        // Sizing and the view index come after adding, once the text has the page's context and
        // its place among the subviews.
        text->adjustToSize(false);
        text->updateViewIndex();
    }
}

void KRPageAddressSide::removeAddressText()
{
    const QList<std::shared_ptr<KRAddressTextObject>> texts = addressTextsOf(*mPage.workSpace());
    // Removes from the top text down; the recipient and sender blocks stay where they are.
    for (auto text = texts.crbegin(); text != texts.crend(); ++text)
        (*text)->removeFromSuperview();
}

QJsonObject KRPageAddressSide::addressAdjustData() const
{
    const KRFontDataInfo fontInfo = KRAddressStoreServices::shared().registeredAddressFontDataInfo();
    QJsonObject adjust;
    for (const std::shared_ptr<KRAddressTextObject>& text : addressTextsOf(*mPage.workSpace()))
        adjust.insert(text->addressIdentifier(), text->adjustData(fontInfo));
    return adjust;
}

void KRPageAddressSide::resetAddressAdjustData()
{
    // Without address data there is nothing to reset, and the texts on the page are left
    // untouched.
    if (!mPageAddressData)
        return;
    mPageAddressData->resetAdjustData(int(addressTextLayout(mPage.editedLayout())));
    updateAddressObjects();
}

KRRecordList<KRTemplateMessage> KRPageAddressSide::templateAddressMessages() const
{
    KRRecordList<KRTemplateMessage> messages;
    for (const std::shared_ptr<KRAddressTextObject>& text : addressTextsOf(*mPage.workSpace()))
        messages.append(text->createTemplateMessage());
    return messages;
}

// The message list is replaced even when the page has no address texts. An empty list saved this
// way makes createObjects() generate the texts from the address data the next time a postcard
// address page is built from the layout.
void KRPageAddressSide::saveObjects(KRTemplatePaperSizeObject& layout) const
{
    layout.setAddressMessages(templateAddressMessages());
    // A page that built no sender block leaves the layout's sender as it was instead of clearing
    // it.
    if (mSenderObject)
        layout.setSender(mSenderObject->templateSender());
}
