#include "KRPath.h"

#include "KRConfig.h"
#include "KRCustom.h"
#include "KRLocalization.h"
#include "KROwnerRights.h"
#include "KRPrivateTemporaryRoot.h"
#include "KRRunHome.h"
#include "KRWidenedFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString join(const QString& folder, const QString& component)
{
    return folder.endsWith(u'/') ? folder + component : folder + u'/' + component;
}

QString systemDataPath()
{
    const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir))
            return QDir::cleanPath(dir);
    }
    return QStringLiteral("/usr/local/share");
}

QString userDataPath()
{
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(home))
        return QDir::cleanPath(home);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

// Copies a file, a link (as a link) or a folder tree; fails when the destination exists.
bool copyItem(const QString& from, const QString& to)
{
    const QFileInfo source(from);
    if (QFileInfo(to).exists() || QFileInfo(to).isSymLink())
        return false;
    if (source.isSymLink())
        return QFile::link(source.symLinkTarget(), to);
    if (!source.isDir())
        return QFile::copy(from, to);
    if (!QDir().mkdir(to))
        return false;
    const QFileInfoList entries
        = QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!copyItem(entry.filePath(), join(to, entry.fileName())))
            return false;
    }
    return true;
}

// Removing a tree holds one descriptor per level it descends, at most this many: a folder deeper
// down is first moved up to the top of the tree, and removed from there by a later pass.
constexpr int removalDepthLimit = 32;

// One removal of a tree: its top folder, open, and what its passes share.
struct TreeRemoval
{
    int top;
    const QDeadlineTimer& deadline;
    bool movedUp = false;        // a folder was moved up to the top in this pass
    unsigned nextMovedName = 0;  // the number that names the next folder moved up
};

