#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// One folder row of the photo sources' outline: its path, shown name, parent, the kind of root it
// belongs to (subfolders take their root's kind) and its subfolders, listed on first request and
// kept. Subfolders are the folders of its listing (hidden ones skipped) in the file system's
// order; a link to a folder outside the root row's folder, or back to the folder or one above it,
// is not followed. The Volumes row's
// subfolders are the mounted volumes instead. Main thread only.
class KRFolderOutlineItem : public std::enable_shared_from_this<KRFolderOutlineItem>
{
public:
    enum Type { photosLibrary = 0, desktop = 1, downloads = 2, documents = 3, pictures = 4, volumes = 5 };
    // The folders of the mounted volumes, for the Volumes row.
    using VolumeLister = std::function<QStringList()>;

    static std::shared_ptr<KRFolderOutlineItem> root(const QString& path, const std::optional<QString>& name, int type,
                                                     VolumeLister volumes = {});

    const QString& path() const { return mPath; }
    const QString& name() const { return mName; }
    int fbiType() const { return mType; }
    std::shared_ptr<KRFolderOutlineItem> parent() const { return mParent.lock(); }
    const QList<std::shared_ptr<KRFolderOutlineItem>>& children();

private:
    KRFolderOutlineItem(const QString& path, const std::optional<QString>& name, int type);
    bool isSelfOrAncestor(const QString& folder) const;
    const KRFolderOutlineItem& rootItem() const;
    bool isInsideRoot(const QString& folder) const;

    QString mPath;
    QString mName;
    int mType;
    std::weak_ptr<KRFolderOutlineItem> mParent;
    VolumeLister mVolumes;
    std::optional<QList<std::shared_ptr<KRFolderOutlineItem>>> mChildren;
};

Q_DECLARE_METATYPE(std::shared_ptr<KRFolderOutlineItem>)
