#include "KRPrintRun.h"

#include "KRCupsPrintJob.h"
#include "KRPrintPageSource.h"
#include "KRPrinterManager.h"
#include "KRUnits.h"
#include "KRUtil.h"
#include "ViewNode.h"
#include "ViewRenderer.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>

namespace {

// A landscape sheet upright, turned a quarter turn clockwise.
std::shared_ptr<ViewNode> uprightSheet(const std::shared_ptr<ViewNode>& view)
{
    const QSizeF size = view->bounds().size();
    auto sheet = std::make_shared<ViewNode>(QRectF(0, 0, size.height(), size.width()));
    auto turned = std::make_shared<ViewNode>(QRectF(QPointF(size.height(), 0), size));
    turned->setFrameRotation(90);
    view->setFrameOrigin(QPointF(0, 0));
    turned->addSubview(view);
    sheet->addSubview(turned);
    return sheet;
}

// A sheet that is the paper in whole print units, stretched onto a page of the paper's exact size:
// the sheet falls short of the paper by the fraction of a unit its size has beyond whole units (on
// A4, 0.378 units across and 0.449 down), so whatever reaches the sheet's edge (a borderless page's
// fill) reaches the paper's edge, and the sheet's own edge cuts at the paper's.
class SheetOnExactPaper final : public ViewNode
{
public:
    SheetOnExactPaper(std::shared_ptr<ViewNode> sheet, const QSizeF& paper)
        : ViewNode(QRectF(QPointF(), paper))
        , mSheet(std::move(sheet))
    {
    }

protected:
    void drawRect(QPainter& painter, const QRectF&, const PaintContext& context) override
    {
        const QSizeF sheet = mSheet->bounds().size();
        painter.save();
        painter.scale(bounds().width() / sheet.width(), bounds().height() / sheet.height());
        mSheet->paintInBounds(painter, context);
        painter.restore();
    }

private:
    std::shared_ptr<ViewNode> mSheet;
};

// The sheet as a page of the paper's exact size where it is that paper in whole print units; any
// other sheet is a page of its own size.
std::shared_ptr<ViewNode> onExactPaper(const std::shared_ptr<ViewNode>& sheet, const QSizeF& paperPoints)
{
    const QSizeF paper = paperPoints * KRUnits::printUnitsPerPoint;
    const QSizeF cut = paper - sheet->bounds().size();
    const auto wholeUnitsOfPaper = [](double less) { return less >= 0.0 && less < 1.0; };
    if (!wholeUnitsOfPaper(cut.width()) || !wholeUnitsOfPaper(cut.height()))
        return sheet;
    return std::make_shared<SheetOnExactPaper>(sheet, paper);
}

}  // namespace

KRPrintRun::KRPrintRun(KRPrintPageSource& pages, KRPrinterManager& printerManager, QObject* guard)
    : mPages(pages)
    , mPrinterManager(printerManager)
    , mGuard(guard)
{
}

QList<KRPrintRun::Job> KRPrintRun::createPrintQueue(int currentPage, bool cardDuplex, bool idCardMode) const
{
    const int pageCount = mPages.pageCount();
    if (mPrinterManager.printPage() == KRPrintPage::currentPage && !cardDuplex)
        return currentPage >= 0 && currentPage < pageCount ? QList<Job>{{currentPage}} : QList<Job>{};
    const auto& printer = mPrinterManager.selectedPrinterInfo();
    const bool autoDuplex = printer && printer->isAutoDuplexSelected();
    // A card-duplex run prints its sides one job each, whatever the duplex setting.
    const int jobSize = autoDuplex && !cardDuplex ? 2 : 1;
    QList<Job> queue;
    for (int start = 0; start < pageCount; start += jobSize) {
        Job job{start};
        if (jobSize == 2 && start + 1 < pageCount)
            job << start + 1;
        queue << job;
    }
    if (autoDuplex && !idCardMode)
        std::reverse(queue.begin(), queue.end());
    return queue;
}

bool KRPrintRun::onMainThread(const std::function<void()>& work) const
{
    bool ran = false;
    KRUtil::executeMainThreadSync([&] {
        if (!mGuard)
            return;
        work();
        ran = true;
    });
    return ran;
}

bool KRPrintRun::printJob(const Job& job, uint32_t copies, const QString& jobName, bool uprightOnly, WNError* error)
{
    const auto undrawn = [error] {
        return WNError::fail(error, KRCupsPrintJob::noDocument, QStringLiteral("A page of the print could not be drawn."));
    };
    const std::optional<Sheets> sheets = drawnSheets(job, uprightOnly);
    if (!sheets)
        return undrawn();
    if (mDocumentPrinter) {
        const std::optional<QByteArray> document = documentOf(*sheets, QSizeF());
        return document ? mDocumentPrinter(*document, copies, jobName) : undrawn();
    }
    std::unique_ptr<KRCupsPrintJob> printJob;
    // Every page is upright in the document.
    if (!onMainThread([&] {
            mPrinterManager.selectOrientation(KROrientation::portrait);
            printJob = mCardPaper ? mPrinterManager.prepareCardPrintJob(copies, jobName)
                                  : mPrinterManager.preparePDFPrintJob(copies, jobName);
        }))
        return WNError::fail(error, KRCupsPrintJob::noDocument, QStringLiteral("The print was closed."));
    const std::optional<QByteArray> document = documentOf(*sheets, printJob->paperSize());
    if (!document)
        return undrawn();
    if (printJob->print(*document))
        return true;
    if (error)
        *error = printJob->error();
    return false;
}

std::optional<KRPrintRun::Sheets> KRPrintRun::drawnSheets(const Job& job, bool uprightOnly)
{
    Sheets sheets;
    for (int index : job) {
        if (mCardPaper) {
            QList<std::shared_ptr<ViewNode>> cards;
            if (!onMainThread([&] { cards = mPages.cardSheets(index); }) || cards.isEmpty())
                return std::nullopt;
            sheets << cards;
            continue;
        }
        KROrientation orientation = KROrientation::portrait;
        std::shared_ptr<ViewNode> view;
        if (!onMainThread([&] {
                orientation = uprightOnly ? KROrientation::portrait : convertOrientation(mPages.pageOrientation(index));
                mPrinterManager.selectOrientation(orientation);
                view = mPages.printView(index);
            }))
            return std::nullopt;
        // A page that cannot be drawn fails its job: it is never left out.
        if (!view || view->bounds().isEmpty())
            return std::nullopt;
        sheets << (orientation == KROrientation::portrait ? view : uprightSheet(view));
    }
    if (sheets.isEmpty())
        return std::nullopt;
    return sheets;
}

std::optional<QByteArray> KRPrintRun::documentOf(const Sheets& sheets, const QSizeF& paperPoints)
{
    QList<std::shared_ptr<ViewNode>> pages;
    for (const auto& sheet : sheets)
        pages << onExactPaper(sheet, paperPoints);
    QList<ViewNode*> drawn;
    for (const auto& page : std::as_const(pages))
        drawn << page.get();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!ViewRenderer::writePdf(drawn, buffer, PaintContext(PaintContext::Target::Print)))
        return std::nullopt;
    return bytes;
}