// Moves the folder to the top of the tree under a name no entry there has; the owner is first let
// write it, as moving a folder to another one rewrites its link to its parent.
bool moveUpToTop(int at, const char* name, TreeRemoval& removal)
{
    if (!KROwnerRights::grant(at, name, S_IFDIR, S_IRWXU))
        return false;
    for (;;) {
        const QByteArray movedName = ".removing-" + QByteArray::number(removal.nextMovedName++);
        if (::renameat2(at, name, removal.top, movedName.constData(), RENAME_NOREPLACE) == 0) {
            removal.movedUp = true;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
}

// Removes the entries of the open folder (which it closes), `depth` levels below the top, and their
// entries in turn; links are removed as links, never followed, and a folder whose mode locks its
// owner out is widened first. False when something stays or the deadline passed first.
bool emptyFolderUntil(int folder, int depth, TreeRemoval& removal)
{
    DIR* listing = ::fdopendir(folder);
    if (listing == nullptr) {
        ::close(folder);
        return false;
    }
    const int at = ::dirfd(listing);
    bool emptied = true;
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (removal.deadline.hasExpired()) {
            emptied = false;
            break;
        }
        if (::unlinkat(at, name, 0) == 0 || errno == ENOENT)
            continue;
        if (errno == EISDIR && depth == removalDepthLimit) {
            emptied = moveUpToTop(at, name, removal) && emptied;
            continue;
        }
        const int child = errno == EISDIR ? KRWidenedFolder::open(at, name) : -1;
        if (child < 0 || !emptyFolderUntil(child, depth + 1, removal) || ::unlinkat(at, name, AT_REMOVEDIR) != 0)
            emptied = false;
    }
    ::closedir(listing);
    return emptied;
}

// Empties the open folder (which it closes) whatever the depth of its tree: passes over it repeat
// while the one before moved folders up into it.
bool emptyTreeUntil(int top, const QDeadlineTimer& deadline)
{
    TreeRemoval removal{top, deadline};
    bool emptied = true;
    do {
        removal.movedUp = false;
        const int pass = ::openat(top, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        emptied = pass >= 0 && emptyFolderUntil(pass, 1, removal);
    } while (emptied && removal.movedUp);
    ::close(top);
    return emptied;
}

bool existsOrIsLink(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

}  // namespace

const QString KRPath::endedFolderMark = QStringLiteral(".ended");

QString KRPath::varnelAppPath()
{
    return join(systemDataPath(), QStringLiteral("VARNEL"));
}
QString KRPath::templatePath()
{
    return join(varnelAppPath(), QStringLiteral("Lumicraft/Template"));
}
QString KRPath::kelvaroInfoPath()
{
    return join(varnelAppPath(), QStringLiteral("Kelvaro/com.varnel.kelvaro.cache.plist"));
}
QString KRPath::varnelAppUserPath()
{
    return join(userDataPath(), QStringLiteral("Varnel"));
}
QString KRPath::userLumicraftPath()
{
    return join(varnelAppUserPath(), QStringLiteral("Lumicraft"));
}
QString KRPath::downloadTemplatePath()
{
    return join(userLumicraftPath(), QStringLiteral("DesignTemplate"));
}
QString KRPath::artwellContentsPath()
{
    return join(userLumicraftPath(), QStringLiteral("ArtwellContents"));
}
QString KRPath::artwellTemplatesPath()
{
    return join(artwellContentsPath(), QStringLiteral("templates"));
}
QString KRPath::customDataPath()
{
    return join(userLumicraftPath(), QStringLiteral("CustomData"));
}
QString KRPath::customTemplatesPath()
{
    return join(customDataPath(), QStringLiteral("templates"));
}
QString KRPath::appInformationPath()
{
    return join(userLumicraftPath(), QStringLiteral("AppInformation"));
}
QUrl KRPath::databasePath()
{
    return QUrl::fromLocalFile(join(userLumicraftPath(), QStringLiteral("Database")));
}

QString KRPath::libraryPath()
{
    // A stand-in home goes with the private temporary root: projects kept there would be lost.
    if (KRRunHome::isStandIn())
        return QString();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QString() : join(documents, QStringLiteral("Varnel"));
}

QString KRPath::picturePath()
{
    return QDir::homePath() + QStringLiteral("/Pictures");
}
QString KRPath::photosLibraryPath()
{
    return picturePath();
}

QString KRPath::privateTemporaryRoot()
{
    return KRPrivateTemporaryRoot::choose().path;
}

QString KRPath::temporaryPath()
{
    const QString root = privateTemporaryRoot();
    if (root.isEmpty())
        return QString();
    const QString path = join(root, QStringLiteral("Varnel"));
    return createDirectoryWithPath(path) ? path : QString();
}

QString KRPath::imageCacheDirectory()
{
    const QString temporary = temporaryPath();
    // One folder per program, so that one program's reset never empties the other's copies.
    return temporary.isEmpty() ? QString()
                               : join(join(temporary, QStringLiteral("ImageCache")), QCoreApplication::applicationName());
}

QString KRPath::lcpUnzipDirectoryPath()
{
    const QString root = privateTemporaryRoot();
    return root.isEmpty() ? QString() : join(root, QStringLiteral("com.varnel.Lumicraft"));
}

QString KRPath::makeUniqueTemporaryFolder(const QString& prefix)
{
    const QString root = privateTemporaryRoot();
    if (root.isEmpty() || prefix.contains(u'/'))
        return QString();
    const QString name = QStringLiteral("%1.%2.XXXXXX").arg(prefix).arg(QCoreApplication::applicationPid());
    QByteArray pattern = QFile::encodeName(join(root, name));
    if (::mkdtemp(pattern.data()) == nullptr)
        return QString();
    return QFile::decodeName(pattern);
}

void KRPath::removeStaleTemporaryFolders()
{
    const QString root = privateTemporaryRoot();
    if (root.isEmpty())
        return;
    static const QRegularExpression owned(QStringLiteral("\\.(\\d+)\\.[A-Za-z0-9]{6}$"));
    const QFileInfoList folders = QDir(root).entryInfoList(QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
        const QRegularExpressionMatch match = owned.match(folder.fileName());
        bool isNumber = false;
        const pid_t owner = match.hasMatch() ? pid_t(match.captured(1).toLongLong(&isNumber)) : 0;
        // A process of ours answers the null signal; a number now used by another user's process
        // (EPERM) is not one of ours either.
        // A run that ended normally marked its folder as ended, whatever number its process had.
        const bool ended = folder.fileName().endsWith(endedFolderMark);
        if (ended || (isNumber && owner > 0 && ::kill(owner, 0) != 0))
            removeTreeUntil(folder.filePath(), QDeadlineTimer(QDeadlineTimer::Forever));
    }
    // Earlier versions kept the readable links of every run in one folder that nothing emptied;
    // each run now has a folder of its own, made and swept as above.
    removeTreeUntil(join(root, QStringLiteral("FileNames")), QDeadlineTimer(QDeadlineTimer::Forever));
}

QString KRPath::lumicraftToolExecutableFilePath()
{
    return join(QCoreApplication::applicationDirPath(), QStringLiteral("LumicraftTool"));
}

QString KRPath::lumicraftExecutableFilePath()
{
    return join(QCoreApplication::applicationDirPath(), QStringLiteral("Lumicraft"));
}

bool KRPath::createDirectoryWithPath(const QString& path)
{
    if (path.isEmpty())
        return false;
    if (existsOrIsLink(path))
        return true;
    return QDir().mkpath(path);
}

bool KRPath::removeTreeUntil(const QString& path, const QDeadlineTimer& deadline)
{
    const QByteArray native = QFile::encodeName(path);
    if (::unlink(native.constData()) == 0 || errno == ENOENT)
        return true;
    const int folder = KRWidenedFolder::open(AT_FDCWD, native.constData());
    return folder >= 0 && emptyTreeUntil(folder, deadline) && ::rmdir(native.constData()) == 0;
}

bool KRPath::removeDirectoryWithPath(const QString& path)
{
    const QFileInfo info(path);
    if (!existsOrIsLink(path))
        return true;
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

bool KRPath::copyDirectoryWithPath(const QString& path, const QString& to)
{
    removeDirectoryWithPath(to);
    return existsOrIsLink(path) && copyItem(path, to);
}

bool KRPath::copyFileWithPath(const QString& path, const QString& to)
{
    return existsOrIsLink(path) && copyItem(path, to);
}

bool KRPath::moveItemAtPath(const QString& path, const QString& to)
{
    if (existsOrIsLink(to))
        removeDirectoryWithPath(to);
    if (!existsOrIsLink(path))
        return true;
    if (!copyItem(path, to))
        return false;
    removeDirectoryWithPath(path);
    return true;
}

std::optional<QList<QUrl>> KRPath::directoryListOfPaths(const QString& path)
{
    const QDir dir(path);
    if (!QFileInfo(path).isDir() || !QFileInfo(path).isReadable())
        return std::nullopt;
    QList<QUrl> urls;
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        urls << QUrl::fromLocalFile(entry.filePath());
    return urls;
}

std::optional<QStringList> KRPath::directoryFileListWithPath(const QString& path, const QStringList& extensions)
{
    if (!QFileInfo(path).isDir() || !QFileInfo(path).isReadable())
        return std::nullopt;
    const QStringList names = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (names.isEmpty())
        return std::nullopt;
    QStringList matching;
    for (const QString& name : names) {
        const QString suffix = QFileInfo(name).suffix();
        for (const QString& extension : extensions) {
            if (suffix.compare(extension, Qt::CaseInsensitive) == 0) {
                matching << name;
                break;
            }
        }
    }
    return matching;
}

bool KRPath::writeContext(const QImage& image, const QString& path)
{
    if (image.isNull())
        return false;
    constexpr int dotsPerMetreAt72Dpi = 2835;  // 72 / 0.0254
    QImage tagged = image;
    tagged.setDotsPerMeterX(dotsPerMetreAt72Dpi);
    tagged.setDotsPerMeterY(dotsPerMetreAt72Dpi);
    QImageWriter writer(path, "tiff");
    writer.setCompression(1);  // LZW
    return writer.write(tagged);
}

QString KRPath::getSaveFileNameInDirectory(const QString& directory, const QString& prefix, const QString& extention)
{
    int highest = 0;
    const QStringList names = QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (name.startsWith(u'.'))
            continue;
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot < 0 || name.mid(dot + 1) != extention)
            continue;
        const QString stem = name.left(dot);
        if (!stem.startsWith(prefix))
            continue;
        const QString composed = stem.normalized(QString::NormalizationForm_C);
        highest = std::max(highest, KRCustom::leadingIntegerValue(composed.mid(prefix.size())));
    }
    return QStringLiteral("%1%2.%3").arg(prefix).arg(qint64(highest) + 1).arg(extention);
}

QString KRPath::projectSaveFolder()
{
    const std::optional<QString> remembered = KRConfig::savingLatestFolder();
    return remembered && !remembered->isEmpty() ? *remembered : libraryPath();
}

QString KRPath::getDefaultJobName()
{
    static const QString extension = QStringLiteral("lcpx");
    const QString prefix = KRLocalizedString(QStringLiteral("default_file_name_prefix"));
    const QString folder = projectSaveFolder();
    if (folder.isEmpty())
        return prefix + u'1';
    return getSaveFileNameInDirectory(folder, prefix, extension).chopped(extension.size() + 1);
}
