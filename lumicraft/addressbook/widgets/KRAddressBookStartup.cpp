/*
 * Builds the store and window services on the same shared book, so both work on one set of data.
 */
#include "KRAddressBookStartup.h"

#include "KRAddressBookStoreServices.h"
#include "KRAddressBookWindowServices.h"
#include "KRAddressDataManager.h"

void KRAddressBookStartup::installServices()
{
    KRAddressDataManager& book = KRAddressDataManager::sharedManager();
    KRAddressStoreServices::install(std::make_shared<KRAddressBookStoreServices>(book));
    KRAddressWindowServices::install(std::make_shared<KRAddressBookWindowServices>(book));
}
