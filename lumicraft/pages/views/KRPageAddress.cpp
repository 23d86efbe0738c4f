// The address side of KRPage: the recipient block with its address texts, and the sender block.

#include "KRPage.h"

#include "KRAddressObject.h"
#include "KRAddressStoreServices.h"
#include "KRAddressTextObject.h"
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
        // The cast also accepts derived classes, so the objectClass() test is what keeps the list
        // to objects that report AddressText itself.
        if (text && text->objectClass() == KRObjectClass::AddressText)
            texts.append(text);
    }
    return texts;
}

}  // namespace

bool KRPage::isPostcardAddressPage() const
{
    return mTemplateInfo && mTemplateInfo->isPostcardAddress();
}

// Builds the recipient block, then its texts, then the sender. addObjectToWorkView() puts an
// object on top, so the order of these calls is the stacking order. Without an edited layout
// nothing is built.
void KRPage::createAddressSideObjects()
{
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = editedLayout();
    if (!layout)
        return;
    const double scale = previewScale();
    if (isPostcardAddressPage()) {
        mAddressObject = KRAddressObject::initWithAddress(layout->address(), mPageAddressData, scale);
        if (mAddressObject)
            addObjectToWorkView(mAddressObject);
        // Stored messages take precedence: with three of them, up to three texts are recreated and
        // none is generated. An empty list makes the recipient block generate the texts from the
        // address data instead.
        if (!layout->addressMessages().isEmpty()) {
            for (const auto& message : layout->addressMessages()) {
                if (auto text = KRAddressTextObject::initWithTemplateMessage(message, scale, mPageAddressData))
                    addObjectToWorkView(text);
            }
        } else {
            updateAddressObjects();
        }
    }
    // The sender does not depend on the postcard test, so a page of another kind gets one too when
    // its layout has a sender.
    if (const std::shared_ptr<KRTemplateSender> sender = layout->sender()) {
        KRAddressStoreServices& book = KRAddressStoreServices::shared();
        mSenderObject
            = KRSenderObject::initWithSender(sender, book.registeredSenderDataInfo(), book.registeredSenderFontDataInfo(),
                                             mTemplateInfo->templateId().value_or(QString()), mTemplateInfo->function(), scale);
        if (mSenderObject) {
            mSenderObject->setCanOperation(!isPostcardAddressPage());
            addObjectToWorkView(mSenderObject);
        }
    }
}

void KRPage::updateAddressObjects()
{
    if (!mAddressObject)
        return;
    mAddressObject->updateWithData(mPageAddressData);
    // The old texts leave first; otherwise both sets would lie on the work space, and saving or
    // collecting adjustments would pick up the two together.
    removeAddressText();
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = editedLayout();
    const KRTextDirection textLayout
        = layout && layout->address() ? layout->address()->textLayout() : KRTextDirection::horizontal;
    for (const std::shared_ptr<KRAddressTextObject>& text : mAddressObject->addressTextsWithLayout(textLayout)) {
        addObjectToWorkView(text);
        text->adjustToSize(false);
        text->updateViewIndex();
    }
}

void KRPage::removeAddressText()
{
    // The list is a copy taken before the loop, because removing a view changes the subviews it
    // was read from. Its shared pointers also keep the texts alive until the function returns.
    const QList<std::shared_ptr<KRAddressTextObject>> texts = addressTextsOf(*mWorkSpace);
    for (auto text = texts.crbegin(); text != texts.crend(); ++text)
        (*text)->removeFromSuperview();
}

QJsonObject KRPage::addressAdjustData() const
{
    const KRFontDataInfo fontInfo = KRAddressStoreServices::shared().registeredAddressFontDataInfo();
    QJsonObject adjust;
    // Entries are keyed by identifier, and insert() replaces an existing key: of two texts with
    // the same identifier, the upper one's data remains.
    for (const std::shared_ptr<KRAddressTextObject>& text : addressTextsOf(*mWorkSpace))
        adjust.insert(text->addressIdentifier(), text->adjustData(fontInfo));
    return adjust;
}

void KRPage::resetAddressAdjustData()
{
    if (!mPageAddressData)
        return;
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = editedLayout();
    const KRTextDirection textLayout
        = layout && layout->address() ? layout->address()->textLayout() : KRTextDirection::horizontal;
    // The data is reset before the rebuild, since updateAddressObjects() hands this same data to
    // the recipient block that yields the new texts.
    mPageAddressData->resetAdjustData(int(textLayout));
    updateAddressObjects();
}

KRRecordList<KRTemplateMessage> KRPage::templateAddressMessages() const
{
    KRRecordList<KRTemplateMessage> messages;
    // Messages are listed bottom to top, the order in which createAddressSideObjects() adds them
    // back, so the stacking of the texts carries over.
    for (const std::shared_ptr<KRAddressTextObject>& text : addressTextsOf(*mWorkSpace))
        messages.append(text->createTemplateMessage());
    return messages;
}
