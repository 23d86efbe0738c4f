#pragma once

#include "NetfetchError.h"
#include "NetfetchTimeouts.h"

#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class WNURLDownloadDelegate;

// Downloads one https resource (plain http only on this computer) into a folder, under the last
// component of its URL, up to a byte cap and within the download time limits.
//
// The file is written under a temporary name in that folder and renamed when complete, so a failed
// or cancelled download leaves no file. A name that is not one plain path component ("", ".", "..",
// an encoded "/") is refused. Only a final status of 200..299 is stored.
// Exactly one of the handlers runs, once, on a worker thread (never the caller's); a NetfetchDeadline
// over the starting thread holds for the download too. The download
// keeps itself alive until it has reported. A download object starts once; a second start fails.
class WNURLDownload : public std::enable_shared_from_this<WNURLDownload>
{
public:
    using PathBlock = std::function<void(const QString& path)>;
    using ErrorBlock = std::function<void(const NetfetchError& error)>;
    using Block = std::function<void()>;

    // The usual cap of a downloaded file: archives and firmware headers.
    static constexpr qint64 defaultMaximumBytes = 256 * 1024 * 1024;

    static std::shared_ptr<WNURLDownload> initWithURL(const QUrl& url, const QString& downloadPath);

    QUrl url() const { return mUrl; }
    QString downloadPath() const { return mDownloadPath; }

    // Non-owning; must outlive the download's reports.
    void setDelegate(WNURLDownloadDelegate* delegate) { mDelegate = delegate; }
    WNURLDownloadDelegate* delegate() const { return mDelegate; }

    // Limits of this download; without them the process-wide download defaults apply.
    void setTimeouts(const NetfetchTimeouts& timeouts) { mTimeouts = timeouts; }
    // A larger file stops the download with a TooLarge error and stores nothing.
    void setMaximumBytes(qint64 maximumBytes) { mMaximumBytes = maximumBytes; }

    // `completion` gets the full path of the stored file; `failure` runs for any other end,
    // a cancel included.
    void downloadWithCompletionHandler(PathBlock completion, ErrorBlock failure);
    // As above, with cancel reported through its own block.
    void downloadWithCompletionHandler(Block completion, Block cancel, Block failure);

    // Stops the transfer; the cancel block (or the failure block) follows.
    void cancel() { mCancelled = true; }

    // The file name the resource is stored under, or an empty text when the URL names none.
    static QString fileNameForUrl(const QUrl& url);

private:
    WNURLDownload(const QUrl& url, const QString& downloadPath);

    void start(PathBlock completion, Block cancelled, ErrorBlock failure);
    void transfer(const PathBlock& completion, const Block& cancelled, const ErrorBlock& failure);

    QUrl mUrl;
    QString mDownloadPath;
    std::atomic<WNURLDownloadDelegate*> mDelegate{nullptr};
    std::optional<NetfetchTimeouts> mTimeouts;
    qint64 mMaximumBytes = defaultMaximumBytes;
    std::atomic_bool mCancelled{false};
    std::atomic_bool mStarted{false};
};
