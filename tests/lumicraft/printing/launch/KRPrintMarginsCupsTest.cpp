// Where each kind of page lands on driverless printers whose margins differ per side: queues made
// from the fixture printers' PPDs with edited printable areas, every page kind printed through the
// launch in each orientation it offers, the page the printer kept rendered and its inked box
// measured against the printable area of the queue's PPD. The margin band the page shows on screen
// is measured against the same print.
#include "PrintLaunchCups.h"

#include "KRPage.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRTemplateImageFrame.h"
#include "PrintedSheet.h"

#include <QMap>
#include <QMarginsF>

#include <iostream>

namespace {

constexpr double kMeasuringDpi = 144;
constexpr double kTolerance = 1.0;  // points
// Fine enough to see ink a hundredth of a millimetre past the printable area.
constexpr double kFineMeasuringDpi = 2400;
constexpr double kFineMeasuringPixel = 72.0 / kFineMeasuringDpi;  // points
constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kPointsPerPrintUnit = 72.0 / 360.0;
const KRColor kInk{0.2, 0.35, 0.7, 1};

double unitsOfMillimetres(double millimetres)
{
    return millimetres * 360.0 / 25.4;
}

// A queue made from a fixture printer's PPD whose papers with margins have these, millimetres of
// the upright sheet.
struct MarginQueue
{
    const char* name;
    bool photoPrinter;
    QMarginsF margins;  // left, top, right, bottom
};

const MarginQueue kQueues[] = {
    {"Odd_Plain", false, {3, 11, 8, 5}},
    {"Odd_Photo", true, {3, 11, 8, 5}},
    {"PerSide_Plain", false, {3.40, 6.35, 3.40, 6.35}},
    {"PerSide_Photo", true, {3.40, 6.35, 3.40, 6.35}},
};

// What a page kind prints: the whole printable area, or a design of its own size placed inside it.
enum class Ink { PrintableArea, DesignSize };

struct PageKind
{
    const char* name;
    KRTemplateFunction function;
    const char* shortName;  // the design's paper
    QSizeF design;          // millimetres, portrait; empty: the paper's
    Ink ink;
    bool slot = false;  // a photo slot over the whole page, filled
};

// The fixture printers offer no photo book paper (no double-sided photo media), so no photo book
// page is printed here.
const PageKind kKinds[] = {
    {"photo layout", KRTemplateFunction::layout, "A4", {}, Ink::PrintableArea, true},
    {"free layout", KRTemplateFunction::layout, "A4", {}, Ink::PrintableArea},
    {"postcard picture side", KRTemplateFunction::card, "HG", {}, Ink::PrintableArea, true},
    {"postcard address side", KRTemplateFunction::postcardAddress, "HG", {}, Ink::PrintableArea},
    {"card", KRTemplateFunction::card, "KG", {}, Ink::PrintableArea},
    {"jacket", KRTemplateFunction::discCase, "JK", {121, 120}, Ink::DesignSize},
    {"ID photo", KRTemplateFunction::idPhoto, "KG", {}, Ink::PrintableArea},
};

// The papers of the designs as the fixture printers' PPDs name them, with their sizes (mm).
struct DesignPaper
{
    const char* ppdSize;
    QSizeF size;
};
const QMap<QString, DesignPaper> kDesignPapers{
    {"A4", {"A4", {210, 297}}},
    {"LT", {"Letter", {215.9, 279.4}}},
    {"HG", {"Postcard", {100, 148}}},
    {"KG", {"4x6", {101.6, 152.4}}},
};

class KRPrintMarginsCupsTest : public PrintLaunchCups, public ::testing::WithParamInterface<MarginQueue>
{
protected:
    static void SetUpTestSuite()
    {
        PrintLaunchCups::SetUpTestSuite();
        ASSERT_TRUE(ppds.isValid());
        for (const MarginQueue& queue : kQueues) {
            const QString printer = printerQueue(queue);
            ASSERT_TRUE(PrintedSheet::addQueueWithMargins(queue.name, fixture().printerUri(printer), fixture().ppdPath(printer),
                                                          queue.margins, ppds.path()));
        }
    }
    static void TearDownTestSuite()
    {
        for (const MarginQueue& queue : kQueues)
            QProcess::execute("lpadmin", {"-x", queue.name});
    }
    void SetUp() override
    {
        PrintLaunchCups::SetUp();
        ASSERT_TRUE(photos.isValid());
        QImage black(400, 300, QImage::Format_RGB32);
        black.fill(Qt::black);
        ASSERT_TRUE(black.save(photos.filePath("black.png")));
    }
    static QString printerQueue(const MarginQueue& queue)
    {
        return queue.photoPrinter ? fixture().photoQueue() : fixture().plainQueue();
    }

