#include "KRCupsPrintJob.h"

#include "WNLog.h"

#include <QorPageFormat.h>
#include <QorPrintSession.h>
#include <QorPrintSettings.h>

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kConnectTimeoutMs = 30000;
constexpr qsizetype kWriteChunk = 64 * 1024;

// The CUPS message of the call that just failed, else the given fallback.
QString lastCupsMessage(const QString& fallback)
{
    const char* message = cupsLastErrorString();
    return message && *message ? QString::fromUtf8(message) : fallback;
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

bool KRCupsPrintJob::print(const QByteArray& pdf)
{
    mJobId = 0;
    mError = WNError();
    if (mQueueName.isEmpty())
        return fail(noQueue, QStringLiteral("The print session names no printer queue."));
    if (pdf.isEmpty())
        return fail(noDocument, QStringLiteral("There is no document to print."));

    std::unique_ptr<http_t, decltype(&httpClose)> http(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs, nullptr), &httpClose);
    if (!http)
        return fail(noConnection, lastCupsMessage(QStringLiteral("Cannot connect to the print server.")));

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
        return fail(jobNotMade, lastCupsMessage(QStringLiteral("The print server made no job.")));
    }

    http_status_t status = cupsStartDocument(http.get(), queue.constData(), mJobId, title.constData(), CUPS_FORMAT_PDF, 1);
    for (qsizetype offset = 0; status == HTTP_STATUS_CONTINUE && offset < pdf.size(); offset += kWriteChunk)
        status = cupsWriteRequestData(http.get(), pdf.constData() + offset, size_t(std::min(kWriteChunk, pdf.size() - offset)));
    if (status != HTTP_STATUS_CONTINUE) {
        const QString message = lastCupsMessage(QString::fromUtf8(httpStatus(status)));
        cupsCancelJob2(http.get(), queue.constData(), mJobId, 0);
        return fail(documentRefused, message);
    }
    if (cupsFinishDocument(http.get(), queue.constData()) > IPP_STATUS_OK_CONFLICTING) {
        const QString message = lastCupsMessage(QStringLiteral("The print server refused the document."));
        cupsCancelJob2(http.get(), queue.constData(), mJobId, 0);
        return fail(documentRefused, message);
    }
    return true;
}
