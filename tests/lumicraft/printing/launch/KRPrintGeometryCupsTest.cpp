// What reaches the paper: designs with photo marks at known millimetre positions printed through
// the launch to the photo printer of the private CUPS server; the page the printer kept is
// rendered and measured.
#include "PrintLaunchCups.h"

#include "KRConfigPrinterRecords.h"
#include "KRDiscSettings.h"
#include "KRPage.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRTemplateBackgroundData.h"
#include "KRTemplateBackgroundPattern.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplatePhoto.h"
#include "PrintedSheet.h"

#include <QDir>

#include <cmath>

namespace {

constexpr double kRenderDpi = 300;
constexpr double kFineDpi = 600;
constexpr double kToleranceMm = 0.3;
const KRColor kYellow{1, 1, 0, 1};
const KRColor kWhite{1, 1, 1, 1};

double printUnits(double millimetres)
{
    return millimetres * 360.0 / 25.4;
}

double millimetres(double pixels)
{
    return pixels * 25.4 / kRenderDpi;
}

// A paper and the marks of the design printed on it, millimetres from the paper's top-left corner.
struct PaperCase
{
    const char* name;
    const char* shortName;  // the design's paper; empty for a disc label
    QSizeF paper;
    bool borderless;
    KRTemplateFunction function;
    QList<QRectF> marks;
    // The photos are placed as the edit page places chosen photos: on the design, fitted to its
    // frames, before the page is made; otherwise the page's frames are filled one by one.
    bool placedOnTheDesign = false;
};

// Four ID photos of 24 x 30 mm in two rows and columns 6 mm apart.
const QList<QRectF> kIDPhotos{{10, 12, 24, 30}, {40, 12, 24, 30}, {10, 48, 24, 30}, {40, 48, 24, 30}};

const PaperCase kPapers[] = {
    {"A4", "A4", {210, 297}, false, KRTemplateFunction::layout, {{20, 30, 40, 25}, {150, 250, 30, 20}}, true},
    {"Letter", "LT", {215.9, 279.4}, true, KRTemplateFunction::layout, {{12, 18, 30, 20}, {100, 140, 50, 40}}},
    // A paper whose size is no whole number of points (nor of print units).
    {"A4Borderless", "A4", {210, 297}, true, KRTemplateFunction::layout, {{20, 30, 40, 25}, {150, 250, 30, 20}}},
    {"4x6", "KG", {101.6, 152.4}, true, KRTemplateFunction::idPhoto, kIDPhotos},
    {"Disc", "", {120, 120}, false, KRTemplateFunction::discLabel, {{30, 20, 20, 15}, {75, 70, 12, 18}}},
};

class KRPrintGeometryCupsTest : public PrintLaunchCups, public ::testing::WithParamInterface<PaperCase>
{
protected:
    void SetUp() override
    {
        PrintLaunchCups::SetUp();
        ASSERT_TRUE(photos.isValid());
        qputenv("XDG_RUNTIME_DIR", photos.path().toUtf8());
        // A photo of another shape than every mark: filling a frame, it is cut to the frame.
        QImage black(400, 300, QImage::Format_RGB32);
        black.fill(Qt::black);
        ASSERT_TRUE(black.save(photos.filePath("black.png")));
    }

    // The design of the case: the layout the size of the paper in whole print units, as designs
    // store it, its background, one image frame per mark, filled with the black photo as the edit
    // page fills it.
    void addDesign(const PaperCase& paper, const KRColor& background)
    {
        const QSizeF size(std::round(printUnits(paper.paper.width())), std::round(printUnits(paper.paper.height())));
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        layout->setSize(paper.function == KRTemplateFunction::discLabel ? QSizeF(1701, 1701) : size);
        layout->setOrientation(KROrientation::portrait);
        if (*paper.shortName)
            layout->setPaperSizeId(QString::fromLatin1(paper.shortName));
        auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
        pattern->setType(KRBackgroundType::color);
        pattern->setPatternColor(background);
        auto backgroundData = std::make_shared<KRTemplateBackgroundData>();
        backgroundData->setBackgroundPattern(pattern);
        layout->setBackgroundData(backgroundData);
        KRRecordList<KRTemplateImageFrame> frames;
        for (const QRectF& mark : paper.marks) {
            auto frame = std::make_shared<KRTemplateImageFrame>();
            frame->setTopleft(QPointF(printUnits(mark.x()), printUnits(mark.y())));
            // As every design has it: the place the design puts the frame.
            frame->setDefaultTopleft(frame->topleft());
            frame->setSize(QSizeF(printUnits(mark.width()), printUnits(mark.height())));
            frame->setFitting(KRPhotoFitting::fill);
            frame->setIndex(frames.size() + 1);
            frame->setZindex(frames.size() + 1);
            frames.append(frame);
        }
        layout->setImageFrames(frames);
        if (paper.placedOnTheDesign)
            placeOnTheDesign(*layout);
        auto info = std::make_shared<KRTemplateInfo>();
        info->setTemplateId(QStringLiteral("geometry-%1").arg(paper.name));
        info->setFunction(paper.function);
        info->setBorderType(paper.borderless ? KRBorderType::borderless : KRBorderType::bordered);
        info->setPaperSizeList(KRRecordList<KRTemplatePaperSizeObject>{layout});
        info->setEditedPaperSize(layout->clone());
        ASSERT_TRUE(manager->setPrinterSettingWithTemplate(*info)) << paper.name;
        const auto entry = KRPageData::initWithTemplateInfo(info);
        pages.pages << entry;
        entry->loadPageView();
        if (paper.placedOnTheDesign)
            return;
        for (const auto& slot : entry->pageView()->photoFrames())
            ASSERT_TRUE(slot->photoFrameObject()->setImageWithPath(photos.filePath("black.png"), false));
    }

