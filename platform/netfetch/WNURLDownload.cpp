/*
 * Streams one resource into a QSaveFile in the target folder and reports the end through a handler
 * on a worker thread. start() lets the first call through and posts a job that holds the object;
 * transfer() checks name, address and folder, then runs the exchange with two observers that share
 * status, storing and file. The response observer must run first, since it sets the status and
 * opens the file that the data observer writes to.
 */
#include "WNURLDownload.h"

#include "NetfetchDeadline.h"
#include "NetfetchTransfer.h"
#include "NetfetchWorkers.h"
#include "WNSaveFile.h"
#include "WNURLDownloadDelegate.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool isSuccessStatus(int status)
{
    return status >= 200 && status < 300;
}

}  // namespace

WNURLDownload::WNURLDownload(const QUrl& url, const QString& downloadPath)
    : mUrl(url)
    , mDownloadPath(downloadPath)
{
}

std::shared_ptr<WNURLDownload> WNURLDownload::initWithURL(const QUrl& url, const QString& downloadPath)
{
    return std::shared_ptr<WNURLDownload>(new WNURLDownload(url, downloadPath));
}

QString WNURLDownload::fileNameForUrl(const QUrl& url)
{
    const QByteArray path = url.path(QUrl::FullyEncoded).toUtf8();
    // Cut before decoding, so an encoded slash stays inside the segment and is caught below:
    // /files/my%20app.zip gives "my app.zip", /files/a%2Fb gives "a/b" and is refused, and /files/
    // gives an empty name.
    const QByteArray lastSegment = path.mid(path.lastIndexOf('/') + 1);
    const QString name = QUrl::fromPercentEncoding(lastSegment);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QChar(0)))
        return {};
    return name;
}

void WNURLDownload::downloadWithCompletionHandler(PathBlock completion, ErrorBlock failure)
{
    start(std::move(completion), nullptr, std::move(failure));
}

void WNURLDownload::downloadWithCompletionHandler(Block completion, Block cancel, Block failure)
{
    start(
        [completion = std::move(completion)](const QString&) {
            // This wrapper is itself a non-empty function, so the null check in transfer() passes
            // and the caller's block has to be tested here.
            if (completion)
                completion();
        },
        std::move(cancel),
        [failure = std::move(failure)](const NetfetchError&) {
            if (failure)
                failure();
        });
}

void WNURLDownload::start(PathBlock completion, Block cancelled, ErrorBlock failure)
{
    // The exchange lets just one of several concurrent calls through; the others are answered from
    // a worker too, so their handler does not run on the caller's thread.
    if (mStarted.exchange(true)) {
        NetfetchWorkers::run([failure = std::move(failure)] {
            if (failure)
                failure({NetfetchError::Kind::LocalFile, 0, QStringLiteral("The download was already started.")});
        });
        return;
    }
    NetfetchWorkers::run([self = shared_from_this(), deadline = NetfetchDeadline::current(), completion = std::move(completion),
                          cancelled = std::move(cancelled), failure = std::move(failure)] {
        const NetfetchDeadline::Scope scope(deadline);
        self->transfer(completion, cancelled, failure);
    });
}

void WNURLDownload::transfer(const PathBlock& completion, const Block& cancelled, const ErrorBlock& failure)
{
    auto fail = [&](const NetfetchError& error) {
        // Without a cancel block, a cancel goes to the failure block with kind Cancelled.
        if (error.kind == NetfetchError::Kind::Cancelled && cancelled)
            cancelled();
        else if (failure)
            failure(error);
    };

    const QString name = fileNameForUrl(mUrl);
    if (name.isEmpty() || !NetfetchTransfer::isFetchableUrl(mUrl)) {
        fail({NetfetchError::Kind::BadAddress, 0, QStringLiteral("The address names no file to download.")});
        return;
    }
    if (!QFileInfo(mDownloadPath).isDir()) {
        fail({NetfetchError::Kind::LocalFile, 0, QStringLiteral("The download folder does not exist.")});
        return;
    }
    const QString target = QDir(mDownloadPath).filePath(name);
    QSaveFile file(target);
    bool storing = false;
    int status = 0;

    NetfetchTransfer::Observer observer;
    observer.response = [&](const NetfetchResponse& response) {
        status = response.statusCode;
        // The file is opened for a 2xx answer only; if that fails, storing stays false and the
        // first body piece stops the transfer.
        storing = isSuccessStatus(status) && file.open(QIODevice::WriteOnly);
        if (WNURLDownloadDelegate* delegate = mDelegate.load())
            delegate->didReceiveResponse(*this, response);
    };
    observer.data = [&](const char* bytes, qint64 length) {
        if (!isSuccessStatus(status))
            return true;  // an error page is read to its end but never stored
        if (!storing || file.write(bytes, length) != length)
            return false;
        if (WNURLDownloadDelegate* delegate = mDelegate.load())
            delegate->didReceiveDataOfLength(*this, length);
        return true;
    };

    NetfetchRequest request;
    request.url = mUrl;
    request.maximumBytes = mMaximumBytes;
    // Timeouts and cap are read on the worker without a lock, so they must be set before the
    // start. The cancel flag is not looked at again after perform returns: a later cancel no
    // longer changes the outcome.
    const NetfetchResult result = NetfetchTransfer::perform(
        request, mTimeouts ? *mTimeouts : NetfetchTimeouts::downloadDefaults(), &mCancelled, observer);
    if (result.error) {
        file.cancelWriting();
        fail(*result.error);
        return;
    }
    // perform does not judge the status, so a 404 comes back without an error and is caught here.
    if (!isSuccessStatus(status)) {
        file.cancelWriting();
        fail({NetfetchError::Kind::HttpStatus, status, QStringLiteral("The server answered with status %1.").arg(status)});
        return;
    }
    QString cause;
    // With an empty body there is nothing to write, so a failed open first shows up here.
    if (!storing || !WNSaveFile::commit(file, &cause)) {
        fail({NetfetchError::Kind::LocalFile, 0,
              storing ? QStringLiteral("The downloaded file could not be stored: %1").arg(cause)
                      : QStringLiteral("The downloaded file could not be stored.")});
        return;
    }
    if (completion)
        completion(target);
}
