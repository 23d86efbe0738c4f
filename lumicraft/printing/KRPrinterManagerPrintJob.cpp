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

bool KRPrinterManager::printWithView(const QSizeF& viewSize, const QImage& snapshot, uint32_t copies, const QString& jobName,
                                     WNError* error)
{
    preparePrinthing();
    createPrintView(viewSize, snapshot);
    mQor.qorGetPrintSessionData([&](QorPrintSession* session, QorPageFormat* pageFormat, QorPrintSettings* printSettings) {
        const std::unique_ptr<KRCupsPrintJob> job = printInfoWithSettion(session, pageFormat, printSettings, copies);
        job->setJobName(jobName);
        job->setScaling(KRCupsPrintJob::Scaling::None);
        mJobStatus = job->print(mPrintView->pdfData(PrintView::paperSize(pageFormat)));
        if (!mJobStatus && error)
            *error = job->error();
    });
    return mJobStatus;
}

void KRPrinterManager::createPrintView(const QSizeF& viewSize, const QImage& snapshot)
{
    const KRPrinterInfo* printer = mSelectedPrinterInfo.get();
    const std::optional<QorPaperSizeInfo> geometry = printer ? printer->paperSizeInfo() : std::nullopt;
    mPrintView.emplace(geometry ? &*geometry : nullptr, printer ? printer->isMarginExists() : false,
                       printer ? printer->isAirPrint() : false, viewSize, snapshot);
}
