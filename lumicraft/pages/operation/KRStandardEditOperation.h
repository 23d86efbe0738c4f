#pragma once

#include "KRStandardEditTypes.h"

#include <QtGlobal>

#include <atomic>

// What the standard edit panel's commands ask of the edit page: the easy edits, the alignments and
// applying one photo's settings to the photos of the same file. Not owned; takes itself out when
// destroyed.
class KRStandardEditOperationDelegate
{
public:
    virtual ~KRStandardEditOperationDelegate();
    virtual void easyOperationWithType(KREasyEditType type) = 0;
    virtual void alignOperationWithType(KRAlignType type) = 0;
    virtual void applyAllPhotos() = 0;
};

// The panel's side: told that an object was updated, to refresh its controls. Not owned; takes
// itself out when destroyed.
class KRStandardEditReplyDelegate
{
public:
    virtual ~KRStandardEditReplyDelegate();
    virtual void objectDidUpdate() = 0;
};

// Carries the standard edit panel's commands to the edit page and the notice that an object was
// updated back to the panel. Without a delegate nothing happens. Main thread only.
class KRStandardEditOperation
{
public:
    static KRStandardEditOperation& sharedOperation();

    void executeEasyOperationWithType(KREasyEditType type) const;
    void executeAlignOperationWithType(KRAlignType type) const;
    void executeApplyAllPhotos() const;
    void executeObjectDidUpdate() const;

    KRStandardEditOperationDelegate* operarionDelegate() const { return mOperarionDelegate.load(); }
    void setOperarionDelegate(KRStandardEditOperationDelegate* delegate) { mOperarionDelegate.store(delegate); }
    KRStandardEditReplyDelegate* replyDelegate() const { return mReplyDelegate.load(); }
    void setReplyDelegate(KRStandardEditReplyDelegate* delegate) { mReplyDelegate.store(delegate); }
    // Take a delegate out when it is the one set.
    void forgetDelegate(const KRStandardEditOperationDelegate* delegate);
    void forgetDelegate(const KRStandardEditReplyDelegate* delegate);

private:
    KRStandardEditOperation() = default;

    std::atomic<KRStandardEditOperationDelegate*> mOperarionDelegate{nullptr};
    std::atomic<KRStandardEditReplyDelegate*> mReplyDelegate{nullptr};
};
