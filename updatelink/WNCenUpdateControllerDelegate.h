#pragma once

#include <QtGlobal>

// Progress reports of an update controller. Every operation does nothing unless overridden. The
// controller calls them on the thread on which it continues (a worker thread of the connection
// layer after the first query).
class WNCenUpdateControllerDelegate
{
public:
    virtual ~WNCenUpdateControllerDelegate() = default;

    // A request of the kind with that step number (1..10) is about to ask, its failure count being 0.
    virtual void willSendRequest(quint64 step) { Q_UNUSED(step); }
    // A start sequence of `count` (10) requests begins.
    virtual void didStartAccess(quint64 count) { Q_UNUSED(count); }
    // A start sequence has stored all `count` (10) lists.
    virtual void didFinishAllRequest(quint64 count) { Q_UNUSED(count); }
};