    // The design of the kind in the orientation: the paper's size (or the design's own), filled with
    // the ink colour, and for kinds with a slot one photo slot over all of it.
    static std::shared_ptr<KRTemplateInfo> design(const PageKind& kind, KROrientation orientation, const QSizeF& paper)
    {
        const QSizeF millimetres = kind.design.isEmpty() ? paper : kind.design;
        const QSizeF upright(unitsOfMillimetres(millimetres.width()), unitsOfMillimetres(millimetres.height()));
        const QSizeF size = orientation == KROrientation::portrait ? upright : upright.transposed();
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        layout->setSize(size);
        layout->setOrientation(orientation);
        layout->setPaperSizeId(QString::fromLatin1(kind.shortName));
        auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
        pattern->setType(KRBackgroundType::color);
        pattern->setPatternColor(kInk);
        auto background = std::make_shared<KRTemplateBackgroundData>();
        background->setBackgroundPattern(pattern);
        layout->setBackgroundData(background);
        if (kind.slot) {
            auto frame = std::make_shared<KRTemplateImageFrame>();
            frame->setTopleft(QPointF(0, 0));
            frame->setSize(size);
            frame->setFitting(KRPhotoFitting::fill);
            frame->setIndex(1);
            frame->setZindex(1);
            layout->setImageFrames(KRRecordList<KRTemplateImageFrame>{frame});
        }
        auto info = std::make_shared<KRTemplateInfo>();
        info->setTemplateId(QStringLiteral("margins-%1").arg(QString::fromLatin1(kind.name)));
        info->setFunction(kind.function);
        info->setBorderType(KRBorderType::bordered);
        info->setPaperSizeList(KRRecordList<KRTemplatePaperSizeObject>{layout});
        info->setEditedPaperSize(layout->clone());
        return info;
    }

    QTemporaryDir photos;
    static QTemporaryDir ppds;
};

QTemporaryDir KRPrintMarginsCupsTest::ppds;

// "left / top / right / bottom" of margins (points), millimetres with that many decimals.
std::string marginsText(const QMarginsF& margins, int decimals = 2)
{
    const auto mm = [decimals](double points) { return QString::number(points / kPointsPerMillimetre, 'f', decimals); };
    return QStringLiteral("%1 / %2 / %3 / %4")
        .arg(mm(margins.left()), mm(margins.top()), mm(margins.right()), mm(margins.bottom()))
        .toStdString();
}

// The margins that the rectangle leaves on the sheet.
QMarginsF marginsOf(const QRectF& box, const QSizeF& sheet)
{
    return {box.left(), box.top(), sheet.width() - box.right(), sheet.height() - box.bottom()};
}

}  // namespace

