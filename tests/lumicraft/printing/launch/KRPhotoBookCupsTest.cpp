// A shipped photo-book design printed through the launch to the photo printer of the private CUPS
// server, which offers the two-sided photo paper photo books need, and to a queue over it whose
// margins differ per side: on each paper the design lists and the printer offers, in both
// orientations the paper sheet offers, the page the printer received is rendered at 300 dpi and
// measured.
#include "PrintLaunchCups.h"

#include "KRPage.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePaperSizeObject.h"
#include "PrintedSheet.h"

#include <QDir>
#include <QMarginsF>

namespace photobook {

constexpr double kRenderDpi = 300;
constexpr double kToleranceMm = 0.3;
constexpr double kMmPerPoint = 25.4 / 72;
constexpr double kMmPerPrintUnit = 25.4 / 360;
constexpr int64_t kTwoSidedPhotoMedia = 196;
// The kraft variant: its paper colour is inked wherever the printer prints.
const QString kDesign
    = QStringLiteral(LUMICRAFT_SHARE_DIR "/VARNEL/Lumicraft/Template/templates/PB_BOOK/PB_BOOK_001_kraft.lcpx");

// A rectangle of the page, millimetres from the top-left corner of the upright sheet the printer
// gets: a landscape page lies on it turned clockwise.
QRectF onSheet(const QRectF& onPage, const QSizeF& sheet, bool landscape)
{
    if (!landscape)
        return onPage;
    return QRectF(sheet.width() - onPage.bottom(), onPage.left(), onPage.height(), onPage.width());
}

// The bounds of the black photo on a page rendered at kRenderDpi, millimetres.
QRectF printedPhoto(const QImage& page)
{
    const QRect dark = PrintedSheet::pixelBounds(page, page.rect(), [](QRgb pixel) { return qGray(pixel) < 80; });
    const double mmPerPixel = 25.4 / kRenderDpi;
    return QRectF(QPointF(dark.topLeft()) * mmPerPixel, QSizeF(dark.size()) * mmPerPixel);
}

void expectNear(const QRectF& measured, const QRectF& expected)
{
    EXPECT_NEAR(measured.left(), expected.left(), kToleranceMm);
    EXPECT_NEAR(measured.top(), expected.top(), kToleranceMm);
    EXPECT_NEAR(measured.right(), expected.right(), kToleranceMm);
    EXPECT_NEAR(measured.bottom(), expected.bottom(), kToleranceMm);
}

class KRPhotoBookCupsTest : public PrintLaunchCups
{
protected:
    void SetUp() override
    {
        PrintLaunchCups::SetUp();
        ASSERT_TRUE(folder.isValid());
        qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
        QImage black(400, 300, QImage::Format_RGB32);
        black.fill(Qt::black);
        ASSERT_TRUE(black.save(folder.filePath("black.png")));
    }

    // The shipped design on the paper in the orientation, as the paper sheet turns a photo book's
    // pages, its photo frame filled, as the page the launch prints; the printer set for it as the
    // edit page sets it.
    void addDesignPage(const QString& paper, KROrientation orientation)
    {
        const auto design = KRTemplateInfo::initWithTemplatePath(kDesign);
        ASSERT_NE(design, nullptr) << kDesign.toStdString();
        ASSERT_TRUE(design->isPhotoBook());
        ASSERT_TRUE(design->changeEditSize(paper));
        design->changeOrientation(orientation);
        ASSERT_TRUE(manager->setPrinterSettingWithTemplate(*design));
        const auto entry = KRPageData::initWithTemplateInfo(design);
        pages.pages << entry;
        entry->loadPageView();
        ASSERT_EQ(entry->pageView()->photoFrames().size(), 1);
        ASSERT_TRUE(entry->pageView()->photoFrames().first()->photoFrameObject()->setImageWithPath(folder.filePath("black.png"),
                                                                                                   false));
    }

    // The design's photo frame, millimetres from the page's top-left corner.
    QRectF designedPhoto() const
    {
        const auto& frames = pages.pages.first()->templateInfo()->editedPaperSize()->imageFrames();
        if (!frames || frames->isEmpty())
            return {};
        const auto& frame = frames->first();
        return QRectF(frame->topleft() * kMmPerPrintUnit, frame->size() * kMmPerPrintUnit);
    }

