#include "KRTemplateProject.h"

#include "KRCustom.h"
#include "KRDiscora2File.h"

#include "KRFileReplacement.h"
#include "KRIdentifier.h"
#include "KRJsonCoercion.h"
#include "KRLocalization.h"
#include "KRPath.h"
#include "KRPhotoSaveFormatSetting.h"
#include "KRProjectArchiveContents.h"
#include "KRProjectInfoStore.h"
#include "KRSafePath.h"
#include "KRTemplateInfoV2.h"
#include "KRTemplateReports.h"
#include "KRTemporaryFolder.h"
#include "KRUndecodableNameLink.h"
#include "KRUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace {

const QString pageListFileName = QStringLiteral("page.json");
const QString projectInfoFileName = QStringLiteral("projectinfo.json");
const QString pageInfoFileName = QStringLiteral("_info.json");
const QString baseDataFolderName = QStringLiteral("BaseData");
const QString saveFailedAlert = QStringLiteral("alert_save_failed");
const QString convertSaveFileAlert = QStringLiteral("alert_convert_savefile");
const QString convertDiscoraDataAlert = QStringLiteral("alert_convert_discora_data");
constexpr int fileExtensionLength = 5;
constexpr qint64 currentPageVersion = 3;

std::optional<QJsonDocument> readJsonFile(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document;
}

enum class SweepTemporaryRoot : bool { no, yes };

// What killed saves left beside the project goes, and on request what killed runs left in the private
// temporary root, in one task off this thread.
void sweepLeftovers(const QString& projectPath, SweepTemporaryRoot temporaryRoot = SweepTemporaryRoot::no)
{
    const QString folder = projectPath.isEmpty() ? QString() : QFileInfo(projectPath).absolutePath();
    if (folder.isEmpty() && temporaryRoot == SweepTemporaryRoot::no)
        return;
    QThreadPool::globalInstance()->start([folder, temporaryRoot] {
        if (temporaryRoot == SweepTemporaryRoot::yes)
            KRPath::removeStaleTemporaryFolders();
        if (!folder.isEmpty())
            KRTemplateProject::removeStaleSaveFiles(folder);
    });
}

// A regular file, not a link to one.
bool isPlainFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

bool sameContents(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    return first.readAll() == second.readAll();
}

// A photo file that may travel inside a project: a plain file the image loader reads as an image.
bool isPhotoFile(const QString& path)
{
    return isPlainFile(path) && KRCustom::canLoadFirstContentsOfFile(path);
}

// The file a photo path is stored from: a photo reached through a link is stored from the file the
// link names, by that file's own path where it can be written as text, else through the link
// itself (a file whose name is not UTF-8, reached through its readable link, has no text path).
QString fileToStore(const QString& photoPath)
{
    if (!QFileInfo(photoPath).isSymLink())
        return photoPath;
    const QString target = KRUndecodableNameLink::canonicalTextPath(photoPath);
    return target.isEmpty() ? photoPath : target;
}

// A file to store that may travel inside a project: a regular file whose header the image loader
// reads as an image. Its bytes are copied, so its pixels are not decoded: a photo that was placed
// was decoded then, one on a page never shown is when the page is. Links are resolved by
// fileToStore(); one left there has a file of no text path behind it.
bool isPhotoToStore(const QString& file)
{
    return QFileInfo(file).isFile() && KRCustom::canReadHeaderOfFirstContentsOfFile(file);
}

// The layouts of a page whose background image names are stored with the project.
KRRecordList<KRTemplatePaperSizeObject> layoutsOf(const KRTemplateInfo& page)
{
    KRRecordList<KRTemplatePaperSizeObject> layouts = page.paperSizeList().value_or(KRRecordList<KRTemplatePaperSizeObject>());
    if (page.editedPaperSize())
        layouts.append(page.editedPaperSize());
    return layouts;
}

// One save in progress: what the project file will hold, gathered from the copies of the pages.
class ProjectWriter
{
public:
    explicit ProjectWriter(bool includePhotos)
        : mIncludePhotos(includePhotos)
        , mRunRoot(KRPath::privateTemporaryRoot())
    {
    }

    // Whether the photo's file travels inside the project: every one when photos are included;
    // else only one whose path ends with this run (the readable link of a name that is not UTF-8,
    // a photo unpacked from a project), which no stored path could find in a later run.
    bool storesInside(const QString& photoPath) const
    {
        return mIncludePhotos || (!mRunRoot.isEmpty() && photoPath.startsWith(mRunRoot + QLatin1Char('/')));
    }