// Every kind of page the queue's printer offers prints inside the printable area of its paper and
// fills it (a design of its own size keeps its size), in both orientations, with not a pixel of ink
// past it even where the printable area's edges lie between whole print units; the white band the
// page shows on screen is what the print leaves white on each side.
TEST_P(KRPrintMarginsCupsTest, everyPageKindFillsThePrintableAreaOfEachSideInkingNothingPastItAndTheScreenShowsItsMargins)
{
    const MarginQueue& queue = GetParam();
    const QString ppd = fixture().ppdPath(queue.name);
    const QString printer = printerQueue(queue);
    for (const PageKind& kind : kKinds) {
        for (const KROrientation orientation : {KROrientation::portrait, KROrientation::landscape}) {
            const std::string row = std::string(queue.name) + ", " + kind.name + ", "
                + (orientation == KROrientation::portrait ? "portrait" : "landscape");
            SCOPED_TRACE(row);
            launch.reset();
            pages.pages.clear();
            startOn(queue.name, CAPSBRIDGE_LIBRARY);
            const QString designPaper = QString::fromLatin1(kind.shortName);
            const auto info = design(kind, orientation, kDesignPapers.value(designPaper).size);
            if (!manager->setPrinterSettingWithTemplate(*info)) {
                // The plain printer takes no postcards and no photo paper sizes.
                EXPECT_FALSE(queue.photoPrinter) << "not offered on the photo printer";
                EXPECT_NE(designPaper, QStringLiteral("A4"));
                continue;
            }
            const KRPrinterInfo::Choice& selected = manager->selectedPrinterInfo()->selectedPaperSize();
            ASSERT_TRUE(selected);
            const QString paper = manager->paperSizeSNWithPaperSizeID(selected->value());
            ASSERT_TRUE(kDesignPapers.contains(paper)) << paper.toStdString();
            QSizeF sheet;
            const QRectF printable
                = PrintedSheet::imageableArea(ppd, QString::fromLatin1(kDesignPapers[paper].ppdSize), &sheet);
            ASSERT_FALSE(printable.isEmpty());
            const auto entry = KRPageData::initWithTemplateInfo(info);
            pages.pages << entry;
            entry->loadPageView();
            const std::shared_ptr<KRPage> page = entry->pageView();
            ASSERT_TRUE(page);
            for (const auto& slot : page->photoFrames())
                ASSERT_TRUE(slot->photoFrameObject()->setImageWithPath(photos.filePath("black.png"), false));

            const qsizetype before = fixture().receivedFiles(printer).size();
            ASSERT_TRUE(run(1));
            const QList<CupsFixture::Print> prints = fixture().waitForPrints(printer, before, 1);
            ASSERT_EQ(prints.size(), 1);
            const QImage printed = PrintedSheet::renderedPage(prints.first().document, 1, kMeasuringDpi);
            ASSERT_FALSE(printed.isNull());
            const QRectF inked = PrintedSheet::inkedBounds(printed, kMeasuringDpi);
            const QMarginsF allowed = marginsOf(printable, sheet);
            // Read finely along 5 mm of each side, a millimetre deeper than its margin.
            const QMarginsF depth = allowed + QMarginsF(1, 1, 1, 1) * kPointsPerMillimetre;
            const QMarginsF fine = PrintedSheet::inkedMargins(prints.first().document, 1, sheet, depth,
                                                              5 * kPointsPerMillimetre, kFineMeasuringDpi);
            std::cout << row << ": inked " << marginsText(marginsOf(inked, sheet)) << " mm (at " << kFineMeasuringDpi << " dpi "
                      << marginsText(fine, 3) << " mm); printable " << marginsText(allowed, 3) << " mm\n";
            // The outermost inked pixel may reach up to a pixel past where the ink starts.
            EXPECT_GT(fine.left(), allowed.left() - kFineMeasuringPixel);
            EXPECT_GT(fine.top(), allowed.top() - kFineMeasuringPixel);
            EXPECT_GT(fine.right(), allowed.right() - kFineMeasuringPixel);
            EXPECT_GT(fine.bottom(), allowed.bottom() - kFineMeasuringPixel);
            EXPECT_NEAR(printed.width() * 72.0 / kMeasuringDpi, sheet.width(), kTolerance);
            EXPECT_NEAR(printed.height() * 72.0 / kMeasuringDpi, sheet.height(), kTolerance);
            if (kind.ink == Ink::PrintableArea) {
                EXPECT_NEAR(inked.left(), printable.left(), kTolerance);
                EXPECT_NEAR(inked.top(), printable.top(), kTolerance);
                EXPECT_NEAR(inked.right(), printable.right(), kTolerance);
                EXPECT_NEAR(inked.bottom(), printable.bottom(), kTolerance);
            } else {
                // A landscape page is turned back onto the upright sheet.
                const QSizeF size = kind.design * kPointsPerMillimetre;
                EXPECT_TRUE(printable.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(inked));
                EXPECT_NEAR(inked.width(), size.width(), kTolerance);
                EXPECT_NEAR(inked.height(), size.height(), kTolerance);
            }

            // The band on screen, turned as the print run turns a landscape page onto the sheet:
            // the page's left side lies on the sheet's top, its top on the sheet's right.
            if (!page->outlineShown())
                continue;
            const QMarginsF band = page->outlineSpace()->bandWidths() / page->previewScale() * kPointsPerPrintUnit;
            const QMarginsF onSheet = orientation == KROrientation::portrait
                ? band
                : QMarginsF(band.bottom(), band.left(), band.top(), band.right());
            EXPECT_NEAR(onSheet.left(), printable.left(), kTolerance);
            EXPECT_NEAR(onSheet.top(), printable.top(), kTolerance);
            EXPECT_NEAR(onSheet.right(), sheet.width() - printable.right(), kTolerance);
            EXPECT_NEAR(onSheet.bottom(), sheet.height() - printable.bottom(), kTolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Queues, KRPrintMarginsCupsTest, ::testing::ValuesIn(kQueues),
                         [](const auto& info) { return std::string(info.param.name); });
