/*
 * Fetches content directories, the postcode list or single design files from the server and puts
 * them in place locally. An update run takes its list item by item: a directory is downloaded into
 * a staging folder, unpacked there and then swapped in whole, while a postcode record only leaves
 * its unpacked list for the caller. A file download replaces its targets one at a time. Transfers
 * go through downloadWithURL, which blocks the calling thread until the transfer has ended. Apart
 * from a missing catalogue, the first result other than done is handed up through the callers and
 * ends the run.
 */
#include "KRTemplateDownloadRun.h"

#include "KRArchiveTool.h"
#include "KRDownloadResult.h"
#include "KRFolderReplacement.h"
#include "KRContentsCategoryInfo.h"
#include "KRContentsServerPaths.h"
#include "KRPath.h"
#include "KRPostcodeUpdateInfo.h"
#include "NetfetchDeadline.h"
#include "WNURLDownload.h"
#include "WNSaveFile.h"
#include "WNWriteTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <future>

namespace {

using enum KRDownloadResult;
constexpr int notFound = 404;

const QString infoFilesFolder = QStringLiteral("infofiles");
const QString postcodeArchive = QStringLiteral("PostcodeData.zip");
const QString postcodeList = QStringLiteral("PostcodeList.CSV");

// The three parts of a content directory; stamps and backgrounds carry contents archives.
struct Part
{
    // A pointer to the getter lets the download and the unpacking walk the same table, so both
    // treat a part alike.
    QString (KRTemplateDirectoryInfo::*path)() const;
    bool withContents;
};
const Part parts[] = {{&KRTemplateDirectoryInfo::templatePath, false},
                      {&KRTemplateDirectoryInfo::stampPath, true},
                      {&KRTemplateDirectoryInfo::backgroundPath, true}};

QString join(const QString& folder, const QString& relative)
{
    return folder + u'/' + relative;
}

// The categories of a fetched part whose ids can name folders; none without a readable catalogue.
std::optional<QStringList> categoryIds(const QString& localFolder)
{
    const auto catalogue = KRContentsCategoryInfo::initWithRootPath(localFolder);
    if (!catalogue)
        return std::nullopt;
    QStringList ids;
    for (const auto& category : catalogue->categories()) {
        const QString id = category->categoryId().value_or(QString());
        // Ids are joined into archive and folder paths later on, so an entry whose id is not a
        // plain component is skipped while the others are kept.
        if (KRTemplateDirectoryInfo::isPlainComponent(id))
            ids.append(id);
    }
    return ids;
}

// Unpacks <id>.zip into a folder <id> beside it. The archive is then removed because the staging
// folder is moved into place as a whole, and the zip would otherwise end up among the installed
// contents.
bool unpack(const QString& folder, const QString& id)
{
    const QString archive = join(folder, id + QStringLiteral(".zip"));
    if (!KRArchiveTool().unzip(archive, join(folder, id)))
        return false;
    QFile::remove(archive);
    return true;
}

// Copies the file next to the target under a temporary name and renames it over the target.
bool replaceFile(const QString& source, const QString& target)
{
    const std::optional<QString> destination = WNWriteTarget::saveFilePath(target);
    if (!destination)
        return false;
    QFile in(source);
    QSaveFile out(*destination);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (qint64 got; (got = in.read(buffer, sizeof buffer)) > 0;)
        if (out.write(buffer, got) != got)
            return false;
    // The loop ends both at the end of the file and on a read error. Only the first leaves the
    // source at its end, so a partly read source never replaces the target.
    if (!in.atEnd()) {
        out.cancelWriting();
        return false;
    }
    return WNSaveFile::commit(out);
}

}  // namespace

KRTemplateDownloadRun::KRTemplateDownloadRun(const QUrl& downloadURL, quint64 contentsType, Observer* observer)
    : mDownloadURL(downloadURL)
    , mContentsType(contentsType)
    , mObserver(observer)
{
}

KRTemplateDownloadRun::~KRTemplateDownloadRun() = default;

KRDownloadResult KRTemplateDownloadRun::updateTemplatesWithList(const Entries& list, Entries& finished)
{
    // Every transfer of the run, made on this thread, ends by the run's deadline at the latest.
    const auto deadline = NetfetchDeadline::after(mUpdateRunTime);
    // The deadline is tied to this thread, which is how updateTemplateWithDirectoryInfo finds it
    // again through NetfetchDeadline::current() without being handed it.
    const NetfetchDeadline::Scope scope(deadline);
    // A run killed while it replaced a folder left the old one aside.
    KRFolderReplacement::restoreInterrupted(KRPath::downloadTemplatePath());
    for (const auto& entry : list) {
        if (mIsCanceled)
            return cancelled;
        if (deadline->hasPassed())
            return transferFailed;
        // Postcode records share the list with directories and are told apart only by their
        // dynamic type.
        const auto postcode = std::dynamic_pointer_cast<KRPostcodeUpdateInfo>(entry);
        const KRDownloadResult code = postcode ? updatePostcodeWithInfo(*postcode) : updateTemplateWithDirectoryInfo(*entry);
        if (code != done)
            return code;
        // An entry is added only once it is complete. If the third of five items fails, the list
        // holds the first two, and the caller can still record those.
        finished.append(entry);
    }
    return done;
}

