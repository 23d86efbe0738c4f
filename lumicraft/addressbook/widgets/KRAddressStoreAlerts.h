#pragma once

class KRAddressDataManager;

// The alerts that say why the address book cannot take a change: damaged, read-only, in use by
// another program, or a write that failed otherwise.
namespace KRAddressStoreAlerts {

// Tells the user the book cannot be changed: damaged, or read-only.
void alertReadOnly(KRAddressDataManager& book);
// When the book is damaged or on a location that cannot be written, tells the user so (as the list
// opens); nothing otherwise.
void alertStoreStateIfLimited(KRAddressDataManager& book);
// Tells the user why the book's last write was not stored; the caller keeps what they entered.
void alertLastWriteFailure(KRAddressDataManager& book);

}  // namespace KRAddressStoreAlerts
