/*
 * Ties a folder on disk to an object's life: make() creates the folder first and wraps it only on
 * success, and the destructor removes the tree.
 */
#include "KRTemporaryFolder.h"

#include "KRPath.h"

std::shared_ptr<const KRTemporaryFolder> KRTemporaryFolder::make(const QString& prefix)
{
    const QString path = KRPath::makeUniqueTemporaryFolder(prefix);
    if (path.isEmpty())
        return nullptr;
    // Uses new because the constructor is private and out of reach for std::make_shared.
    return std::shared_ptr<const KRTemporaryFolder>(new KRTemporaryFolder(path));
}

KRTemporaryFolder::KRTemporaryFolder(const QString& path)
    : mPath(path)
{
}

KRTemporaryFolder::~KRTemporaryFolder()
{
    // There is no deadline, so releasing the last holder can block while a large tree is removed.
    KRPath::removeTreeUntil(mPath, QDeadlineTimer(QDeadlineTimer::Forever));
}
