/*
 * Builds the template records and address data that the tests print, with no design file read from
 * disk. addressSideDesign nests the pieces: box makes single text boxes, postcodes, recipientGroup
 * and sender gather them into blocks, and the finished layout goes into a KRTemplateInfo.
 * fillAddressBook writes the matching people and fonts into an address book, and printedPage joins
 * one design with one recipient. The sender is not an argument of printedPage, so its record has
 * to be in the book before the page is made.
 */
#pragma once

// Postcard address sides made in code for the end-to-end test and the pictures: a real address
// book in a folder (one recipient, the sender, both fonts the pinned font), three designs
// (vertical, horizontal, and vertical over a background image) and their pages printed through
// page entries at print units.

#include "AddressTemplateBoxes.h"
#include "KRAddressBookStoreServices.h"
#include "KRAddressDataManager.h"
#include "KRPageData.h"
#include "KRTemplateAddress.h"
#include "KRTemplateAddressGroup.h"
#include "KRTemplateAddressItemObject.h"
#include "KRTemplateBackgroundData.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplatePostcodeGroup.h"
#include "KRTemplateSender.h"
#include "PinnedFont.h"

#include <QImage>
#include <QUrl>

namespace AddressSideFixture {

// 100 x 148 mm.
inline const QSizeF postcard(1417.0, 2098.0);
inline const QString backgroundName = QStringLiteral("background.png");
// The recipient's postcode boxes on the paper (print units).
inline QRectF recipientPostcodeBox(int index)
{
    // Adds up the offsets set in addressSideDesign: the area at (100, 60), the postcode group at
    // (500, 60) inside it, a pitch of 100 and boxes of 90 x 140. Box 2 therefore starts at (800,
    // 120). A change to any of those numbers there has to be repeated here, or the ink checks look
    // in the wrong place.
    return QRectF(100 + 500 + 100.0 * index, 60 + 60, 90, 140);
}

inline std::shared_ptr<KRTemplateAddressItemObject> box(const QRectF& rect, KRTextDirection layout, qint64 size, qint64 minsize)
{
    auto item = addressBox(rect, layout, size, minsize);
    item->setHorizontalAlignment(KRBoxAlignment::center);
    // Both conversions follow the writing direction, so digits in a vertical box are set
    // differently from those in a horizontal one.
    item->setConvertFullWidth(layout == KRTextDirection::vertical);
    item->setConvertChineseNumeral(layout == KRTextDirection::vertical);
    return item;
}

inline std::shared_ptr<KRTemplatePostcodeGroup> postcodes(const QPointF& origin, int boxes, const QSizeF& boxSize, double pitch)
{
    auto group = std::make_shared<KRTemplatePostcodeGroup>();
    group->setRelativeCoordinates(origin);
    // The last box adds its own width instead of a full pitch, so no gap trails the row. The
    // recipient's 7 boxes give 100 * 6 + 90 = 690 units, the sender's 9 boxes give 45 * 8 + 40 =
    // 400.
    group->setSize(QSizeF(pitch * (boxes - 1) + boxSize.width(), boxSize.height()));
    KRRecordList<KRTemplateAddressItemObject> list;
    for (int i = 0; i < boxes; ++i)
        list.append(box(QRectF(QPointF(pitch * i, 0), boxSize), KRTextDirection::horizontal, 16, 8));
    group->setPostcodes(list);
    return group;
}

inline std::shared_ptr<KRTemplateAddressGroup> recipientGroup(bool vertical)
{
    auto group = std::make_shared<KRTemplateAddressGroup>();
    // Relative to the address area, whose postcode row ends at 60 + 140 = 200, so the address
    // starts 100 units below it.
    group->setRelativeCoordinates(QPointF(0, 300));
    if (vertical) {
        // Vertical lines run from right to left: the second address box (x 900 to 1050) touches
        // the left side of the first (1050 to 1200). It starts 80 lower but both end at 1150,
        // which gives an indent at the top only.
        group->setAdress1(box(QRectF(1050, 0, 150, 1150), KRTextDirection::vertical, 16, 9));
        group->setAdress2(box(QRectF(900, 80, 150, 1070), KRTextDirection::vertical, 14, 9));
        group->setNameSet(box(QRectF(350, 100, 450, 950), KRTextDirection::vertical, 28, 14));
    } else {
        // The same indent turned sideways: the second line starts 80 further right and both end at
        // x 1250, the full width of the address area.
        group->setAdress1(box(QRectF(0, 0, 1250, 110), KRTextDirection::horizontal, 14, 8));
        group->setAdress2(box(QRectF(80, 120, 1170, 110), KRTextDirection::horizontal, 12, 8));
        group->setNameSet(box(QRectF(80, 400, 1170, 300), KRTextDirection::horizontal, 26, 12));
    }
    return group;
}

inline std::shared_ptr<KRTemplateSender> sender(bool vertical)
{
    auto block = std::make_shared<KRTemplateSender>();
    block->setCenter(QPointF(-400, 700));
    block->setScale(1.0);
    block->setSize(QSizeF(450, 600));
    // The row takes x 20 to 420 and y 520 to 580 of the 450 x 600 block. The address and name
    // boxes below stay within y 0 to 500, so they never overlap it.
    block->setPostcodeGroup(postcodes(QPointF(20, 520), 9, QSizeF(40, 60), 45));
    auto group = std::make_shared<KRTemplateAddressGroup>();
    if (vertical) {
        group->setAdress1(box(QRectF(350, 0, 80, 500), KRTextDirection::vertical, 10, 6));
        auto names = box(QRectF(180, 40, 150, 460), KRTextDirection::vertical, 14, 8);
        // Marks the box as holding the sender's name; the recipient's name box keeps its default
        // type. Both branches have to set this.
        names->setType(KRTemplateAddressItemObject::NameType::sender);
        group->setNameSet(names);
    } else {
        group->setAdress1(box(QRectF(0, 0, 450, 70), KRTextDirection::horizontal, 9, 6));
        auto names = box(QRectF(0, 200, 450, 100), KRTextDirection::horizontal, 14, 8);
        names->setType(KRTemplateAddressItemObject::NameType::sender);
        group->setNameSet(names);
    }
    block->setAddressGroup(group);
    return block;
}

// A postcard address-side design; with a background image written into folder.
inline std::shared_ptr<KRTemplateInfo> addressSideDesign(const QString& id, bool vertical, const QString& folder,
                                                         bool withBackground)
{
    auto area = std::make_shared<KRTemplateAddress>();
    area->setAbsoluteCoordinates(QPointF(100, 60));
    area->setSize(QSizeF(1250, 1350));
    area->setPostcodeGroup(postcodes(QPointF(500, 60), 7, QSizeF(90, 140), 100));
    area->setAddressGroup(recipientGroup(vertical));
    auto layout = std::make_shared<KRTemplatePaperSizeObject>();
    layout->setSize(postcard);
    layout->setPaperSizeId(QStringLiteral("HG"));
    layout->setAddress(area);
    layout->setSender(sender(vertical));
    if (withBackground) {
        // One pixel per 5 print units, rounded down from 283.4 x 419.6. The pure green is a colour
        // the design uses nowhere else, so the test can count it to tell whether the background
        // was printed.
        QImage image(283, 419, QImage::Format_RGB32);
        image.fill(QColor(0, 255, 0));
        image.save(folder + "/" + backgroundName);
        auto background = std::make_shared<KRTemplateBackgroundData>();
        // Only the file name is stored; the folder it was saved in is given to the design through
        // setDirectory below, so the two have to stay the same.
        background->setBackgroundImage(backgroundName);
        layout->setBackgroundData(background);
    }
    auto info = std::make_shared<KRTemplateInfo>();
    info->setTemplateId(id);
    info->setFunction(KRTemplateFunction::postcardAddress);
    info->setDirectory(folder);
    info->setPaperSizeList(KRRecordList<KRTemplatePaperSizeObject>{layout});
    // The edited layout is a clone, so it is a separate object from the one in the paper size
    // list.
    info->setEditedPaperSize(layout->clone());
    return info;
}

// Fills the address book in folder: the recipient (selected for printing), the sender (shown or
// hidden) and the pinned font for both. Answers the stored recipient.
inline KRAddressDataInfo fillAddressBook(KRAddressDataManager& book, bool senderShown)
{
    KRFontDataInfo font;
    font.setFontName(pinnedFontFamily());
    book.registerAddressFontDataWithFontDataInfo(font);
    book.registerSenderFontDataWithFontDataInfo(font);
    KRAddressDataInfo recipient;
    recipient.setPostCode(QStringLiteral("1000001"));
    recipient.setAddress1(QStringLiteral("東京都千代田区千代田1-1"));
    recipient.setAddress2(QStringLiteral("ルミ館301"));
    recipient.nameSet().setGivenName(KRNameItemSet(0, QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("様")));
    // The joint name's index 1 is given twice, as the slot and inside the item; the given name
    // uses 0.
    recipient.nameSet().setJointName(1, KRNameItemSet(1, QStringLiteral("山田"), QStringLiteral("花子"), QStringLiteral("様")));
    book.registerAddressDataWithAddressInfo(recipient);
    book.registeredAddressList();
    book.changeSelectWithData(recipient, true);
    KRSenderDataInfo sender;
    sender.setPostCode(QStringLiteral("530-0001"));
    sender.setAddress1(QStringLiteral("大阪市北区梅田2-2"));
    sender.nameSet().setGivenName(KRNameItemSet(0, QStringLiteral("佐藤"), QStringLiteral("次郎"), QStringLiteral("様")));
    // Visibility is part of the stored sender record, so a test can change it later by registering
    // the record again.
    sender.setShow(senderShown);
    book.registerSenderDataWithSenderDataInfo(sender);
    return recipient;
}

// The print view of a page entry of the design showing the recipient (none: no recipient).
inline std::shared_ptr<KREditView> printedPage(const std::shared_ptr<KRTemplateInfo>& design,
                                               const std::optional<KRAddressDataInfo>& recipient)
{
    auto entry = KRPageData::initWithTemplateInfo(design);
    entry->setPageAddressData(recipient);
    return entry->createPrintView(false);
}

}  // namespace AddressSideFixture
