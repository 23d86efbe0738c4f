#include "KRCupsPrintJob.h"

#include "KRCupsConnection.h"
#include "WNLog.h"

#include <QorPageFormat.h>
#include <QorPrintSession.h>
#include <QorPrintSettings.h>

#include <cups/cups.h>

#include <algorithm>

namespace {

constexpr qsizetype kWriteChunk = 64 * 1024;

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

QByteArray KRCupsPrintJob::printerUri(const QByteArray& queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.constData());
    return QByteArray(uri);
}

KRCupsConnection::Message KRCupsPrintJob::createJobRequest(const QByteArray& queue) const
{
    KRCupsConnection::Message request(ippNewRequest(IPP_OP_CREATE_JOB), &ippDelete);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(queue).constData());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, mJobName.toUtf8().constData());
    int optionCount = 0;
    cups_option_t* cupsOptions = nullptr;
    for (const auto& [name, value] : options())
        optionCount = cupsAddOption(name.constData(), value.constData(), optionCount, &cupsOptions);
    cupsEncodeOptions2(request.get(), optionCount, cupsOptions, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request.get(), optionCount, cupsOptions, IPP_TAG_JOB);
    cupsFreeOptions(optionCount, cupsOptions);
    return request;
}

void KRCupsPrintJob::cancelJob(KRCupsConnection& server, const QByteArray& queue) const
{
    // Over a broken connection the cancel would only wait once more; the server drops the
    // unfinished document itself.
    if (server.brokenReason())
        return;
    KRCupsConnection::Message request(ippNewRequest(IPP_OP_CANCEL_JOB), &ippDelete);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(queue).constData());
    ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", mJobId);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    QString ignored;
    server.request(std::move(request), "/jobs/", &ignored);
}

bool KRCupsPrintJob::print(const QByteArray& pdf)
{
    mJobId = 0;
    mError = WNError();
    if (mQueueName.isEmpty())
        return fail(noQueue, QStringLiteral("The print session names no printer queue."));
    if (pdf.isEmpty())
        return fail(noDocument, QStringLiteral("There is no document to print."));

    KRCupsConnection server(mTimeoutMs);
    if (!server.isOpen())
        return fail(noConnection, server.openFailure());

    const QByteArray queue = mQueueName.toUtf8();
    const QByteArray resource = "/printers/" + queue;
    QString why;
    if (const KRCupsConnection::Message made = server.request(createJobRequest(queue), resource, &why))
        mJobId = ippGetInteger(ippFindAttribute(made.get(), "job-id", IPP_TAG_INTEGER), 0);
    else
        return fail(jobNotMade, why);
    if (mJobId <= 0) {
        mJobId = 0;
        return fail(jobNotMade, QStringLiteral("The print server made no job."));
    }

    const QByteArray title = mJobName.toUtf8();
    http_status_t status = cupsStartDocument(server.http(), queue.constData(), mJobId, title.constData(), CUPS_FORMAT_PDF, 1);
    for (qsizetype offset = 0; status == HTTP_STATUS_CONTINUE && offset < pdf.size(); offset += kWriteChunk)
        status = cupsWriteRequestData(server.http(), pdf.constData() + offset, size_t(std::min(kWriteChunk, pdf.size() - offset)));
    // The answer is read here rather than by the library's finishing call, which reports the last
    // status of this thread (an earlier request's success) when no answer comes.
    if (status != HTTP_STATUS_CONTINUE)
        why = server.sendFailure(status);
    else if (server.answer(resource, &why))
        return true;
    cancelJob(server, queue);
    return fail(documentRefused, why);
}
