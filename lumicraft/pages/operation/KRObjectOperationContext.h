#pragma once

#include <memory>

class KREditDataManager;
class KREditOperation;
class KREditTracker;
class KRObjectOperationNotifier;
class KRPage;
class KRPageDataManager;
class KRUndoRedoManager;

// What every collaborator of the object operations works with: the edit session's managers and
// the notifier of the operations' delegate. Nothing here is owned; the managers live for the
// process and the notifier as long as its operation. Main thread only.
struct KRObjectOperationContext
{
    KREditDataManager& editData;
    KRPageDataManager& pageData;
    KRUndoRedoManager& undo;
    KREditOperation& editOperation;
    KREditTracker& tracker;
    KRObjectOperationNotifier& notifier;

    // The page view of the current page entry; null without one.
    std::shared_ptr<KRPage> currentPage() const;
};