    const KRProjectArchiveContents& contents() const { return mContents; }

    bool copyBaseData(const KRTemplateInfo& firstPage)
    {
        if (!firstPage.directory())
            return true;
        const QString directory = *firstPage.directory();
        const QString source
            = firstPage.isProjectData() ? KRSafePath::childPath(QFileInfo(directory).path(), baseDataFolderName) : directory;
        if (source.isEmpty() || !QFileInfo(source).isDir())
            return true;
        return mContents.addTree(baseDataFolderName, source);
    }

    // Stores the background images of every layout of the page at the root of the project, renaming
    // one whose name is taken by a different file and rewriting the page's references to it.
    bool saveBackgrounds(KRTemplateInfo& page)
    {
        if (!page.directory())
            return true;
        const QString directory = *page.directory();
        for (const auto& layout : layoutsOf(page)) {
            const auto background = layout ? layout->backgroundData() : nullptr;
            if (!background || !background->backgroundImage() || background->backgroundImage()->isEmpty())
                continue;
            const QString name = *background->backgroundImage();
            QString source = KRSafePath::childPath(directory, name);
            if (!isPlainFile(source))
                source = KRSafePath::childPath(QFileInfo(directory).path(), name);
            if (!isPlainFile(source))
                continue;
            const auto storedName = storeBackground(source, name);
            if (!storedName)
                return false;
            if (*storedName != name)
                renameBackground(page, name, *storedName);
        }
        return true;
    }

    // Decides for every photo file of the pages at once, on the thread pool, whether it may travel
    // inside the project: reading each file's header waits on the disc.
    void checkPhotoFiles(const KRRecordList<KRTemplateInfo>& pages)
    {
        QSet<QString> files;
        for (const auto& page : pages) {
            if (!page || !page->editedPaperSize() || !page->editedPaperSize()->photos())
                continue;
            for (const auto& photo : *page->editedPaperSize()->photos()) {
                if (photo && photo->imagePath() && storesInside(*photo->imagePath())
                    && QFileInfo::exists(fileToStore(*photo->imagePath())))
                    files.insert(fileToStore(*photo->imagePath()));
            }
        }
        const QStringList list(files.cbegin(), files.cend());
        const QList<bool> photos = QtConcurrent::blockingMapped<QList<bool>>(list, isPhotoToStore);
        for (qsizetype i = 0; i < list.size(); ++i)
            mPhotoFiles.insert(list.at(i), photos.at(i));
    }

    bool savePage(KRTemplateInfo& page, QStringList& pageFolders)
    {
        const QString pageFolder = KRIdentifier::newUUIDString();
        if (!mContents.addFolder(pageFolder))
            return false;
        pageFolders.append(pageFolder);
        if (!savePhotos(page, pageFolder))
            return false;
        if (!saveEmbeddedImages(page, pageFolder))
            return false;
        return addJson(KRProjectArchiveContents::childPath(pageFolder, pageInfoFileName), QJsonDocument(page.dictionaryRepresentation()));
    }

    // JSON files are written compactly.
    bool addJson(const QString& path, const QJsonDocument& document)
    {
        return mContents.addData(path, document.toJson(QJsonDocument::Compact));
    }

    // Why the save failed, when a photo stopped it: the reason naming the photo; else empty.
    const QString& photoFailure() const { return mPhotoFailure; }
    // The names of the photos a save of paths stored inside the project, as no path would last.
    const QStringList& storedForLackOfPath() const { return mStoredForLackOfPath; }

private:
    std::optional<QString> storeBackground(const QString& source, const QString& name)
    {
        if (mStoredBackgrounds.contains(source))
            return mStoredBackgrounds.value(source);
        QString storedName = name;
        for (int attempt = 1;; ++attempt) {
            const QString destination = KRProjectArchiveContents::childPath(QString(), storedName);
            if (destination.isEmpty())
                return std::nullopt;
            if (!mContents.contains(destination)) {
                if (!isPlainFile(source) || !mContents.addFile(destination, source))
                    return std::nullopt;
                break;
            }
            if (sameContents(source, mContents.sourceOf(destination)))
                break;
            const QFileInfo file(name);
            storedName = QStringLiteral("%1_%2").arg(file.completeBaseName()).arg(attempt);
            if (!file.suffix().isEmpty())
                storedName += QLatin1Char('.') + file.suffix();
        }
        mStoredBackgrounds.insert(source, storedName);
        return storedName;
    }

