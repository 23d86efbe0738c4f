#pragma once

#include "KRAddressDataInfo.h"
#include "KRRecordLists.h"

#include <QJsonObject>

#include <memory>
#include <optional>

class KRAddressObject;
class KRPage;
class KRSenderObject;
class KRTemplateMessage;
class KRTemplatePaperSizeObject;

// The address side of a page: on a postcard's address side the recipient block with its address
// texts, and the sender block on layouts with a sender. They lie on the page's work space. Handed
// the page it belongs to, which outlives it. Main thread only.
class KRPageAddressSide
{
public:
    explicit KRPageAddressSide(KRPage& page);

    // Whether the page's design is a postcard's address side.
    bool isPostcardAddressPage() const;
    // The recipient shown on a postcard's address side; none elsewhere. Set before the page is built.
    const std::optional<KRAddressDataInfo>& pageAddressData() const { return mPageAddressData; }
    void setPageAddressData(const std::optional<KRAddressDataInfo>& data) { mPageAddressData = data; }
    // The recipient block (address side only) and the sender block (layouts with a sender).
    const std::shared_ptr<KRAddressObject>& addressObject() const { return mAddressObject; }
    const std::shared_ptr<KRSenderObject>& senderObject() const { return mSenderObject; }

    // Builds the recipient block with its texts (the layout's, else the recipient's) on a postcard's
    // address side, and the sender block of a layout with a sender, which may be moved except on
    // the address side.
    void createObjects();
    // Shows pageAddressData() in the recipient block and replaces the address texts by the
    // record's, for the layout's text direction; nothing without a recipient block.
    void updateAddressObjects();
    // Every address text leaves the work space, the top one first.
    void removeAddressText();
    // The adjustments of the address texts by address identifier, against the address font.
    QJsonObject addressAdjustData() const;
    // Forgets the record's adjustments for the layout's direction and rebuilds the address texts.
    void resetAddressAdjustData();
    // The records of the address texts, bottom to top.
    KRRecordList<KRTemplateMessage> templateAddressMessages() const;
    // Writes the address texts and the sender block into layout; a layout's sender stays as read
    // when the page has no sender block.
    void saveObjects(KRTemplatePaperSizeObject& layout) const;

private:
    KRPage& mPage;
    std::optional<KRAddressDataInfo> mPageAddressData;
    std::shared_ptr<KRAddressObject> mAddressObject;
    std::shared_ptr<KRSenderObject> mSenderObject;
};
