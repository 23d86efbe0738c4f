/*
 * Links the edit panel and the edit page through one shared object, so neither needs to know the
 * other. Commands go to the operation delegate, and update notices go back to the reply delegate.
 * Both are plain pointers, which the delegates' base destructors clear.
 */
#include "KRStandardEditOperation.h"

KRStandardEditOperationDelegate::~KRStandardEditOperationDelegate()
{
    // The derived part is already gone here, so forgetDelegate may only compare the pointer, not
    // call through it.
    KRStandardEditOperation::sharedOperation().forgetDelegate(this);
}

KRStandardEditReplyDelegate::~KRStandardEditReplyDelegate()
{
    KRStandardEditOperation::sharedOperation().forgetDelegate(this);
}

KRStandardEditOperation& KRStandardEditOperation::sharedOperation()
{
    // Built on the first call and shared by all callers afterwards.
    static KRStandardEditOperation operation;
    return operation;
}

void KRStandardEditOperation::forgetDelegate(const KRStandardEditOperationDelegate* delegate)
{
    KRStandardEditOperationDelegate* expected = const_cast<KRStandardEditOperationDelegate*>(delegate);
    // If delegate B has replaced A, destroying A finds a different pointer and leaves B set.
    mOperarionDelegate.compare_exchange_strong(expected, nullptr);
}

void KRStandardEditOperation::forgetDelegate(const KRStandardEditReplyDelegate* delegate)
{
    KRStandardEditReplyDelegate* expected = const_cast<KRStandardEditReplyDelegate*>(delegate);
    mReplyDelegate.compare_exchange_strong(expected, nullptr);
}

void KRStandardEditOperation::executeEasyOperationWithType(KREasyEditType type) const
{
    // Reads the pointer once, so the test and the call use the same delegate.
    if (KRStandardEditOperationDelegate* target = operarionDelegate())
        target->easyOperationWithType(type);
}

void KRStandardEditOperation::executeAlignOperationWithType(KRAlignType type) const
{
    if (KRStandardEditOperationDelegate* target = operarionDelegate())
        target->alignOperationWithType(type);
}

void KRStandardEditOperation::executeApplyAllPhotos() const
{
    if (KRStandardEditOperationDelegate* target = operarionDelegate())
        target->applyAllPhotos();
}

void KRStandardEditOperation::executeObjectDidUpdate() const
{
    if (KRStandardEditReplyDelegate* target = replyDelegate())
        target->objectDidUpdate();
}