    static void renameBackground(KRTemplateInfo& page, const QString& name, const QString& storedName)
    {
        for (const auto& layout : layoutsOf(page)) {
            const auto background = layout ? layout->backgroundData() : nullptr;
            if (background && background->backgroundImage() == name)
                background->setBackgroundImage(storedName);
        }
    }

    bool savePhotos(KRTemplateInfo& page, const QString& pageFolder)
    {
        if (!page.editedPaperSize() || !page.editedPaperSize()->photos())
            return true;
        QHash<QString, QString> relativePaths;
        for (const auto& photo : *page.editedPaperSize()->photos()) {
            if (!photo || !photo->imagePath())
                continue;
            const QString source = *photo->imagePath();
            if (!storesInside(source))
                continue;  // the photo's path is stored
            if (relativePaths.contains(source)) {
                photo->setImagePath(relativePaths.value(source));
                continue;
            }
            const QString file = fileToStore(source);
            const QFileInfo found(file);
            const bool isPhoto = mPhotoFiles.value(file);
            if (!isPhoto && found.exists() && found.isReadable())
                continue;  // not a photo: the path stays as it is and nothing is copied
            const QString subfolder = KRIdentifier::newUUIDString();
            const QString fileName = QFileInfo(source).fileName();
            const QString relativePath = subfolder + QLatin1Char('/') + fileName;
            // A photo whose file has gone keeps its reference, as a missing photo (its path where
            // paths are stored); one whose file (or link) is still there but cannot be read or
            // stored stops the save.
            const bool isThere = found.exists() || QFileInfo(source).isSymLink();
            if (!mIncludePhotos && !isThere)
                continue;
            if (isPhoto || isThere) {
                const QString folder = KRProjectArchiveContents::childPath(pageFolder, subfolder);
                const QString stored = KRProjectArchiveContents::childPath(folder, fileName);
                if (!isPhoto || stored.isEmpty() || !mContents.addFolder(folder)
                    || !mContents.addFile(stored, found.absoluteFilePath())) {
                    mPhotoFailure = KRLocalizedString(QStringLiteral("save_failed_photo_unreadable")).arg(fileName);
                    return false;
                }
                if (!mIncludePhotos && !mStoredForLackOfPath.contains(fileName))
                    mStoredForLackOfPath.append(fileName);
            }
            relativePaths.insert(source, relativePath);
            photo->setImagePath(relativePath);
        }
        return true;
    }

    bool saveEmbeddedFile(const std::optional<QString>& source, const std::optional<QString>& name, const QString& pageFolder)
    {
        if (!source || !name || !QFileInfo::exists(*source))
            return true;
        const QString destination = KRProjectArchiveContents::childPath(pageFolder, *name);
        if (destination.isEmpty() || mContents.contains(destination))
            return true;
        return isPlainFile(*source) && mContents.addFile(destination, *source);
    }

    bool saveEmbeddedImages(const KRTemplateInfo& page, const QString& pageFolder)
    {
        const auto layout = page.editedPaperSize();
        if (!layout)
            return true;
        if (layout->cliparts()) {
            for (const auto& clipArt : *layout->cliparts()) {
                if (clipArt && !saveEmbeddedFile(clipArt->filePath(), clipArt->clipartName(), pageFolder))
                    return false;
            }
        }
        const auto pattern = layout->backgroundData() ? layout->backgroundData()->backgroundPattern() : nullptr;
        if (!pattern)
            return true;
        QList<std::optional<QString>> files;
        if (pattern->type() == KRBackgroundType::patternFile)
            files = {pattern->filePathWithSize(KRPatternSize::large), pattern->filePathWithSize(KRPatternSize::small)};
        else
            files = {pattern->filePath()};
        for (const auto& file : files) {
            if (file && !saveEmbeddedFile(file, QFileInfo(*file).fileName(), pageFolder))
                return false;
        }
        return true;
    }

    KRProjectArchiveContents mContents;
    bool mIncludePhotos;
    QHash<QString, QString> mStoredBackgrounds;
    QHash<QString, bool> mPhotoFiles;  // checkPhotoFiles(): the file to store -> it may travel
    QString mPhotoFailure;
    QString mRunRoot;  // the private temporary root: what lies in it ends with the run
    QStringList mStoredForLackOfPath;
};

