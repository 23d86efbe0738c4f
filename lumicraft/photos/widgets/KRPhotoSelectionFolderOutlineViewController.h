#pragma once

#include "KRFolderObserver.h"
#include "KRFolderOutlineItem.h"
#include "KRFolderOutlineViewController.h"

#include <QPointer>

class QFileSystemWatcher;

// The photo sources of the photo selection window: Desktop, Downloads, Documents and Pictures of
// the user, and the mounted volumes (a Volumes row on the desktop's mount folder, when there is
// one), each folder expandable into its subfolders. Opening selects the last folder chosen with OK
// (else Pictures) and reports it. Every folder selection is reported to the delegate as kind 1 with
// its path; a readable folder is then watched, and a change in it or below it reports it again; an
// unreadable one shows the read-forbidden alert. Volumes coming and going rebuild the rows and keep
// the selection without a report. Main thread only.
class KRPhotoSelectionFolderOutlineViewController : public KRFolderOutlineViewController
{
    Q_OBJECT

public:
    static constexpr quint64 kOutlineKindFolder = 1;

    // The mount folder and the volume lister are the system's unless given.
    explicit KRPhotoSelectionFolderOutlineViewController(QWidget* parent = nullptr);
    KRPhotoSelectionFolderOutlineViewController(const QString& volumesRoot, KRFolderOutlineItem::VolumeLister volumes,
                                                QWidget* parent = nullptr);
    ~KRPhotoSelectionFolderOutlineViewController() override;

    // Builds the rows, selects the stored folder and starts watching the mount folder.
    void loadView() override;

    // The path and kind of the selected row; empty and -1 without a selection.
    QString selectedFolder() const;
    int selectedFolderType() const;
    // Selects the row of the folder: the root row of the kind (Volumes for an unknown kind, the first
    // row when the kind has none), then each deeper component of the path that still matches.
    void selectFolderWithPath(const QString& path, int type);
    // Rebuilds the rows and selects the remembered folder again, reporting nothing.
    void refreshFolderBrowser();

    const KRFolderObserver* folderObserver() const { return mFolderObserver; }

protected:
    void initializeRootNode() override;
    QList<QVariant> outlineChildren(const QVariant& item) const override;
    QString outlineName(const QVariant& item) const override;
    QIcon outlineImage(const QVariant& item) const override;
    void outlineViewSelectionDidChange() override;

private:
    QModelIndex folderIndexWithPath(const QString& path, int type);
    void selectedPreviousFolder();
    void watchFolder(const QString& path);
    void onFolderChanged(const QStringList& directories);

    QString mVolumesRoot;
    KRFolderOutlineItem::VolumeLister mVolumes;
    QPointer<KRFolderObserver> mFolderObserver;
    QFileSystemWatcher* mMountWatcher = nullptr;
};