    // Starts on a new queue over the photo printer whose margins (millimetres) differ per side.
    void startOnMargins(const QMarginsF& margins)
    {
        const QString printer = fixture().photoQueue();
        ASSERT_TRUE(PrintedSheet::addQueueWithMargins(QStringLiteral("PhotoBookMargins"), fixture().printerUri(printer),
                                                      fixture().ppdPath(printer), margins, folder.path()));
        startOn(QStringLiteral("PhotoBookMargins"), CAPSBRIDGE_LIBRARY);
    }

    QTemporaryDir folder;
};

// The photo printer offers the two-sided photo paper, so photo books can be printed and the design
// chooses that paper. Each page is the paper itself; its kraft colour covers what the printer
// prints (a borderless paper to its edges, a bordered one within the queue's margins, side by
// side), and the photo lies where the design puts it, cut only by those margins.
TEST_F(KRPhotoBookCupsTest, aShippedPhotoBookPagePrintsOnTheTwoSidedPhotoPaper)
{
    struct Queue
    {
        const char* name;
        std::optional<QMarginsF> margins;  // none: the photo printer's own queue
    };
    struct Paper
    {
        const char* shortName;
        const char* ppdSize;  // as the queue's PPD names its bordered size
        bool borderless;      // the printer has a borderless size of it
    };
    const Queue queues[] = {{"photo printer", std::nullopt}, {"uneven margins", QMarginsF(3, 11, 8, 5)}};
    const Paper papers[] = {{"A4", "A4", true}, {"A5", "A5", false}};
    // Both queues send their jobs to the photo printer.
    const QString printer = fixture().photoQueue();
    for (const Queue& queue : queues) {
        if (queue.margins)
            startOnMargins(*queue.margins);
        else
            startOn(printer, CAPSBRIDGE_LIBRARY);
        ASSERT_TRUE(manager->isPhotoBookPrintSupport());
        const QString ppd = fixture().ppdPath(manager->selectedPrinterInfo()->queueName().value_or(QString()));
        for (const Paper& paper : papers) {
            for (const KROrientation orientation : {KROrientation::portrait, KROrientation::landscape}) {
                const bool landscape = orientation == KROrientation::landscape;
                SCOPED_TRACE(testing::Message() << queue.name << ", " << paper.shortName << (landscape ? " landscape" : ""));
                pages.pages.clear();
                ASSERT_NO_FATAL_FAILURE(addDesignPage(QLatin1String(paper.shortName), orientation));
                ASSERT_EQ(pages.pageOrientation(0), orientation);
                const auto& media = manager->selectedPrinterInfo()->selectedMediaType();
                ASSERT_TRUE(media);
                EXPECT_EQ(media->value(), kTwoSidedPhotoMedia);

                const qsizetype before = fixture().receivedFiles(printer).size();
                ASSERT_TRUE(run(1));
                const QList<CupsFixture::Print> prints = fixture().waitForPrints(printer, before, 1);
                ASSERT_EQ(prints.size(), 1);
                const QImage page = PrintedSheet::renderedPage(prints.first().document, 1, kRenderDpi);
                ASSERT_FALSE(page.isNull());
                const QString picture = QStringLiteral("%1/photo-book-%2%3%4.png")
                                            .arg(QDir::tempPath(), QLatin1String(paper.shortName),
                                                 landscape ? "-landscape" : "", queue.margins ? "-uneven" : "");
                page.save(picture);
                SCOPED_TRACE(picture.toStdString());

                QSizeF sheet;
                const QRectF printable = PrintedSheet::imageableArea(ppd, QLatin1String(paper.ppdSize), &sheet);
                ASSERT_FALSE(printable.isEmpty());
                const QSizeF sheetMm = sheet * kMmPerPoint;
                EXPECT_NEAR(page.width() * 25.4 / kRenderDpi, sheetMm.width(), 0.2);
                EXPECT_NEAR(page.height() * 25.4 / kRenderDpi, sheetMm.height(), 0.2);
                const QRectF printed = paper.borderless
                    ? QRectF(QPointF(), sheetMm)
                    : QRectF(printable.topLeft() * kMmPerPoint, printable.size() * kMmPerPoint);
                const QRectF inked = PrintedSheet::inkedBounds(page, kRenderDpi);
                expectNear(QRectF(inked.topLeft() * kMmPerPoint, inked.size() * kMmPerPoint), printed);
                expectNear(printedPhoto(page), onSheet(designedPhoto(), sheetMm, landscape).intersected(printed));
            }
        }
        pages.pages.clear();
        launch.reset();
    }
}

}  // namespace photobook
