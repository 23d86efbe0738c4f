/*
 * Passes questions and notices about the current page on to the delegate that is set, or gives an
 * empty answer without one. Each forward loads the pointer once, then tests and calls that same
 * copy. Since the delegate is not owned, its destructor clears the pointer.
 */
#include "KREditOperation.h"

KREditOperationDelegate::~KREditOperationDelegate()
{
    // The derived view is already destroyed at this point, so forgetDelegate() may compare the
    // address but must not call through it.
    KREditOperation::sharedOperation().forgetDelegate(this);
}

KREditOperation& KREditOperation::sharedOperation()
{
    static KREditOperation operation;
    return operation;
}

void KREditOperation::forgetDelegate(const KREditOperationDelegate* delegate)
{
    KREditOperationDelegate* expected = const_cast<KREditOperationDelegate*>(delegate);
    // Clears the pointer only if it still holds this delegate: when B has replaced A, destroying A
    // leaves B set. A mismatch overwrites expected, hence the local copy.
    mDelegate.compare_exchange_strong(expected, nullptr);
}

std::shared_ptr<KRObject> KREditOperation::topObjectOfPoint(const QPointF& point) const
{
    KREditOperationDelegate* target = delegate();
    return target ? target->topObjectOfPoint(point) : nullptr;
}

std::shared_ptr<ViewNode> KREditOperation::topViewOfPoint(const QPointF& point) const
{
    KREditOperationDelegate* target = delegate();
    return target ? target->topViewOfPoint(point) : nullptr;
}

std::shared_ptr<KRPhotoFrame> KREditOperation::photoFrameOfPoint(const QPointF& point) const
{
    KREditOperationDelegate* target = delegate();
    return target ? target->photoFrameOfPoint(point) : nullptr;
}

void KREditOperation::photoFrameIsDragging(bool isDragging, const QPointF& point) const
{
    if (KREditOperationDelegate* target = delegate())
        target->photoFrameIsDragging(isDragging, point);
}

quint64 KREditOperation::hasPageImageFrameCount() const
{
    KREditOperationDelegate* target = delegate();
    return target ? target->hasCurrentPageImageFrameCount() : 0;
}

void KREditOperation::updateDiscSettings() const
{
    if (KREditOperationDelegate* target = delegate())
        target->discSettingDidChange();
}

void KREditOperation::updateCardSetting() const
{
    if (KREditOperationDelegate* target = delegate())
        target->cardSettingDidChange();
}

void KREditOperation::selectObjectWithAreaRect(const QRectF& rect) const
{
    if (KREditOperationDelegate* target = delegate())
        target->selectObjectWithAreaRect(rect);
}
