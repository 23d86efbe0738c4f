#include "KRCupsPrintJob.h"

#include "WNLog.h"

#include <QorPageFormat.h>
#include <QorPrintSession.h>
#include <QorPrintSettings.h>

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr qsizetype kWriteChunk = 64 * 1024;

// Makes a wait on the server that is out of time fail (no retry).
int giveUpWhenOutOfTime(http_t*, void*)
{
    return 0;
}

// Why the connection to the server broke, when it did: it stopped answering, or went away.
std::optional<QString> connectionFailure(http_t* http)
{
    const int error = httpError(http);
    if (error == 0)
        return std::nullopt;
    if (error == ETIMEDOUT)
        return QStringLiteral("The print server stopped answering.");
    return QStringLiteral("The connection to the print server was lost: %1").arg(QString::fromLocal8Bit(strerror(error)));
}

// Why a request answered with status failed: a broken connection, else the server's own message
// for that status when it gave one, else the words of the status.
QString requestFailure(http_t* http, ipp_status_t status)
{
    if (const std::optional<QString> broken = connectionFailure(http))
        return *broken;
    const char* message = cupsLastError() == status ? cupsLastErrorString() : nullptr;
    return message && *message ? QString::fromUtf8(message) : QString::fromUtf8(ippErrorString(status));
}

// Why sending the document stopped with status: a broken connection, else the words of the status.
QString sendFailure(http_t* http, http_status_t status)
{
    if (status != HTTP_STATUS_ERROR)
        return QString::fromUtf8(httpStatus(status));
    return connectionFailure(http).value_or(QStringLiteral("The connection to the print server was lost."));
}

bool namesTwoSidedMode(const QByteArray& key)
{
    return key == "sides" || key == "Duplex";
}

}  // namespace

KRCupsPrintJob::KRCupsPrintJob(const QorPrintSession* session, const QorPageFormat* pageFormat,
                               const QorPrintSettings* printSettings)
{
    if (const char* queue = QorPrintSessionGetCurrentPrinter(session))
        mQueueName = QString::fromUtf8(queue);
    if (const char* pageName = QorPageFormatGetPPDPageName(pageFormat))
        mPageName = QByteArray(pageName);
    if (!printSettings)
        return;
    const int count = QorPrintSettingsGetValueCount(printSettings);
    for (int index = 0; index < count; ++index) {
        const char* key = nullptr;
        const char* value = nullptr;
        if (QorPrintSettingsGetValueAt(printSettings, index, &key, &value) == QOR_PS_OK && key && *key && value)
            mChoices.emplaceBack(QByteArray(key), QByteArray(value));
    }
    QorPrintSettingsGetDuplex(printSettings, &mDuplex);
    uint32_t copies = 1;
    if (QorPrintSettingsGetCopies(printSettings, &copies) == QOR_PS_OK)
        setCopies(copies);
}

void KRCupsPrintJob::setCopies(uint32_t copies)
{
    mCopies = copies == 0 ? 1 : copies;
}

QList<std::pair<QByteArray, QByteArray>> KRCupsPrintJob::options() const
{
    QList<std::pair<QByteArray, QByteArray>> result = mChoices;
    const bool choicesNameSides
        = std::any_of(mChoices.cbegin(), mChoices.cend(), [](const auto& pair) { return namesTwoSidedMode(pair.first); });
    if (!choicesNameSides) {
        if (mDuplex == QOR_PS_DUPLEX_LONG_EDGE)
            result.emplaceBack("sides", "two-sided-long-edge");
        else if (mDuplex == QOR_PS_DUPLEX_SHORT_EDGE)
            result.emplaceBack("sides", "two-sided-short-edge");
    }
    if (!mPageName.isEmpty())
        result.emplaceBack("PageSize", mPageName);
    result.emplaceBack("print-scaling", mScaling == Scaling::ShrinkToFit ? "auto-fit" : "none");
    result.emplaceBack("copies", QByteArray::number(mCopies));
    return result;
}

bool KRCupsPrintJob::fail(int code, const QString& message)
{
    WNError::fail(&mError, code, message);
    WNLog::sharedObject().writeLog(QStringLiteral("E:Print to \"%1\" failed: %2").arg(mQueueName, message));
    return false;
}

void KRCupsPrintJob::cancelJob(http_t* http, const QByteArray& queue) const
{
    // Over a broken connection the cancel would only wait once more; the server drops the
    // unfinished document itself.
    if (httpError(http) == 0)
        cupsCancelJob2(http, queue.constData(), mJobId, 0);
}

bool KRCupsPrintJob::print(const QByteArray& pdf)
{
    mJobId = 0;
    mError = WNError();
    if (mQueueName.isEmpty())
        return fail(noQueue, QStringLiteral("The print session names no printer queue."));
    if (pdf.isEmpty())
        return fail(noDocument, QStringLiteral("There is no document to print."));

    errno = 0;
    std::unique_ptr<http_t, decltype(&httpClose)> http(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, mTimeoutMs, nullptr), &httpClose);
    if (!http) {
        const int error = errno;
        return fail(noConnection, error == 0 ? QStringLiteral("Cannot connect to the print server.")
                                             : QStringLiteral("Cannot connect to the print server: %1")
                                                   .arg(QString::fromLocal8Bit(strerror(error))));
    }
    httpSetTimeout(http.get(), mTimeoutMs / 1000.0, giveUpWhenOutOfTime, nullptr);

    int optionCount = 0;
    cups_option_t* cupsOptions = nullptr;
    for (const auto& [name, value] : options())
        optionCount = cupsAddOption(name.constData(), value.constData(), optionCount, &cupsOptions);
    const QByteArray queue = mQueueName.toUtf8();
    const QByteArray title = mJobName.toUtf8();
    mJobId = cupsCreateJob(http.get(), queue.constData(), title.constData(), optionCount, cupsOptions);
    cupsFreeOptions(optionCount, cupsOptions);
    if (mJobId <= 0) {
        mJobId = 0;
        const ipp_status_t status = cupsLastError();
        return fail(jobNotMade, status == IPP_STATUS_OK ? QStringLiteral("The print server made no job.") : requestFailure(http.get(), status));
    }

    http_status_t status = cupsStartDocument(http.get(), queue.constData(), mJobId, title.constData(), CUPS_FORMAT_PDF, 1);
    for (qsizetype offset = 0; status == HTTP_STATUS_CONTINUE && offset < pdf.size(); offset += kWriteChunk)
        status = cupsWriteRequestData(http.get(), pdf.constData() + offset, size_t(std::min(kWriteChunk, pdf.size() - offset)));
    if (status != HTTP_STATUS_CONTINUE) {
        const QString message = sendFailure(http.get(), status);
        cancelJob(http.get(), queue);
        return fail(documentRefused, message);
    }
    if (const ipp_status_t finished = cupsFinishDocument(http.get(), queue.constData()); finished > IPP_STATUS_OK_CONFLICTING) {
        const QString message = requestFailure(http.get(), finished);
        cancelJob(http.get(), queue);
        return fail(documentRefused, message);
    }
    return true;
}
