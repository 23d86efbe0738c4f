/*
 * Passes stamp and photo frame margin requests on to the object operation's delegate; when there
 * is no delegate, the calls do nothing.
 */
#include "KRObjectOperation.h"

#include "KRObjectOperationDelegate.h"

void KRObjectOperation::addStampWithObjectInfo(const std::shared_ptr<KRContentsObjectInfo>& objectInfo) const
{
    if (KRObjectOperationDelegate* target = delegate())
        target->addStamp(objectInfo);
}

void KRObjectOperation::changePhotoFrameMargin(quint64 type, qint64 width) const
{
    if (KRObjectOperationDelegate* target = delegate())
        target->changePhotoFrameMargin(type, width);
}
