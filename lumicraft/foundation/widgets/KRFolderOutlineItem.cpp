/*
 * Forms a lazily built tree of folders. root() creates the top item, and children() lists a level
 * on first request, from the volume lister if there is one, else from the disk, and keeps the
 * result. Links are checked against the chain of parents, so a loop cannot make the tree endless.
 */
#include "KRFolderOutlineItem.h"

#include <QDir>
#include <QFileInfo>

KRFolderOutlineItem::KRFolderOutlineItem(const QString& path, const std::optional<QString>& name, int type)
    : mPath(path)
    , mName(name.value_or(QFileInfo(path).fileName()))
    , mType(type)
{
}

std::shared_ptr<KRFolderOutlineItem> KRFolderOutlineItem::root(const QString& path, const std::optional<QString>& name,
                                                               int type, VolumeLister volumes)
{
    // Plain new is used because the constructor is private and std::make_shared could not reach
    // it. The item must be owned by a shared_ptr, since children() calls weak_from_this().
    std::shared_ptr<KRFolderOutlineItem> item(new KRFolderOutlineItem(path, name, type));
    item->mVolumes = std::move(volumes);
    return item;
}

const KRFolderOutlineItem& KRFolderOutlineItem::rootItem() const
{
    const KRFolderOutlineItem* item = this;
    for (auto parent = item->parent(); parent; parent = parent->parent())
        item = parent.get();
    return *item;
}

bool KRFolderOutlineItem::isInsideRoot(const QString& folder) const
{
    const QString rootPath = QFileInfo(rootItem().path()).canonicalFilePath();
    const QString target = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps siblings apart: "/a/Pics2" starts with "/a/Pics" but is not inside it.
    // A root that does not exist has an empty canonical path and contains nothing.
    return !rootPath.isEmpty() && (target == rootPath || target.startsWith(rootPath + u'/'));
}

bool KRFolderOutlineItem::isSelfOrAncestor(const QString& folder) const
{
    const QString target = QFileInfo(folder).canonicalFilePath();
    for (const KRFolderOutlineItem* item = this; item; item = item->parent().get()) {
        if (QFileInfo(item->path()).canonicalFilePath() == target)
            return true;
    }
    return false;
}

const QList<std::shared_ptr<KRFolderOutlineItem>>& KRFolderOutlineItem::children()
{
    // An empty list counts as listed, so a folder without subfolders is read once; later changes
    // on disk do not show in this item.
    if (mChildren)
        return *mChildren;
    QStringList folders;
    if (mVolumes) {
        folders = mVolumes();
    } else {
        const QDir folder(mPath);
        for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
            const QFileInfo entry(folder.filePath(name));
            // A link back to this folder or one above it (a loop) is seen once, where it leads.
            // Only folders (a link followed for its type: not one to a pipe or a file).
            if (!name.startsWith(u'.') && entry.isDir()
                && (!entry.isSymLink() || (isInsideRoot(entry.filePath()) && !isSelfOrAncestor(entry.filePath()))))
                folders.append(entry.filePath());
        }
    }
    mChildren.emplace();
    for (const QString& path : folders) {
        std::shared_ptr<KRFolderOutlineItem> child(new KRFolderOutlineItem(path, std::nullopt, mType));
        // The parent owns its children, so the way back is weak; a strong pointer would form a
        // cycle that is never freed.
        child->mParent = weak_from_this();
        mChildren->append(child);
    }
    return *mChildren;
}
