// ID photos printed with a border on a queue whose margins differ per side ("Odd": left 3, top 11,
// right 8, bottom 5 mm, made from the photo printer's PPD, edited): the photos keep their size, on
// screen and on the page the printer receives, rendered at 300 dpi; where they cannot, the user is
// told before printing.
#include "PrintLaunchCups.h"

#include "KRLocalization.h"
#include "KRPage.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePhoto.h"
#include "PrintedSheet.h"

#include <QMarginsF>

namespace idphotos {

constexpr double kRenderDpi = 300;
constexpr double kPointInMillimetres = 25.4 / 72;
const QMarginsF kOdd{3, 11, 8, 5};
const QSizeF kPaper{101.6, 152.4};  // 4x6 in, millimetres

double units(double millimetres)
{
    return millimetres * 360 / 25.4;
}

// An ID photo design on 4x6 in, portrait, with these frames (millimetres), filled when built.
std::shared_ptr<KRTemplateInfo> idPhotoDesign(const QList<QRectF>& frames)
{
    auto layout = std::make_shared<KRTemplatePaperSizeObject>();
    layout->setSize(QSizeF(units(kPaper.width()), units(kPaper.height())));
    layout->setOrientation(KROrientation::portrait);
    layout->setPaperSizeId(QStringLiteral("KG"));
    KRRecordList<KRTemplateImageFrame> records;
    for (const QRectF& frame : frames) {
        auto record = std::make_shared<KRTemplateImageFrame>();
        record->setTopleft(QPointF(units(frame.x()), units(frame.y())));
        record->setDefaultTopleft(record->topleft());
        record->setSize(QSizeF(units(frame.width()), units(frame.height())));
        record->setFitting(KRPhotoFitting::fill);
        record->setIndex(records.size() + 1);
        record->setZindex(records.size() + 1);
        records.append(record);
    }
    layout->setImageFrames(records);
    auto info = std::make_shared<KRTemplateInfo>();
    info->setTemplateId(QStringLiteral("id-photos"));
    info->setFunction(KRTemplateFunction::idPhoto);
    info->setBorderType(KRBorderType::either);
    info->setPaperSizeList(KRRecordList<KRTemplatePaperSizeObject>{layout});
    info->setEditedPaperSize(layout->clone());
    return info;
}

// Four photos of 24 x 30 mm as the shipped design lays them: three in a row and one below, 4 % of
// the paper apart and from its top and left edges, so the top row starts 6.1 mm down the paper.
QList<QRectF> fourPhotos()
{
    const double across = kPaper.width() * 0.04;
    const double down = kPaper.height() * 0.04;
    QList<QRectF> frames;
    for (int i = 0; i < 4; ++i)
        frames << QRectF(across + (i % 3) * (24 + across), down + (i / 3) * (30 + down), 24, 30);
    return frames;
}

class KRIDPhotoFramesCupsTest : public PrintLaunchCups
{
protected:
    void SetUp() override
    {
        PrintLaunchCups::SetUp();
        ASSERT_TRUE(folder.isValid());
        QImage black(300, 400, QImage::Format_RGB32);
        black.fill(Qt::black);
        ASSERT_TRUE(black.save(folder.filePath("black.png")));
        const QString name = QStringLiteral("IDPhotoOdd%1").arg(++sQueues);
        const QString printer = fixture().photoQueue();
        ASSERT_TRUE(PrintedSheet::addQueueWithMargins(name, fixture().printerUri(printer), fixture().ppdPath(printer), kOdd,
                                                      folder.path()));
        startOn(name, CAPSBRIDGE_LIBRARY);
        pages.mode = KREditMode::idPhoto;
    }
    // The design as the edit page shows it, with borders, its slots filled.
    std::shared_ptr<KRPage> shown(const std::shared_ptr<KRTemplateInfo>& design)
    {
        EXPECT_TRUE(manager->setPrinterSettingWithTemplate(*design));
        manager->selectMargin(true);
        const auto entry = KRPageData::initWithTemplateInfo(design);
        pages.pages << entry;
        entry->loadPageView();
        const std::shared_ptr<KRPage> page = entry->pageView();
        for (const auto& slot : page->photoFrames())
            EXPECT_TRUE(slot->photoFrameObject()->setImageWithPath(folder.filePath("black.png"), false));
        return page;
    }

    // The box of what the printer received on the first page of its next print, in millimetres.
    QRectF printedPhotos()
    {
        const qsizetype before = fixture().receivedFiles(fixture().photoQueue()).size();
        if (!run(1))
            return {};
        const QList<CupsFixture::Print> prints = fixture().waitForPrints(fixture().photoQueue(), before, 1);
        if (prints.size() != 1)
            return {};
        const QImage printed = PrintedSheet::renderedPage(prints.first().document, 1, kRenderDpi);
        const QRectF inked = printed.isNull() ? QRectF() : PrintedSheet::inkedBounds(printed, kRenderDpi);
        return QRectF(inked.topLeft() * kPointInMillimetres, inked.size() * kPointInMillimetres);
    }