    void placeOnTheDesign(KRTemplatePaperSizeObject& layout) const
    {
        KRRecordList<KRTemplatePhoto> placed;
        for (const auto& frame : *layout.imageFrames()) {
            auto photo = std::make_shared<KRTemplatePhoto>();
            photo->setImagePath(photos.filePath("black.png"));
            photo->setOriginalSize(QSizeF(400, 300));
            photo->setFrameIndex(frame->index());
            placed.append(photo);
        }
        layout.addPhotosWithArray(placed);
        layout.fitFramePhotosToFrameWithType(KRFitType::upright);
    }

    // The bounds of the dark pixels within 4 mm of where the mark should be, millimetres.
    static QRectF printedMark(const QImage& page, const QRectF& mark)
    {
        const double pixelsPerMm = kRenderDpi / 25.4;
        const QRect around = QRectF(mark.topLeft() * pixelsPerMm, mark.size() * pixelsPerMm)
                                 .adjusted(-4 * pixelsPerMm, -4 * pixelsPerMm, 4 * pixelsPerMm, 4 * pixelsPerMm)
                                 .toAlignedRect();
        const QRect dark = PrintedSheet::pixelBounds(page, around, [](QRgb pixel) { return qGray(pixel) < 80; });
        if (dark.isEmpty())
            return {};
        return QRectF(millimetres(dark.left()), millimetres(dark.top()), millimetres(dark.width()), millimetres(dark.height()));
    }

    // Whether the yellow background covers the paper (millimetres) to its four edges.
    static bool yellowToTheEdges(const QImage& page, const QSizeF& paper)
    {
        return PrintedSheet::coveredToTheEdges(page, paper * 72 / 25.4, kRenderDpi, [](QRgb pixel) {
            return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) < 80;
        });
    }

    // Whether every pixel outside the disc's printable ring (centred on the page), past the soft
    // edge of its circle (two pixels), is the paper's pure white.
    static bool whiteOffTheDisc(const QImage& page)
    {
        const double radius = KRConfigPrinterRecords::discSettings()->outerDiameter() / 2.0 * kRenderDpi / 25.4 + 2;
        const QPointF centre(page.width() / 2.0, page.height() / 2.0);
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QPointF offset = QPointF(x + 0.5, y + 0.5) - centre;
                if (std::hypot(offset.x(), offset.y()) > radius && page.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
            }
        }
        return true;
    }

    QTemporaryDir photos;
};

}  // namespace

// Each page is the paper itself, printed unscaled; every photo covers its frame exactly where the
// design puts it; a borderless design's background reaches every edge of the paper.
TEST_P(KRPrintGeometryCupsTest, marksPrintAtTheirDesignedPlaceAndSize)
{
    const PaperCase& paper = GetParam();
    const QString queue = fixture().photoQueue();
    startOn(queue, CAPSBRIDGE_LIBRARY);
    // A disc label's background runs past its printable ring and the sheet's edge: the print must
    // cut it without a trace.
    const bool disc = paper.function == KRTemplateFunction::discLabel;
    addDesign(paper, paper.borderless || disc ? kYellow : kWhite);
    const qsizetype before = fixture().receivedFiles(queue).size();
    ASSERT_TRUE(run(1));
    const QList<CupsFixture::Print> prints = fixture().waitForPrints(queue, before, 1);
    ASSERT_EQ(prints.size(), 1);
    const QString media = prints.first().job.value("media-col");
    if (paper.borderless) {
        EXPECT_TRUE(media.contains("media-top-margin=0")) << media.toStdString();
    }

    const QImage page = PrintedSheet::renderedPage(prints.first().document, 1, kRenderDpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(millimetres(page.width()), paper.paper.width(), 0.2);
    EXPECT_NEAR(millimetres(page.height()), paper.paper.height(), 0.2);
    const QString picture = QStringLiteral("%1/print-geometry-%2.png").arg(QDir::tempPath(), paper.name);
    page.save(picture);
    for (const QRectF& mark : paper.marks) {
        const QRectF printed = printedMark(page, mark);
        SCOPED_TRACE(QStringLiteral("%1: mark at %2, %3 mm (%4)").arg(paper.name).arg(mark.x()).arg(mark.y()).arg(picture).toStdString());
        EXPECT_NEAR(printed.left(), mark.left(), kToleranceMm);
        EXPECT_NEAR(printed.top(), mark.top(), kToleranceMm);
        EXPECT_NEAR(printed.right(), mark.right(), kToleranceMm);
        EXPECT_NEAR(printed.bottom(), mark.bottom(), kToleranceMm);
    }
    if (paper.borderless) {
        EXPECT_TRUE(yellowToTheEdges(page, paper.paper)) << picture.toStdString();
        // Not a row or column of bare paper at any edge, not even where the paper ends a fraction
        // of a pixel into it.
        const QImage fine = PrintedSheet::renderedPage(prints.first().document, 1, kFineDpi);
        ASSERT_FALSE(fine.isNull());
        EXPECT_EQ(PrintedSheet::whiteEdges(fine).toStdString(), "") << picture.toStdString();
    }
    if (disc) {
        EXPECT_TRUE(whiteOffTheDisc(page)) << picture.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, KRPrintGeometryCupsTest, ::testing::ValuesIn(kPapers),
                         [](const auto& info) { return std::string(info.param.name == QLatin1String("4x6") ? "FourBySix" : info.param.name); });
