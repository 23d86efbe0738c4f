/*
 * Passes each request of the address side to one KRAddressDataManager, held by reference, with no
 * state or checks of its own. Selection changes therefore act on the manager's own list, and edits
 * return the manager's result.
 */
#include "KRAddressBookStoreServices.h"

#include "KRAddressDataManager.h"

KRAddressBookStoreServices::KRAddressBookStoreServices(KRAddressDataManager& manager)
    : mManager(manager)
{
}

QList<KRAddressDataInfo> KRAddressBookStoreServices::selectedAddressList()
{
    return mManager.selectedAddressList();
}

void KRAddressBookStoreServices::changeSelectWithData(const KRAddressDataInfo& info, bool isSelect)
{
    mManager.changeSelectWithData(info, isSelect);
}

// After a committed edit the manager rereads its list, carrying selections over by address ID.
bool KRAddressBookStoreServices::editAddressDataWithAddressInfo(const KRAddressDataInfo& info)
{
    return mManager.editAddressDataWithAddressInfo(info);
}

KRSenderDataInfo KRAddressBookStoreServices::registeredSenderDataInfo()
{
    return mManager.registeredSenderDataInfo();
}

KRFontDataInfo KRAddressBookStoreServices::registeredSenderFontDataInfo()
{
    return mManager.registeredSenderFontDataInfo();
}

KRFontDataInfo KRAddressBookStoreServices::registeredAddressFontDataInfo()
{
    return mManager.registeredAddressFontDataInfo();
}
