#pragma once

#include "KRAddressDataInfo.h"
#include "KRFontDataInfo.h"
#include "KRSenderDataInfo.h"

#include <QList>

#include <memory>

// What the address side asks of the address book: the records selected for printing, the one
// sender, the fonts of address and sender text, and writing an edited record back. The address
// book installs its store here; without it nothing is selected, the sender and fonts are new
// empty records, and nothing is written (KRInstalledService logs the omission). Main thread only.
class KRAddressStoreServices
{
public:
    virtual ~KRAddressStoreServices() = default;

    // The installed services; without one, the safe "no".
    static KRAddressStoreServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRAddressStoreServices> services);

    // Copies of the records selected for printing, in list order; empty when none.
    virtual QList<KRAddressDataInfo> selectedAddressList() = 0;
    // Sets the print selection of the listed record with the record's addressId; nothing when the
    // record has no identifier or is not listed.
    virtual void changeSelectWithData(const KRAddressDataInfo& info, bool isSelect) = 0;
    // Writes the record over the stored one with the same addressId; false when nothing was saved.
    virtual bool editAddressDataWithAddressInfo(const KRAddressDataInfo& info) = 0;
    // The stored sender, or a new one (shown, every text empty).
    virtual KRSenderDataInfo registeredSenderDataInfo() = 0;
    // The font name and colour of sender text, or the default record.
    virtual KRFontDataInfo registeredSenderFontDataInfo() = 0;
    // The font name and colour of recipient text, or the default record.
    virtual KRFontDataInfo registeredAddressFontDataInfo() = 0;
};
