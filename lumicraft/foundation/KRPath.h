#pragma once

#include <QDeadlineTimer>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Every folder and fixed file of the application, the small file-system operations the program
// shares, and the free-name search for new project files. No state: each answer is computed anew.
//
// System-wide data lie in the first folder of $XDG_DATA_DIRS (default /usr/local/share), the
// user's own data in $XDG_DATA_HOME (default ~/.local/share). Temporary folders live under one
// private per-user root shared by both programs (privateTemporaryRoot()).
class KRPath
{
public:
    // ---- Folders and files
    static QString varnelAppPath();         // <system data>/VARNEL
    static QString templatePath();          // .../VARNEL/Lumicraft/Template: built-in templates
    static QString kelvaroInfoPath();       // .../VARNEL/Kelvaro/com.varnel.kelvaro.cache.plist
    static QString varnelAppUserPath();     // <user data>/Varnel
    static QString userLumicraftPath();     // .../Varnel/Lumicraft
    static QString downloadTemplatePath();  // .../Lumicraft/DesignTemplate
    static QString artwellContentsPath();   // .../Lumicraft/ArtwellContents
    static QString artwellTemplatesPath();  // .../ArtwellContents/templates
    static QString customDataPath();        // .../Lumicraft/CustomData
    static QString customTemplatesPath();   // .../CustomData/templates
    static QString appInformationPath();    // .../Lumicraft/AppInformation
    static QUrl databasePath();             // .../Lumicraft/Database as a file URL
    // The default folder for saving projects and exporting addresses: the user's documents folder
    // with "/Varnel"; empty when the documents folder cannot be determined or the home is a
    // stand-in for one the run could not use (KRRunHome).
    static QString libraryPath();
    static QString picturePath();        // the home folder with "/Pictures"
    static QString photosLibraryPath();  // the same as picturePath()

    // The private per-user root of every temporary folder, chosen and made by the rules of
    // KRPrivateTemporaryRoot (mode 0700, every folder on its way the user's own); empty when none
    // can be made.
    static QString privateTemporaryRoot();
    // <root>/Varnel, created (with intermediate folders) when nothing exists there; empty when the
    // root is refused or the folder cannot be made.
    static QString temporaryPath();
    // temporaryPath()/ImageCache/<application name>: each program has its own; not created here.
    static QString imageCacheDirectory();
    static QString lcpUnzipDirectoryPath();  // <root>/com.varnel.Lumicraft, not created here
    // A new, empty folder with a unique name under the private root, for unpacking or staging;
    // empty on failure. The prefix may not contain "/". The name is <prefix>.<process id>.<six
    // random characters>, so the folders a process leaves when it is killed can be told apart.
    static QString makeUniqueTemporaryFolder(const QString& prefix);
    // ".ended": a run that ended normally appends it to the name of such a folder of its own, to
    // leave what is still in it to the sweep below.
    static const QString endedFolderMark;
    // Removes the folders makeUniqueTemporaryFolder made for processes that no longer run (left by
    // a crash or a kill), the readable links of those runs among them (KRUndecodableNameLink), what
    // ended runs marked as theirs to remove (a name ending in endedFolderMark), and the one folder of
    // links earlier versions shared; the folders of running processes and everything else under
    // the root stay. Blocking: run it off the interface thread.
    static void removeStaleTemporaryFolders();
    // The companion tool's executable beside the main executable.
    static QString lumicraftToolExecutableFilePath();
    // The main executable beside the companion tool's (the two programs are installed together).
    static QString lumicraftExecutableFilePath();

    // ---- File-system operations
    // True when anything exists at the path; else creates the folder with intermediate folders.
    static bool createDirectoryWithPath(const QString& path);
    // Removes the file, link or folder tree at the path; true when nothing exists there.
    // removeTreeUntil does the same by the entries' names alone (links removed, never followed, no
    // file looked at beyond its name; a folder whose mode locks its owner out is widened first, as
    // the program's own folders may hold the modes of an archive), holds a few dozen descriptors
    // however deep the tree, and stops when the deadline passes, answering false.
    static bool removeDirectoryWithPath(const QString& path);
    static bool removeTreeUntil(const QString& path, const QDeadlineTimer& deadline);
    // Removes the destination, then copies the source (a file or folder tree; links as links).
    static bool copyDirectoryWithPath(const QString& path, const QString& to);
    // Copies a file or tree; false when the source is missing or the destination exists.
    static bool copyFileWithPath(const QString& path, const QString& to);
    // Removes the destination when it exists; copies the source there and, after a successful copy,
    // removes the source. True when the source is missing.
    static bool moveItemAtPath(const QString& path, const QString& to);
    // The non-hidden entries of a folder as file URLs; none when the folder cannot be listed.
    static std::optional<QList<QUrl>> directoryListOfPaths(const QString& path);
    // The names of the entries whose extension equals one of the extensions regardless of case, in
    // listing order; none when the folder cannot be listed or is empty.
    static std::optional<QStringList> directoryFileListWithPath(const QString& path, const QStringList& extensions);
    // Writes the image as one LZW-compressed TIFF at 72 dpi; nothing when the image is null.
    static bool writeContext(const QImage& image, const QString& path);

    // ---- Free names
    // prefix + (highest number already used by an entry prefix<n>.<extension>, plus 1) + "." + extension.
    static QString getSaveFileNameInDirectory(const QString& directory, const QString& prefix, const QString& extention);
    // Where a project is saved by default: the last save folder, else libraryPath(); empty when
    // neither is known.
    static QString projectSaveFolder();
    // The next free name of a new project, without extension: the localised default prefix and a
    // number counted in projectSaveFolder(); the prefix and 1 when there is no such folder.
    static QString getDefaultJobName();
};