// What a save writes, taken on the thread that starts it so that edits made meanwhile stay out of
// it: the file, copies of the pages (the writer renames backgrounds and photo paths in them) and
// the project information as this save stores it.
struct SaveSnapshot
{
    QString filePath;
    bool includePhotos = false;
    KRRecordList<KRTemplateInfo> pages;
    QJsonObject projectInfo;
};

// How the file work of a save ended.
struct WriteOutcome
{
    bool written = false;
    int errorNumber = 0;  // when not written: the errno of the replace, else of the archive; 0 when unknown
    QString photoFailure;  // when not written for a placed photo: which one, and why
    QStringList storedForLackOfPath;  // when written: photos of a save of paths stored inside
};

// The version and photo format a save stores in the project information.
void noteSavedFormat(KRProjectInfo& info, bool includePhotos)
{
    info.setAppVersion(KRUtil::appVersion());
    auto format = std::make_shared<KRFormatInfo>();
    format->setPhotoSaveFormat(includePhotos ? KRPhotoSaveFormat::includePhotos : KRPhotoSaveFormat::photoPaths);
    info.setFormatInfo(format);
}

// Takes what the project's save writes. What killed runs left in the private temporary root and
// beside the project goes now too, not only at the next start.
std::shared_ptr<SaveSnapshot> snapshotForSave(const KRTemplateProject& project)
{
    sweepLeftovers(project.filePath(), SweepTemporaryRoot::yes);
    auto snapshot = std::make_shared<SaveSnapshot>();
    snapshot->filePath = project.filePath();
    snapshot->includePhotos = project.includePhotoFiles();
    for (const auto& page : project.templates()) {
        if (page)
            snapshot->pages.append(page->clone());
    }
    const auto current = KRProjectInfoStore::shared().projectInfo();
    const auto info = current ? current->clone() : std::make_shared<KRProjectInfo>();
    noteSavedFormat(*info, snapshot->includePhotos);
    snapshot->projectInfo = info->dictionaryRepresentation();
    return snapshot;
}

// The file work of a save: what the project file holds is gathered from the copies of the pages,
// and the archive goes straight into the project file's replacement, read from the sources once.
WriteOutcome writeProjectFile(const SaveSnapshot& snapshot)
{
    const KRRecordList<KRTemplateInfo>& pages = snapshot.pages;
    ProjectWriter writer(snapshot.includePhotos);
    QStringList pageFolders;
    bool saved = pages.isEmpty() || writer.copyBaseData(*pages.first());
    for (const auto& page : pages)
        saved = saved && writer.saveBackgrounds(*page);
    writer.checkPhotoFiles(pages);
    for (const auto& page : pages)
        saved = saved && writer.savePage(*page, pageFolders);
    saved = saved && writer.addJson(pageListFileName, QJsonDocument(QJsonArray::fromStringList(pageFolders)));
    saved = saved && writer.addJson(projectInfoFileName, QJsonDocument(snapshot.projectInfo));
    int replaceError = 0;
    int archiveError = 0;
    saved = saved
        && KRFileReplacement::replace(
                snapshot.filePath, std::nullopt, [&](int fd) { return writer.contents().write(fd, &archiveError); },
                &replaceError);
    const int error = saved ? 0 : (replaceError != 0 ? replaceError : archiveError);
    return {saved, error, writer.photoFailure(), saved ? writer.storedForLackOfPath() : QStringList()};
}

// The thread background saves write on: one save at a time, in the order they were started, so
// that a file saved twice holds the later save.
class ProjectSaveThread : public QThreadPool
{
public:
    ProjectSaveThread() { setMaxThreadCount(1); }
};

QThreadPool& projectSaveThread()
{
    static ProjectSaveThread thread;
    return thread;
}

// Of the photos a save of paths stored inside the project file, those the user has not yet been told
// of in this run: saving the same design again tells nothing again, and a photo added since is told
// alone.
QStringList photosNotYetToldOf(const QString& filePath, const QStringList& photos)
{
    static QMutex mutex;
    static QHash<QString, QSet<QString>> toldByFile;
    const QMutexLocker lock(&mutex);
    QSet<QString>& told = toldByFile[QFileInfo(filePath).absoluteFilePath()];
    QStringList untold;
    for (const QString& photo : photos) {
        if (!told.contains(photo)) {
            told.insert(photo);
            untold.append(photo);
        }
    }
    return untold;
}

