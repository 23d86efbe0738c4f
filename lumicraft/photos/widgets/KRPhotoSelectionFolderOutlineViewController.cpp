/*
 * Fills an outline with the user's standard folders and the mounted volumes, and turns a selected
 * row into a path for the delegate. A remembered path is found again by walking the model's rows
 * down from a top row, opening the ones passed on the way. Two watchers feed back into this: the
 * one on the mount folder rebuilds the rows silently, the one on the selected folder makes the
 * delegate list it again.
 */
#include "KRPhotoSelectionFolderOutlineViewController.h"

#include "KRAlertController.h"
#include "KRConfig.h"
#include "KRFolderObserver.h"
#include "KRFolderOutlineView.h"
#include "KRLocalization.h"
#include "KRPhotoSourceFolders.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStandardItemModel>
#include <QStandardPaths>

namespace {

std::shared_ptr<KRFolderOutlineItem> folderItem(const QVariant& item)
{
    return item.value<std::shared_ptr<KRFolderOutlineItem>>();
}

QString standardFolder(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location);
}

// Listing a folder takes read permission and reaching its entries takes execute permission; a
// missing path or a plain file fails at isDir.
bool isReadableFolder(const QString& path)
{
    const QFileInfo folder(path);
    return folder.isDir() && folder.isReadable() && folder.isExecutable();
}

}  // namespace

KRPhotoSelectionFolderOutlineViewController::KRPhotoSelectionFolderOutlineViewController(QWidget* parent)
    : KRPhotoSelectionFolderOutlineViewController(KRPhotoSourceFolders::volumesRoot(), {}, parent)
{
}

KRPhotoSelectionFolderOutlineViewController::KRPhotoSelectionFolderOutlineViewController(
    const QString& volumesRoot, KRFolderOutlineItem::VolumeLister volumes, QWidget* parent)
    : KRFolderOutlineViewController(parent)
    , mVolumesRoot(volumesRoot)
    , mVolumes(volumes ? std::move(volumes) : [volumesRoot] { return KRPhotoSourceFolders::mountedVolumes(volumesRoot); })
{
}

KRPhotoSelectionFolderOutlineViewController::~KRPhotoSelectionFolderOutlineViewController() = default;

void KRPhotoSelectionFolderOutlineViewController::loadView()
{
    KRFolderOutlineViewController::loadView();
    selectedPreviousFolder();
    if (!mVolumesRoot.isEmpty()) {
        // The desktop makes and removes a mount point folder for each volume it mounts.
        mMountWatcher = new QFileSystemWatcher({mVolumesRoot}, this);
        connect(mMountWatcher, &QFileSystemWatcher::directoryChanged, this, [this] { refreshFolderBrowser(); });
    }
}

void KRPhotoSelectionFolderOutlineViewController::initializeRootNode()
{
    // The order of appending matters: folderIndexWithPath falls back to the first row when no row
    // has the wanted kind.
    QList<QVariant> roots;
    const struct
    {
        const char* key;
        QStandardPaths::StandardLocation location;
        int type;
    } standard[] = {
        {"lblDesktopName", QStandardPaths::DesktopLocation, KRFolderOutlineItem::desktop},
        {"lblDownloadsName", QStandardPaths::DownloadLocation, KRFolderOutlineItem::downloads},
        {"lblDocumentsName", QStandardPaths::DocumentsLocation, KRFolderOutlineItem::documents},
        {"lblPicturesName", QStandardPaths::PicturesLocation, KRFolderOutlineItem::pictures},
    };
    for (const auto& folder : standard) {
        // A fresh account may lack some of them: a folder that does not exist is not offered.
        if (!QFileInfo(standardFolder(folder.location)).isDir())
            continue;
        roots.append(QVariant::fromValue(KRFolderOutlineItem::root(
            standardFolder(folder.location), KRLocalizedString(QString::fromLatin1(folder.key)), folder.type)));
    }
    if (!mVolumesRoot.isEmpty())
        roots.append(
            QVariant::fromValue(KRFolderOutlineItem::root(mVolumesRoot, std::nullopt, KRFolderOutlineItem::volumes, mVolumes)));
    // The items have to be set before the reload, because outlineChildren answers from
    // outlineItems() when asked for the top level.
    setOutlineItems(roots);
    reloadData();
}

QList<QVariant> KRPhotoSelectionFolderOutlineViewController::outlineChildren(const QVariant& item) const
{
    const auto folder = folderItem(item);
    // No folder means one of two things: an invalid variant stands for the invisible top and gets
    // the root items, while a valid one of another type has no children.
    if (!folder)
        return item.isValid() ? QList<QVariant>() : outlineItems();
    QList<QVariant> children;
    for (const auto& child : folder->children())
        children.append(QVariant::fromValue(child));
    return children;
}

QString KRPhotoSelectionFolderOutlineViewController::outlineName(const QVariant& item) const
{
    const auto folder = folderItem(item);
    return folder ? folder->name() : QStringLiteral("/");
}

QIcon KRPhotoSelectionFolderOutlineViewController::outlineImage(const QVariant& item) const
{
    static const QFileIconProvider icons;
    const auto folder = folderItem(item);
    return folder ? icons.icon(QFileInfo(folder->path())) : QIcon();
}

QString KRPhotoSelectionFolderOutlineViewController::selectedFolder() const
{
    const auto folder = folderItem(itemAtRow(selectedRow()));
    return folder ? folder->path() : QString();
}

