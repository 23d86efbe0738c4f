/*
 * Clears the delegate when asked and sends the edited notice through tell.
 */
#include "KRObjectOperationNotifier.h"

#include "KRObjectOperationDelegate.h"

void KRObjectOperationNotifier::forgetDelegate(const KRObjectOperationDelegate* delegate)
{
    KRObjectOperationDelegate* expected = const_cast<KRObjectOperationDelegate*>(delegate);
    // A mismatch leaves the stored delegate alone, so one set later survives.
    mDelegate.compare_exchange_strong(expected, nullptr);
}

void KRObjectOperationNotifier::selectObjectDidEdit() const
{
    tell([](KRObjectOperationDelegate& target) { target.objectDidUpdate(); });
}