// Ends a save on the thread that started it: once written, the edit session's project information
// notes the version and photo format stored, and the user learns which photos a save of paths
// stored inside the project (once per file and run); else the save-failed alert shows the cause.
bool endSave(const SaveSnapshot& snapshot, const WriteOutcome& outcome, WNError* error)
{
    if (outcome.written) {
        auto info = KRProjectInfoStore::shared().projectInfo();
        if (!info) {
            info = std::make_shared<KRProjectInfo>();
            KRProjectInfoStore::shared().setProjectInfo(info);
        }
        noteSavedFormat(*info, snapshot.includePhotos);
        const QStringList untold = photosNotYetToldOf(snapshot.filePath, outcome.storedForLackOfPath);
        if (!untold.isEmpty())
            KRTemplateReports::shared().showNotice(
                KRLocalizedString(QStringLiteral("saved_photos_inside_project")).arg(untold.join(QStringLiteral("\n"))));
        return true;
    }
    const QString reason = !outcome.photoFailure.isEmpty()
        ? outcome.photoFailure
        : KRFileReplacement::failureReason(outcome.errorNumber, snapshot.filePath);
    KRTemplateReports::shared().showAlertWithReason(saveFailedAlert, reason);
    const QString message
        = QStringLiteral("The project \"%1\" could not be saved.").arg(QFileInfo(snapshot.filePath).fileName());
    return WNError::fail(error, KRTemplateProject::notSaved, reason.isEmpty() ? message : message + QLatin1Char(' ') + reason);
}

bool failWithoutChosenPath(WNError* error)
{
    return WNError::fail(error, KRTemplateProject::notSaved,
                         QStringLiteral("Choose where to save the converted project first."));
}

}  // namespace

KRTemplateProject::KRTemplateProject(const QString& filePath)
    : mFilePath(filePath)
{
}

std::shared_ptr<KRTemplateInfo> KRTemplateProject::templateInfoWithIndex(qsizetype index) const
{
    return index >= 0 && index < mTemplates.size() ? mTemplates.at(index) : nullptr;
}

void KRTemplateProject::addTemplateInfo(const std::shared_ptr<KRTemplateInfo>& page)
{
    if (page)
        mTemplates.append(page);
}

void KRTemplateProject::removeTemplateInfoWithIndex(qsizetype index)
{
    if (index >= 0 && index < mTemplates.size())
        mTemplates.removeAt(index);
}

bool KRTemplateProject::exchangeTemplateAtIndex(qsizetype index, qsizetype withIndex)
{
    if (index < 0 || withIndex < 0 || index >= mTemplates.size() || withIndex >= mTemplates.size())
        return false;
    mTemplates.swapItemsAt(index, withIndex);
    return true;
}

QString KRTemplateProject::jobName() const
{
    QString name = QFileInfo(mFilePath).fileName();
    name.chop(std::min<qsizetype>(fileExtensionLength, name.size()));
    return name;
}

void KRTemplateProject::removeStaleSaveFiles(const QString& folder)
{
    KRFileReplacement::removeStaleLeftovers(folder, QStringLiteral(".lcpx"));
}

bool KRTemplateProject::open(WNError* error)
{
    const QString fileName = QFileInfo(mFilePath).fileName();
    sweepLeftovers(mFilePath);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    if (extension == QStringLiteral("lcpx"))
        return openLCPXFormat(error);
    if (extension == QStringLiteral("discora2"))
        return openDiscora2Format(error);
    return WNError::fail(error, notProjectFile, QStringLiteral("\"%1\" is not a project file.").arg(fileName));
}

bool KRTemplateProject::openLCPXFormat(WNError* error)
{
    const QString fileName = QFileInfo(mFilePath).fileName();
    if (!QFileInfo(mFilePath).isFile())
        return WNError::fail(error, unreadableFile, QStringLiteral("The project file \"%1\" was not found.").arg(fileName));
    // The pages hold the unpacked folder: it goes with the last of them, and at once when the
    // project is refused.
    const auto unpacked = KRTemporaryFolder::make(QStringLiteral("project"));
    if (!unpacked)
        return WNError::fail(error, unreadableFile, QStringLiteral("No temporary folder could be made to open the project."));
    const QString destination = unpacked->path();
    if (!KRUtil::unzipFileAtPath(mFilePath, destination))
        return WNError::fail(error, unreadableFile,
                             QStringLiteral("The project file \"%1\" could not be unpacked.").arg(fileName));
    const auto pageList = readJsonFile(KRSafePath::childPath(destination, pageListFileName));
    if (!pageList || !pageList->isArray())
        return WNError::fail(error, damagedProject,
                             QStringLiteral("The project file \"%1\" has no readable page list.").arg(fileName));
    if (!loadDataWithDestPath(destination, pageList->array(), error))
        return false;
    for (const auto& page : mTemplates)
        page->setUnpackedFolder(unpacked);
    if (mBaseTemplate)
        mBaseTemplate->setUnpackedFolder(unpacked);
    return true;
}

