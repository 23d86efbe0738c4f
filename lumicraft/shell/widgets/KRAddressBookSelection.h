#pragma once

#include "KRAddressSelectionServices.h"

class KRAddressDataManager;

// The print selection of the user's address book, cleared when the program starts over.
class KRAddressBookSelection : public KRAddressSelectionServices
{
public:
    explicit KRAddressBookSelection(KRAddressDataManager& book)
        : mBook(book)
    {
    }
    void deselectAllAddressData() override;

private:
    KRAddressDataManager& mBook;
};
