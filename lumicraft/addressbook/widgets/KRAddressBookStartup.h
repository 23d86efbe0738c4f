#pragma once

// What the address book installs at start-up, over the user's address book
// (KRAddressDataManager::sharedManager()): its store as the address sides' addresses, sender and
// fonts (KRAddressStoreServices), and its address form and sender window as the windows the object
// operations open (KRAddressWindowServices). Main thread, once.
namespace KRAddressBookStartup {

void installServices();

}  // namespace KRAddressBookStartup