KRDownloadResult KRTemplateDownloadRun::updateTemplateWithDirectoryInfo(const KRTemplateDirectoryInfo& entry)
{
    const QString staging = KRPath::makeUniqueTemporaryFolder(QStringLiteral("TemplateUpdate"));
    if (staging.isEmpty())
        return localStepFailed;
    // Each later step starts only while the run has time left (its deadline is over this thread)
    // and was not cancelled.
    const auto interrupted = [this, deadline = NetfetchDeadline::current()] {
        // Cancelling takes precedence over an expired deadline, so a run that meets both answers
        // cancelled. Here done means that the next step may start.
        return mIsCanceled ? cancelled : deadline && deadline->hasPassed() ? transferFailed : done;
    };
    KRDownloadResult code = downloadWithDirectoryInfo(entry, staging);
    if (code == done)
        code = interrupted();
    if (code == done && !unzipFileAtDirectoryInfo(entry, staging))
        code = localStepFailed;
    if (code == done)
        code = interrupted();
    if (code == done && !copyDirectoryAtDirectoryInfo(entry, staging))
        code = localStepFailed;
    // Reached after success and failure alike, so no outcome of the steps above leaves the staging
    // folder behind.
    KRPath::removeDirectoryWithPath(staging);
    return code;
}

KRDownloadResult KRTemplateDownloadRun::downloadWithDirectoryInfo(const KRTemplateDirectoryInfo& entry, const QString& staging)
{
    // The parts are fetched in table order, and the first failure skips the rest. Nothing outside
    // the staging folder has been touched at this point.
    for (const Part& part : parts)
        if (const KRDownloadResult code = downloadPart((entry.*part.path)(), staging, part.withContents); code != done)
            return code;
    return done;
}

KRDownloadResult KRTemplateDownloadRun::downloadPart(const QString& partPath, const QString& staging, bool withContents)
{
    const QString local = join(staging, partPath);
    const QString infoFiles = join(local, infoFilesFolder);
    if (!KRPath::createDirectoryWithPath(local) || !KRPath::createDirectoryWithPath(infoFiles))
        return transferFailed;
    // Stays 0 unless the server answered with an error status, so a cancelled or broken transfer
    // cannot be taken for a missing catalogue.
    int status = 0;
    const KRDownloadResult code = downloadWithURL(
        KRContentsServerPaths::fileURL(mDownloadURL, join(partPath, QStringLiteral("_info.json"))), local, &status);
    // Only a missing catalogue leaves the part empty; any other failure must not replace it with nothing.
    if (code != done)
        return status == notFound ? done : code;
    const std::optional<QStringList> ids = categoryIds(local);
    if (!ids)
        return transferFailed;
    // For id "12" the information archive goes to infofiles/12.zip and the contents archive to
    // 12.zip in the part folder itself. The two share a file name, so they need separate folders.
    for (const QString& id : *ids) {
        const QString zip = id + QStringLiteral(".zip");
        KRDownloadResult fetched = downloadWithURL(
            KRContentsServerPaths::fileURL(mDownloadURL, join(partPath, join(infoFilesFolder, zip))), infoFiles);
        if (fetched == done && withContents)
            fetched = downloadWithURL(KRContentsServerPaths::fileURL(mDownloadURL, join(partPath, zip)), local);
        if (fetched != done)
            return fetched;
    }
    return done;
}

bool KRTemplateDownloadRun::unzipFileAtDirectoryInfo(const KRTemplateDirectoryInfo& entry, const QString& staging)
{
    for (const Part& part : parts)
        if (!unzipPart(join(staging, (entry.*part.path)()), part.withContents))
            return false;
    return true;
}

bool KRTemplateDownloadRun::unzipPart(const QString& localFolder, bool withContents)
{
    // The ids are read again from the staged catalogue by the same function as in downloadPart, so
    // the archives expected here are those that were fetched.
    const std::optional<QStringList> ids = categoryIds(localFolder);
    // Without a catalogue the part folder holds nothing but the empty infofiles folder made before
    // the download. Removing it keeps an empty part out of the new directory.
    if (!ids)
        return KRPath::removeDirectoryWithPath(localFolder);
    const QString infoFiles = join(localFolder, infoFilesFolder);
    for (const QString& id : *ids)
        if (!unpack(infoFiles, id) || (withContents && !unpack(localFolder, id)))
            return false;
    return true;
}

// The part paths must lie below entry.directory(), since only that subfolder of the staging folder
// is handed over.
bool KRTemplateDownloadRun::copyDirectoryAtDirectoryInfo(const KRTemplateDirectoryInfo& entry, const QString& staging)
{
    return KRFolderReplacement::replace(KRPath::downloadTemplatePath(), entry.directory(), join(staging, entry.directory()));
}

