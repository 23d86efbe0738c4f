/*
 * Passes the request to clear the selection on to the address book.
 */
#include "KRAddressBookSelection.h"

#include "KRAddressDataManager.h"

void KRAddressBookSelection::deselectAllAddressData()
{
    mBook.deselectAllAddressData();
}
