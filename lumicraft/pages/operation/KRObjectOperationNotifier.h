#pragma once

#include <atomic>

class KRObjectOperationDelegate;

// Holds the object operations' delegate and carries their notices to it. Every notice is skipped
// while no delegate is set. The delegate is not owned; the last setter wins. Main thread only.
class KRObjectOperationNotifier
{
public:
    KRObjectOperationDelegate* delegate() const { return mDelegate.load(); }
    void setDelegate(KRObjectOperationDelegate* delegate) { mDelegate.store(delegate); }
    // Takes delegate out when it is the one set (a delegate being destroyed).
    void forgetDelegate(const KRObjectOperationDelegate* delegate);

    // Runs notice with the delegate; nothing without one.
    template<class Notice>
    void tell(Notice&& notice) const
    {
        if (KRObjectOperationDelegate* target = delegate())
            notice(*target);
    }
    // Tells the delegate that the selected objects were edited.
    void selectObjectDidEdit() const;

private:
    std::atomic<KRObjectOperationDelegate*> mDelegate{nullptr};
};