KRDownloadResult KRTemplateDownloadRun::updatePostcodeWithInfo(const KRPostcodeUpdateInfo& entry)
{
    const QString staging = KRPath::makeUniqueTemporaryFolder(QStringLiteral("PostcodeData"));
    if (staging.isEmpty())
        return localStepFailed;
    KRDownloadResult code
        = downloadWithURL(KRContentsServerPaths::fileURL(mDownloadURL, join(entry.directory(), postcodeArchive)), staging);
    if (code == done && !KRArchiveTool().unzip(join(staging, postcodeArchive), staging))
        code = localStepFailed;
    if (code != done) {
        KRPath::removeDirectoryWithPath(staging);
        return code;
    }
    // The folder stays until the postcode table has been rebuilt from the list.
    mPostcodeCSVPath = join(staging, postcodeList);
    return done;
}

// Files are replaced one by one, not as a set: if the second of three fails, the first already has
// its new copy and the third keeps its old one. An empty list answers done and creates no folder.
KRDownloadResult KRTemplateDownloadRun::downloadTemplate(const QStringList& fileNames, const QString& directory)
{
    if (!KRContentsServerPaths::isRelativeFolder(directory))
        return localStepFailed;
    const QString staging = KRPath::makeUniqueTemporaryFolder(QStringLiteral("TemplateData"));
    if (staging.isEmpty())
        return localStepFailed;
    const QString root = mContentsType == KRContentsServerPaths::webServiceContentsType ? KRPath::artwellContentsPath()
                                                                                        : KRPath::downloadTemplatePath();
    const QString targetFolder = join(root, directory);
    KRDownloadResult code = done;
    for (const QString& name : fileNames) {
        if (mIsCanceled) {
            code = cancelled;
            break;
        }
        // The name becomes part of both the staging path and the target path, so it has to be a
        // plain component before anything is fetched under it.
        if (!KRTemplateDirectoryInfo::isPlainComponent(name)) {
            code = localStepFailed;
            break;
        }
        code = downloadWithURL(KRContentsServerPaths::fileURL(mDownloadURL, join(directory, name)), staging);
        if (code != done)
            break;
        // The target folder is created only after a file has arrived, so a failed first download
        // leaves no new empty folder.
        if (!KRPath::createDirectoryWithPath(targetFolder) || !replaceFile(join(staging, name), join(targetFolder, name))) {
            code = localStepFailed;
            break;
        }
    }
    KRPath::removeDirectoryWithPath(staging);
    return code;
}

KRDownloadResult KRTemplateDownloadRun::downloadWithURL(const QUrl& url, const QString& downloadPath, int* httpStatus)
{
    const auto download = WNURLDownload::initWithURL(url, downloadPath);
    download->setDelegate(this);
    {
        std::lock_guard lock(mDownloadMutex);
        mDownload = download;
    }
    // The download is published before the flag is read, while cancel() sets the flag before it
    // looks for a download. Whichever thread comes first, a cancel in between is seen by at least
    // one side; swapping either order would let the transfer run on.
    if (mIsCanceled)
        download->cancel();
    // Shared because the handlers are copyable function objects and a promise can only be moved.
    // Exactly one handler has to run, once: with none the wait below would not end, and a second
    // set_value would throw.
    auto outcome = std::make_shared<std::promise<std::pair<KRDownloadResult, int>>>();
    download->downloadWithCompletionHandler([outcome](const QString&) { outcome->set_value({done, 0}); },
                                            [outcome](const NetfetchError& error) {
                                                if (error.kind == NetfetchError::Kind::Cancelled)
                                                    outcome->set_value({cancelled, 0});
                                                else
                                                    outcome->set_value(
                                                        {transferFailed, error.kind == NetfetchError::Kind::HttpStatus ? error.code : 0});
                                            });
    const auto [code, status] = outcome->get_future().get();
    {
        // The lock keeps cancel() from using the pointer while it is being cleared.
        std::lock_guard lock(mDownloadMutex);
        mDownload.reset();
    }
    if (httpStatus)
        *httpStatus = status;
    return code;
}

void KRTemplateDownloadRun::cancel()
{
    // Nothing clears this flag again, so a cancelled run object stays cancelled and a new attempt
    // needs a new one.
    mIsCanceled = true;
    std::lock_guard lock(mDownloadMutex);
    if (mDownload)
        mDownload->cancel();
}

void KRTemplateDownloadRun::didReceiveResponse(WNURLDownload&, const NetfetchResponse& response)
{
    if (mObserver)
        mObserver->didReceiveResponse(response.expectedContentLength);
}

void KRTemplateDownloadRun::didReceiveDataOfLength(WNURLDownload&, qint64 length)
{
    if (mObserver)
        mObserver->didReceiveDataOfLength(length);
}
