#pragma once

#include "KRAddressStoreServices.h"

class KRAddressDataManager;

// The address book's answers to the address side: the store of a KRAddressDataManager. The
// manager must outlive the service. Main thread only.
class KRAddressBookStoreServices : public KRAddressStoreServices
{
public:
    explicit KRAddressBookStoreServices(KRAddressDataManager& manager);

    QList<KRAddressDataInfo> selectedAddressList() override;
    void changeSelectWithData(const KRAddressDataInfo& info, bool isSelect) override;
    bool editAddressDataWithAddressInfo(const KRAddressDataInfo& info) override;
    KRSenderDataInfo registeredSenderDataInfo() override;
    KRFontDataInfo registeredSenderFontDataInfo() override;
    KRFontDataInfo registeredAddressFontDataInfo() override;

private:
    KRAddressDataManager& mManager;
};
