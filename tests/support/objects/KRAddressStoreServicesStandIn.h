/*
 * Answers address book queries from public fields that a test fills in, and logs selection changes
 * and edits without applying them. The two sides are not linked: a logged change leaves `selected`
 * as the test set it.
 */
#pragma once

#include "KRAddressStoreServices.h"

// An address book for tests: settable answers; records the selection changes and the edits.
class KRAddressStoreServicesStandIn : public KRAddressStoreServices
{
public:
    QList<KRAddressDataInfo> selectedAddressList() override { return selected; }
    void changeSelectWithData(const KRAddressDataInfo& info, bool isSelect) override
    {
        selectionChanges.append({info.addressId(), isSelect});
    }
    bool editAddressDataWithAddressInfo(const KRAddressDataInfo& info) override
    {
        // Recorded before answering, so an edit that is set to fail still appears in the list.
        edited.append(info);
        return editSucceeds;
    }
    KRSenderDataInfo registeredSenderDataInfo() override { return sender; }
    KRFontDataInfo registeredSenderFontDataInfo() override { return senderFont; }
    KRFontDataInfo registeredAddressFontDataInfo() override { return addressFont; }

    QList<KRAddressDataInfo> selected;
    KRSenderDataInfo sender;
    KRFontDataInfo senderFont;
    KRFontDataInfo addressFont;
    bool editSucceeds = true;
    QList<QPair<QString, bool>> selectionChanges;
    QList<KRAddressDataInfo> edited;
};