int KRPhotoSelectionFolderOutlineViewController::selectedFolderType() const
{
    const auto folder = folderItem(itemAtRow(selectedRow()));
    return folder ? folder->fbiType() : -1;
}

QModelIndex KRPhotoSelectionFolderOutlineViewController::folderIndexWithPath(const QString& path, int type)
{
    // The kinds from desktop to volumes must stay contiguous, as the range test takes a value
    // between them for a root kind. Outside it, photosLibrary is looked up under Pictures, other
    // values under Volumes.
    const int rootType = type >= KRFolderOutlineItem::desktop && type <= KRFolderOutlineItem::volumes
        ? type
        : (type == KRFolderOutlineItem::photosLibrary ? KRFolderOutlineItem::pictures : KRFolderOutlineItem::volumes);
    QStandardItem* root = model()->invisibleRootItem();
    QStandardItem* current = root->rowCount() > 0 ? root->child(0) : nullptr;
    for (int i = 0; i < root->rowCount(); ++i) {
        if (folderItem(itemOfRow(root->child(i)))->fbiType() == rootType) {
            current = root->child(i);
            break;
        }
    }
    if (!current)
        return {};
    const QString rootPath = folderItem(itemOfRow(current))->path();
    // For the root /home/u/Pictures, the path /home/u/Pictures/2020/May becomes 2020/May, while
    // /home/u/Music becomes ../Music and ends on the root row. The result can be absolute too, as
    // between two Windows drives.
    const QString relative = QDir(rootPath).relativeFilePath(QDir::cleanPath(path));
    if (relative.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(relative))
        return current->index();
    // With 2020/May, the first pass finds the child 2020, opens Pictures and steps down; the
    // second finds May and opens 2020. If May is gone, current stays on 2020 and that row is the
    // result.
    for (const QString& component : relative.split(u'/', Qt::SkipEmptyParts)) {
        for (int i = 0; i < current->rowCount(); ++i) {
            QStandardItem* child = current->child(i);
            if (folderItem(itemOfRow(child))->name() == component) {
                folderOutlineView()->expand(current->index());
                current = child;
                break;
            }
        }
    }
    return current->index();
}

void KRPhotoSelectionFolderOutlineViewController::selectFolderWithPath(const QString& path, int type)
{
    const QModelIndex index = folderIndexWithPath(path, type);
    if (index.isValid())
        selectRowIndex(rowForIndex(index));
}

void KRPhotoSelectionFolderOutlineViewController::selectedPreviousFolder()
{
    const std::optional<QString> stored = KRConfig::selectedLatestFolder();
    if (stored && !stored->isEmpty())
        selectFolderWithPath(*stored, int(KRConfig::selectedLatestFolderType()));
    else
        selectFolderWithPath(standardFolder(QStandardPaths::PicturesLocation), KRFolderOutlineItem::pictures);
}

void KRPhotoSelectionFolderOutlineViewController::refreshFolderBrowser()
{
    // The rebuild and the new selection both fall inside this flag, so
    // outlineViewSelectionDidChange returns early and the delegate doesn't list the same folder
    // again.
    setInitializing(true);
    // Read before initializeRootNode replaces the rows that hold the selection.
    const QString folder = selectedFolder();
    const int type = selectedFolderType();
    initializeRootNode();
    selectFolderWithPath(folder, type);
    setInitializing(false);
}

void KRPhotoSelectionFolderOutlineViewController::outlineViewSelectionDidChange()
{
    if (isInitializing())
        return;
    const QString folder = selectedFolder();
    if (folder.isEmpty())
        return;
    // The delegate hears of the folder before its access is tested, so even a missing one reaches
    // it and the photos of the earlier folder can be cleared.
    if (delegate())
        delegate()->outlineViewDidSelectChange(kOutlineKindFolder, folder);
    if (isReadableFolder(folder))
        watchFolder(folder);
    else if (!QFileInfo(folder).isDir())
        KRAlertController::alertFolderNotExist();
    else
        KRAlertController::alertReadForbiddenFolder();
}

void KRPhotoSelectionFolderOutlineViewController::watchFolder(const QString& path)
{
    // Ends the watch on the previous folder; on the first call the pointer is null and deleting it
    // does nothing.
    delete mFolderObserver;
    mFolderObserver = new KRFolderObserver(path, this);
    connect(mFolderObserver, &KRFolderObserver::folderChanged, this,
            [this](KRFolderObserver*, const QStringList& directories) { onFolderChanged(directories); });
    // Started after the connection is made, so a change reported at once isn't lost.
    mFolderObserver->startObserving();
}

void KRPhotoSelectionFolderOutlineViewController::onFolderChanged(const QStringList& directories)
{
    if (directories.isEmpty() || !mFolderObserver)
        return;
    const QString watched = QDir::cleanPath(mFolderObserver->path());
    const QString changed = QDir::cleanPath(directories.first());
    // The added slash keeps siblings out: with /home/u/Pic watched, /home/u/Pic/a is inside but
    // /home/u/Pic2 is not.
    const bool inside = changed == watched || changed.startsWith(watched + u'/');
    // Changes within a .photoslibrary package are ignored. What is reported is the watched folder,
    // not the changed subfolder, so the delegate lists the selected folder again.
    if (inside && !changed.contains(QStringLiteral(".photoslibrary")) && delegate())
        delegate()->outlineViewDidSelectChange(kOutlineKindFolder, watched);
}
