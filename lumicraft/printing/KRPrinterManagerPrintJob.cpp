// The printer manager's print job: the selected paper size and every setting go to the driver
// through the SDK, and the document goes to the queue the SDK's print session names, with the
// session's options, the copies and the job name. No dialog is shown.
#include "KRPrinterManager.h"

#include "KRCupsPrintJob.h"
#include "sdk/QorManager.h"

void KRPrinterManager::preparePrinthing()
{
    mJobStatus = true;
    if (mSelectedPrinterInfo && mSelectedPrinterInfo->selectedPaperSize())
        mQor.setPaperSize(mSelectedPrinterInfo->selectedPaperSize()->value());
    mQor.qorSetToDriver();
}

std::unique_ptr<KRCupsPrintJob> KRPrinterManager::printInfoWithSettion(const QorPrintSession* session,
                                                                       const QorPageFormat* pageFormat,
                                                                       const QorPrintSettings* printSettings, uint32_t copies)
{
    auto job = std::make_unique<KRCupsPrintJob>(session, pageFormat, printSettings);
    job->setCopies(copies);
    return job;
}

std::unique_ptr<KRCupsPrintJob> KRPrinterManager::preparePDFPrintJob(uint32_t copies, const QString& jobName)
{
    preparePrinthing();
    std::unique_ptr<KRCupsPrintJob> job;
    mQor.qorGetPrintSessionData([&](QorPrintSession* session, QorPageFormat* pageFormat, QorPrintSettings* printSettings) {
        job = printInfoWithSettion(session, pageFormat, printSettings, copies);
    });
    job->setJobName(jobName);
    // The document's pages are the paper itself: printed at their own size, never shrunk.
    job->setScaling(KRCupsPrintJob::Scaling::None);
    return job;
}

bool KRPrinterManager::printWithPDFDocument(const QByteArray& pdfDocument, uint32_t copies, const QString& jobName,
                                            WNError* error)
{
    const std::unique_ptr<KRCupsPrintJob> job = preparePDFPrintJob(copies, jobName);
    mJobStatus = job->print(pdfDocument);
    if (!mJobStatus && error)
        *error = job->error();
    return mJobStatus;
}

void KRPrinterManager::onCardPaper(bool bordered, const std::function<void()>& work)
{
    const std::optional<int64_t> cardPaper = cardPaperSizeID();
    const bool withMargins = mSelectedPrinterInfo && mSelectedPrinterInfo->isMarginExists();
    if (cardPaper) {
        mQor.setMargin(!bordered);
        mQor.setPaperSize(*cardPaper);
        mQor.qorSetToDriver();
    }
    work();
    if (cardPaper) {
        mQor.setMargin(!withMargins);
        if (mSelectedPrinterInfo && mSelectedPrinterInfo->selectedPaperSize())
            mQor.setPaperSize(mSelectedPrinterInfo->selectedPaperSize()->value());
    }
}

std::unique_ptr<KRCupsPrintJob> KRPrinterManager::prepareCardPrintJob(uint32_t copies, const QString& jobName)
{
    preparePrinthing();
    std::unique_ptr<KRCupsPrintJob> job;
    onCardPaper(drawCardOutline(), [&] {
        mQor.qorGetPrintSessionData([&](QorPrintSession* session, QorPageFormat* pageFormat, QorPrintSettings* printSettings) {
            job = printInfoWithSettion(session, pageFormat, printSettings, copies);
        });
    });
    job->setJobName(jobName);
    // Each page is one card at its own size.
    job->setScaling(KRCupsPrintJob::Scaling::None);
    return job;
}

std::optional<QorPaperSizeInfo> KRPrinterManager::cardPaperSizeInfo(bool bordered)
{
    if (!mSelectedPrinterInfo || !cardPaperSizeID())
        return std::nullopt;
    std::optional<QorPaperSizeInfo> info;
    onCardPaper(bordered, [&] { info = mQor.getPaperSizeInfo(); });
    return info;
}