bool KRTemplateProject::openDiscora2Format(WNError* error)
{
    const QString fileName = QFileInfo(mFilePath).fileName();
    const auto document = KRDiscora2File::initWithFilePath(mFilePath);
    if (!document)
        return WNError::fail(error, unreadableFile, QStringLiteral("The document \"%1\" cannot be read.").arg(fileName));
    if (!document->load())
        return WNError::fail(error, damagedProject,
                             QStringLiteral("The document \"%1\" is not a disc-label document or is damaged.").arg(fileName));
    // A document that gives no page opens nothing, so that the user is told.
    const auto pages = document->convertLumicraftTemplate();
    if (!pages)
        return WNError::fail(error, unsupportedFormat,
                             QStringLiteral("The document \"%1\" holds no label that can be converted.").arg(fileName));
    const QFileInfo documentInfo(mFilePath);
    mFilePath = documentInfo.dir().filePath(documentInfo.completeBaseName() + QStringLiteral(".lcpx"));
    mTemplates = *pages;
    mOpenFileType = discLabelDocument;
    // The converted project has no file of its own yet: a file of that name beside the document
    // is someone else's.
    mNeedsSavePanel = true;
    // Told only once the document converted: a refused one shows its own error alone.
    KRTemplateReports::shared().showAlert(convertDiscoraDataAlert);
    return true;
}

