#pragma once

#include "KRDownloadResult.h"
#include "KRTemplateDirectoryInfo.h"
#include "WNURLDownloadDelegate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

class KRPostcodeUpdateInfo;
class WNURLDownload;

// The transfers of one download sheet, one file at a time, on the calling (worker) thread: an
// update run over the manager's update list, or the named files of one design folder. Answers a
// download result.
//
// An update run fetches each directory's parts (templates, stamps, backgrounds: "_info.json", the
// category information archives and, for stamps and backgrounds, the contents archives) into a
// private staging folder, unpacks them there (archives with links, absolute names, "..", or past
// the size caps are refused), and only then replaces DesignTemplate/<directory> whole: the new copy
// is completed beside it and renamed into place, so a failure at any step leaves the old directory
// as it was. Only a 404 means a part has no catalogue; any other failure of its "_info.json" ends
// the run with transferFailed. A file download writes each file beside its target and renames it over.
//
// An update run has one time limit for all of it, downloads, unpacking and replacing together
// (updateRunTime unless set): a transfer still running then stops, no step starts after it, and the
// run ends with transferFailed, leaving every directory it had not replaced yet as it was.
//
// cancel() may be called from any thread; the transfer in progress stops and the run ends before
// the next item or file.
class KRTemplateDownloadRun : public WNURLDownloadDelegate
{
public:
    using Entries = QList<std::shared_ptr<KRTemplateDirectoryInfo>>;

    // The time an update run has in all.
    static constexpr std::chrono::minutes updateRunTime{30};

    // Reports of the transfer in progress, on the run's thread.
    class Observer
    {
    public:
        virtual ~Observer() = default;
        // A new file's response: its announced length, or -1 when the server gave none.
        virtual void didReceiveResponse(qint64 expectedLength) = 0;
        virtual void didReceiveDataOfLength(qint64 length) = 0;
    };

    // The server base of the run (update base or template base) and the contents type (3: the web
    // template service's folder, else DesignTemplate). The observer may be null.
    KRTemplateDownloadRun(const QUrl& downloadURL, quint64 contentsType, Observer* observer);
    ~KRTemplateDownloadRun() override;

    // Runs the items in order until one fails or the run is cancelled; `finished` gets those that
    // completed. A postcode record leaves the unpacked postcode list at postcodeCSVPath().
    KRDownloadResult updateTemplatesWithList(const Entries& list, Entries& finished);
    // Fetches the files of one folder, relative to the server base and the contents root.
    KRDownloadResult downloadTemplate(const QStringList& fileNames, const QString& directory);

    // The time limit of the next update run, in place of updateRunTime.
    void setUpdateRunTime(std::chrono::milliseconds time) { mUpdateRunTime = time; }

    void cancel();
    bool isCanceled() const { return mIsCanceled; }
    // The postcode list of a finished postcode record; the caller removes its folder once the
    // table has been rebuilt.
    QString postcodeCSVPath() const { return mPostcodeCSVPath; }

private:
    KRDownloadResult updateTemplateWithDirectoryInfo(const KRTemplateDirectoryInfo& entry);
    KRDownloadResult downloadWithDirectoryInfo(const KRTemplateDirectoryInfo& entry, const QString& staging);
    KRDownloadResult downloadPart(const QString& partPath, const QString& staging, bool withContents);
    bool unzipFileAtDirectoryInfo(const KRTemplateDirectoryInfo& entry, const QString& staging);
    bool unzipPart(const QString& localFolder, bool withContents);
    bool copyDirectoryAtDirectoryInfo(const KRTemplateDirectoryInfo& entry, const QString& staging);
    KRDownloadResult updatePostcodeWithInfo(const KRPostcodeUpdateInfo& entry);
    // One transfer into the folder; httpStatus gets the status of a refused answer (else 0).
    KRDownloadResult downloadWithURL(const QUrl& url, const QString& downloadPath, int* httpStatus = nullptr);

    void didReceiveResponse(WNURLDownload& download, const NetfetchResponse& response) override;
    void didReceiveDataOfLength(WNURLDownload& download, qint64 length) override;

    QUrl mDownloadURL;
    quint64 mContentsType;
    Observer* mObserver;
    std::atomic_bool mIsCanceled{false};
    std::mutex mDownloadMutex;  // guards mDownload
    std::shared_ptr<WNURLDownload> mDownload;
    QString mPostcodeCSVPath;
    std::chrono::milliseconds mUpdateRunTime = updateRunTime;
};