    static inline int sQueues = 0;
    QTemporaryDir folder;
};

// The top row, which starts in the 11 mm the printer leaves white at the top, moves down with the
// rest, each photo keeping its 24 x 30 mm: on screen every slot lies inside the band, and the
// photos the printer receives are as large as the design's frames and lie where the slots show them.
TEST_F(KRIDPhotoFramesCupsTest, photosWithBorderKeepTheirSizeInsideTheMargins)
{
    const std::shared_ptr<KRPage> page = shown(idPhotoDesign(fourPhotos()));
    ASSERT_TRUE(page->outlineShown());
    const QRectF inside = QRectF(QPointF(), page->applicationPaperSize()).marginsRemoved(page->outlineMargins());
    QRectF slotBox;
    for (const auto& slot : page->photoFrames()) {
        const QRectF frame = slot->printingFrame();
        EXPECT_TRUE(inside.adjusted(-0.5, -0.5, 0.5, 0.5).contains(frame)) << frame.y();
        EXPECT_NEAR(frame.width(), units(24), 0.5);
        EXPECT_NEAR(frame.height(), units(30), 0.5);
        slotBox = slotBox.united(frame);
    }
    EXPECT_TRUE(launch->displayMessageBeforePrinting());
    EXPECT_TRUE(alerts->shown.isEmpty()) << "nothing to tell: the photos print whole";

    const QRectF photos = printedPhotos();
    ASSERT_FALSE(photos.isEmpty());
    const QRectF expected(slotBox.topLeft() * 25.4 / 360, slotBox.size() * 25.4 / 360);
    // Two rows of 30 mm and the gap between them; three columns of 24 mm and their gaps.
    EXPECT_NEAR(photos.height(), 60 + kPaper.height() * 0.04, kPointInMillimetres);
    EXPECT_NEAR(photos.width(), 72 + 2 * kPaper.width() * 0.04, kPointInMillimetres);
    EXPECT_NEAR(photos.top(), expected.top(), kPointInMillimetres);
    EXPECT_NEAR(photos.left(), expected.left(), kPointInMillimetres);
    EXPECT_GE(photos.top(), kOdd.top() - kPointInMillimetres);
}

// Photos that cannot all lie inside the margins (a column of two 70 mm photos and their gap is
// taller than the 136.4 mm the margins leave) are told before printing, naming the way out; the
// user may stop the print. Printed borderless, nothing is cut and nothing is told.
TEST_F(KRIDPhotoFramesCupsTest, photosThatCannotLieInsideTheMarginsAreToldBeforePrinting)
{
    shown(idPhotoDesign({QRectF(4, 4, 50, 70), QRectF(4, 78, 50, 70)}));
    alerts->answers = {{kAlertFirstButtonReturn + 1, false}};
    EXPECT_FALSE(launch->displayMessageBeforePrinting()) << "stopped by the user";
    ASSERT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(alerts->shown[0].informativeText,
              KRStringWithFormat(KRLocalizedString("conf_idphoto_print_message_cut"), {KRLocalizedString("borderless")}));
    EXPECT_TRUE(alerts->shown[0].informativeText.contains(QStringLiteral("Borderless")));

    alerts->shown.clear();
    manager->selectMargin(false);
    EXPECT_TRUE(launch->displayMessageBeforePrinting());
    EXPECT_TRUE(alerts->shown.isEmpty());
}

}  // namespace idphotos

namespace idphotos {

// Borderless after With Border: every frame, its photo and the photo's record are back where the
// design has them, and the printer receives the photos there, the top row 6.1 mm down the paper.
TEST_F(KRIDPhotoFramesCupsTest, borderlessAfterBorderPutsThePhotosBackWhereTheDesignHasThem)
{
    const std::shared_ptr<KRTemplateInfo> design = idPhotoDesign(fourPhotos());
    const std::shared_ptr<KRPage> page = shown(design);
    QList<QRectF> designed;
    for (const auto& slot : page->photoFrames())
        designed << QRectF(slot->imageFrame()->defaultTopleft(), slot->imageFrame()->size());
    // Where the first photo, as saved, lies from its frame.
    const auto photoFromFrame = [&] {
        const auto& slot = page->photoFrames().first();
        return slot->photoFrameObject()->createTemplatePhoto()->center() - slot->imageFrame()->topleft();
    };
    const QPointF photoInFrame = photoFromFrame();
    ASSERT_NE(page->photoFrames().first()->imageFrame()->topleft(), designed.first().topLeft()) << "moved with border";
    const double borderedTop = printedPhotos().top();

    manager->selectMargin(false);
    page->setDrawsOutline(false);
    for (qsizetype index = 0; index < page->photoFrames().size(); ++index) {
        const auto& slot = page->photoFrames().at(index);
        EXPECT_EQ(slot->imageFrame()->rect(), designed.at(index)) << index;
        EXPECT_EQ(slot->printingFrame(), designed.at(index)) << index;
    }
    EXPECT_EQ(photoFromFrame(), photoInFrame) << "the photo went along";
    const QRectF photos = printedPhotos();
    ASSERT_FALSE(photos.isEmpty());
    EXPECT_NEAR(photos.top(), kPaper.height() * 0.04, kPointInMillimetres) << "with border the top was " << borderedTop;
    EXPECT_NEAR(photos.left(), kPaper.width() * 0.04, kPointInMillimetres);
}

}  // namespace idphotos