bool KRTemplateProject::loadDataWithDestPath(const QString& destination, const QJsonValue& directories, WNError* error)
{
    const QString damaged = QStringLiteral("The project \"%1\" is damaged: %2").arg(QFileInfo(mFilePath).fileName());
    if (!directories.isArray() || directories.toArray().isEmpty())
        return WNError::fail(error, damagedProject, damaged.arg(QStringLiteral("it lists no page.")));
    QStringList folders;
    for (const QJsonValue& name : directories.toArray()) {
        const QString folder = name.isString() ? KRSafePath::childPath(destination, name.toString()) : QString();
        if (folder.isEmpty())
            return WNError::fail(error, damagedProject, damaged.arg(QStringLiteral("a page folder name is not valid.")));
        folders.append(folder);
    }
    const bool isVersion3 = isSupportVersionWithPageDirectory(folders.first());
    if (!isVersion3)
        KRTemplateReports::shared().showAlert(convertSaveFileAlert);
    loadProjectInfo(destination);
    const bool createdByVersion3 = isCreatedByVer3Orlater();
    const bool includesPhotos = isIncludePhotoProject();

    KRRecordList<KRTemplateInfo> pages;
    for (const QString& folder : folders) {
        std::shared_ptr<KRTemplateInfo> page;
        QString reason = QStringLiteral("a page cannot be read.");
        try {
            page = isVersion3 ? KRTemplateInfo::initWithDirectoryPath(folder)
                              : std::shared_ptr<KRTemplateInfo>(KRTemplateInfoV2::initWithDirectoryPath(folder));
        } catch (const std::exception& exception) {
            page = nullptr;
            reason = QStringLiteral("a page cannot be read (%1).").arg(QString::fromLocal8Bit(exception.what()));
        }
        if (!page)
            return WNError::fail(error, damagedProject, damaged.arg(reason));
        if (page->editedPaperSize() && page->editedPaperSize()->photos()) {
            for (const auto& photo : *page->editedPaperSize()->photos()) {
                if (!photo)
                    continue;
                photo->setManageID(KRIdentifier::newUUIDString());
                if (includesPhotos && photo->imagePath()) {
                    // A stored photo is "<UUID>/<name>" inside the page folder; a photo that could not be
                    // stored kept its absolute path, read back when it names a regular image file. Any
                    // other path reads as a missing file.
                    const QString stored = *photo->imagePath();
                    QString path = KRSafePath::photoPath(folder, stored);
                    if (path.isEmpty() && QDir::isAbsolutePath(stored) && isPhotoFile(stored))
                        path = stored;
                    photo->setImagePath(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
                } else if (photo->imagePath() && !QDir::isAbsolutePath(*photo->imagePath())) {
                    // A save of paths stores inside the project a photo no path would find again,
                    // under "<UUID>/<name>" as above. A relative path of any other form is read
                    // nowhere (it would be read against the current folder) and reads as a missing
                    // file; an absolute path stays as it was stored.
                    const QString path = KRSafePath::photoPath(folder, *photo->imagePath());
                    photo->setImagePath(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
                }
            }
        }
        page->setIsProjectData(true);
        page->setIsCreatedByVer3Orlater(createdByVersion3);
        pages.append(page);
    }
    const QString baseData = KRSafePath::childPath(destination, baseDataFolderName);
    if (!baseData.isEmpty() && QFileInfo(baseData).isDir())
        mBaseTemplate = KRTemplateInfo::initWithDirectoryPath(baseData);
    mTemplates = pages;
    mOpenFileType = !isVersion3 ? version2Project : createdByVersion3 ? version3Project : version3OlderProject;
    return true;
}

bool KRTemplateProject::isSupportVersionWithPageDirectory(const QString& pageDirectory)
{
    const auto info = readJsonFile(KRSafePath::childPath(pageDirectory, pageInfoFileName));
    return info && info->isObject()
        && KRJsonCoercion::integerValue(info->object().value(QStringLiteral("version"))) == currentPageVersion;
}

void KRTemplateProject::loadProjectInfo(const QString& destination)
{
    const auto document = readJsonFile(KRSafePath::childPath(destination, projectInfoFileName));
    std::shared_ptr<KRProjectInfo> info;
    if (document && document->isObject())
        info = KRProjectInfo::initWithDictionary(document->object());
    KRProjectInfoStore::shared().setProjectInfo(info ? info : std::make_shared<KRProjectInfo>());
}

bool KRTemplateProject::isCreatedByVer3Orlater()
{
    const auto info = KRProjectInfoStore::shared().projectInfo();
    if (!info || !info->appVersion() || info->appVersion()->isEmpty())
        return false;
    const QString major = info->appVersion()->section(QLatin1Char('.'), 0, 0);
    return KRJsonCoercion::integerValue(major) > 2;
}

bool KRTemplateProject::isIncludePhotoProject()
{
    const auto info = KRProjectInfoStore::shared().projectInfo();
    return info && info->formatInfo() && info->formatInfo()->photoSaveFormat() == KRPhotoSaveFormat::includePhotos;
}

bool KRTemplateProject::includePhotoFiles() const
{
    return KRPhotoSaveFormatSetting::shared().photoSaveFormat() == KRPhotoSaveFormat::includePhotos || isIncludePhotoProject();
}

bool KRTemplateProject::saveToChosenPath(const QString& path, WNError* error)
{
    const QString previousPath = mFilePath;
    mFilePath = path;
    mNeedsSavePanel = false;
    if (save(error))
        return true;
    mFilePath = previousPath;
    mNeedsSavePanel = true;
    return false;
}

bool KRTemplateProject::save(WNError* error)
{
    if (mNeedsSavePanel)
        return failWithoutChosenPath(error);
    const auto snapshot = snapshotForSave(*this);
    waitForSaves();
    return endSave(*snapshot, writeProjectFile(*snapshot), error);
}

void KRTemplateProject::saveInBackground(const SaveCompletion& done)
{
    WNError error;
    if (mNeedsSavePanel) {
        failWithoutChosenPath(&error);
        done(error);
        return;
    }
    const auto snapshot = snapshotForSave(*this);
    QFuture<WriteOutcome> write = QtConcurrent::run(&projectSaveThread(), [snapshot] { return writeProjectFile(*snapshot); });
    // The outcome always reaches the caller from the event loop, never from inside this call: a write that
    // ends before the continuation is attached would otherwise run it here, before the caller has seen the save start.
    write.then([snapshot, done](const WriteOutcome& outcome) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [snapshot, done, outcome] {
                WNError error;
                endSave(*snapshot, outcome, &error);
                done(error);
            },
            Qt::QueuedConnection);
    });
}

void KRTemplateProject::waitForSaves()
{
    projectSaveThread().waitForDone();
}
