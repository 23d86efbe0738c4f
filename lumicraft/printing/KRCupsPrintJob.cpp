/*
 * Collects what a print session, page format and print settings say about a job, and sends a PDF
 * to the named queue with those choices as options. The constructor copies everything it needs,
 * options() turns the copies into key and value pairs, and print() passes them to the shared print
 * server. Failures found here and those the server reports both go through fail(), which records
 * the error and writes the log line.
 */
#include "KRCupsPrintJob.h"

#include "WNLog.h"

#include <QorPageFormat.h>
#include <QorPrintSession.h>
#include <QorPrintSettings.h>

#include <algorithm>

namespace {

bool namesTwoSidedMode(const QByteArray& key)
{
    // Either key among the copied choices already settles the two-sided mode.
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
    QOR_RECT paper{};
    // Only the differences of the edges are used, so the rectangle's origin does not matter.
    if (QorPageFormatGetUnadjustedPaperRect(pageFormat, &paper) == QOR_PS_OK)
        mPaperSize = QSizeF(paper.right - paper.left, paper.bottom - paper.top);
    // Without settings the queue, page name and paper size are still taken, while choices, duplex
    // and copies keep their initial values.
    if (!printSettings)
        return;
    const int count = QorPrintSettingsGetValueCount(printSettings);
    for (int index = 0; index < count; ++index) {
        const char* key = nullptr;
        const char* value = nullptr;
        // Entries without a key or value are skipped; an empty value is kept.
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
    // Zero copies counts as one, so the copies option is never below 1.
    mCopies = copies == 0 ? 1 : copies;
}

QList<std::pair<QByteArray, QByteArray>> KRCupsPrintJob::options() const
{
    QList<std::pair<QByteArray, QByteArray>> result = mChoices;
    const bool choicesNameSides
        = std::any_of(mChoices.cbegin(), mChoices.cend(), [](const auto& pair) { return namesTwoSidedMode(pair.first); });
    // An explicit choice wins over the duplex field: if the choices hold Duplex=None, no sides
    // option is added even when mDuplex says long edge. A mode other than the two below adds
    // nothing either.
    if (!choicesNameSides) {
        if (mDuplex == QOR_PS_DUPLEX_LONG_EDGE)
            result.emplaceBack("sides", "two-sided-long-edge");
        else if (mDuplex == QOR_PS_DUPLEX_SHORT_EDGE)
            result.emplaceBack("sides", "two-sided-short-edge");
    }
    if (!mPageName.isEmpty())
        result.emplaceBack("PageSize", mPageName);
    // Scaling and copies are sent every time, so the job does not depend on the queue's defaults
    // for them.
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
    // Cleared first, so that a failed attempt does not leave the job number or error of an earlier
    // one.
    mJobId = 0;
    mError = WNError();
    if (mQueueName.isEmpty())
        return fail(noQueue, QStringLiteral("The print session names no printer queue."));
    if (pdf.isEmpty())
        return fail(noDocument, QStringLiteral("There is no document to print."));

    const KRPrintServer* server = KRPrintServer::shared();
    if (!server)
        return fail(noConnection, QStringLiteral("The printing support could not be loaded."));
    const KRPrintServer::JobOutcome outcome
        = server->printDocument(mQueueName.toUtf8(), mJobName.toUtf8(), options(), pdf, mTimeoutMs);
    // Taken before the outcome is judged, so whatever number the server returned is kept even on
    // failure.
    mJobId = outcome.jobId;
    // Success short-circuits to true; otherwise fail() records the server's reason, with the
    // failure value as the code, and returns false.
    return outcome.failure == KRPrintServer::Failure::none || fail(int(outcome.failure), outcome.why);
}
