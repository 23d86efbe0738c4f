#include "KRTrimWindowController.h"

#include "EditScreenTestSupport.h"
#include "KRAdditionalImageObject.h"
#include "KRImageView.h"
#include "KRSquareButton.h"
#include "KRTrimAreaBackView.h"
#include "TrimTestSupport.h"

#include <QDialog>

#include <optional>

namespace {

// The preview area of the sheet, view points.
const QSizeF kPreview(480, 360);

class KRTrimWindowControllerTest : public EditScreenTest
{
protected:
    // A new free image of a fresh file of that pixel size, at preview scale 0.1, on a page.
    std::shared_ptr<KRAdditionalImageObject> newImage(const QSize& pixels)
    {
        const QString path = mFiles.filePath(QStringLiteral("photo%1.png").arg(++mCount));
        QImage picture(pixels, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        EXPECT_TRUE(picture.save(path, "PNG"));
        auto image = KRAdditionalImageObject::initWithImageUrl(path, 0.1);
        EXPECT_TRUE(image);
        page->addSubview(image);
        return image;
    }

    // Opens a sheet over image, lets steps work on it, and answers the completion (none when it
    // never came).
    std::optional<bool> trim(const std::shared_ptr<KRAdditionalImageObject>& image,
                             const std::function<void(KRTrimWindowController&)>& steps)
    {
        KRTrimWindowController controller;
        std::optional<bool> result;
        controller.trimWithImageObject(image, [&result](bool trimmed) { result = trimmed; });
        steps(controller);
        waitFor([&result] { return result.has_value(); }, 2000);
        return result;
    }

    static void drag(KRTrimWindowController& controller, std::optional<KRTrimKnob> knob, const QPointF& to,
                     const QPointF& delta = QPointF())
    {
        dragTrimArea(*controller.trimArea(), knob, to, delta);
    }
    static KRSquareButton* button(KRTrimWindowController& controller, quint64 tag)
    {
        for (KRSquareButton* b : controller.patternButtons())
            if (b->property("tag").toULongLong() == tag)
                return b;
        return nullptr;
    }
    static void expectRect(const QRectF& actual, const QRectF& expected, double tolerance = 0.01)
    {
        EXPECT_NEAR(actual.x(), expected.x(), tolerance);
        EXPECT_NEAR(actual.y(), expected.y(), tolerance);
        EXPECT_NEAR(actual.width(), expected.width(), tolerance);
        EXPECT_NEAR(actual.height(), expected.height(), tolerance);
    }

    std::shared_ptr<KREditView> page = std::make_shared<KREditView>(QRectF(0, 0, 2000, 2000));

private:
    QTemporaryDir mFiles;
    int mCount = 0;
};

}  // namespace

TEST_F(KRTrimWindowControllerTest, newImageConfirmedAtOnceIsCroppedWholeWithTheChosenMaskAtItsPreviewSize)
{
    // 300 x 400 pixels fit the 480 x 360 preview at 0.9: 270 x 360, centred.
    auto image = newImage(QSize(300, 400));
    const std::optional<bool> result = trim(image, [](KRTrimWindowController& sheet) {
        EXPECT_TRUE(sheet.isNewCreation());
        EXPECT_TRUE(sheet.isEdited());
        expectRect(sheet.trimmingImageView()->frame(), QRectF(105, 0, 270, 360));
        expectRect(sheet.trimArea()->trimmingRect(), QRectF(105, 0, 270, 360));
        button(sheet, 5)->click();
        sheet.okDidClick();
    });
    ASSERT_EQ(result, true);
    expectRect(image->trimmedRect(), QRectF(0, 0, 300, 400));
    EXPECT_EQ(image->trimmingType(), 5u);
    expectRect(QRectF(QPointF(), image->frameSize()), QRectF(0, 0, 270, 360));
    // At preview scale 0.1 the printing size is ten times the view size.
    EXPECT_NEAR(image->printingFrame().width(), 2700, 0.01);
    EXPECT_NEAR(image->printingBasisSize().height(), 3600, 0.01);
}

TEST_F(KRTrimWindowControllerTest, reopenedImageShowsItsCropInPlaceAndOkWithoutDragChangesOnlyTheShape)
{
    auto image = newImage(QSize(400, 300));            // fills the preview at 1.2
    image->setTrimmedRect(QRectF(100, 50, 200, 150));  // y from the bottom: view rows 120 to 300
    image->setFrameSize(QSizeF(200, 150));
    const QRectF frameBefore = image->frame();
    const std::optional<bool> result = trim(image, [](KRTrimWindowController& sheet) {
        EXPECT_FALSE(sheet.isNewCreation());
        EXPECT_FALSE(sheet.isEdited());
        expectRect(sheet.trimArea()->trimmingRect(), QRectF(120, 120, 240, 180));
        EXPECT_EQ(sheet.trimBackView()->selectRect(), sheet.trimArea()->trimmingRect());
        // Choosing a shape is not an edit of the crop.
        sheet.updatetrimmingPattern(3);
        EXPECT_FALSE(sheet.isEdited());
        sheet.okDidClick();
    });
    ASSERT_EQ(result, true);
    EXPECT_EQ(image->trimmedRect(), QRectF(100, 50, 200, 150));
    EXPECT_EQ(image->frame(), frameBefore);
    EXPECT_EQ(image->trimmingType(), 3u);
}

TEST_F(KRTrimWindowControllerTest, retrimmingKeepsWidthAndCentreWhileTheHeightFollowsTheCrop)
{
    auto image = newImage(QSize(400, 300));
    image->setTrimmedRect(QRectF(0, 0, 400, 300));
    image->setFrame(QRectF(300, 200, 200, 150));
    const QPointF centre = image->centerPoint();
    const std::optional<bool> result = trim(image, [](KRTrimWindowController& sheet) {
        // The bottom edge pulled up to half the image's height: a crop of 480 x 180.
        drag(sheet, KRTrimKnob::bottomRight, QPointF(486, 186));
        EXPECT_TRUE(sheet.isEdited());
        sheet.okDidClick();
    });
    ASSERT_EQ(result, true);
    EXPECT_NEAR(image->frameSize().width(), 200, 0.01);
    EXPECT_NEAR(image->frameSize().height(), 75, 0.01);
    EXPECT_NEAR(image->centerPoint().x(), centre.x(), 0.01);
    EXPECT_NEAR(image->centerPoint().y(), centre.y(), 0.01);
    // The upper half of the picture: from the bottom, rows 150 to 300.
    expectRect(image->trimmedRect(), QRectF(0, 150, 400, 150));
}

TEST_F(KRTrimWindowControllerTest, largeImageTrimmedTwiceKeepsItsCrop)
{
    // 4000 pixels wide: previews are reduced by 1920 / 4000 = 0.48.
    auto image = newImage(QSize(4000, 3000));
    ASSERT_DOUBLE_EQ(image->previewReductionRatio(), 0.48);
    ASSERT_EQ(trim(image,
                   [](KRTrimWindowController& sheet) {
                       drag(sheet, KRTrimKnob::topLeft, QPointF(114, 84));
                       drag(sheet, KRTrimKnob::bottomRight, QPointF(366, 276));
                       sheet.okDidClick();
                   }),
              true);
    // In the 480 x 360 preview the crop is (120, 90, 240, 180): a full-size crop of 2000 x 1500
    // starting 1000 from the left and 750 from the bottom.
    const QRectF first = image->trimmedRect();
    expectRect(first, QRectF(1000, 750, 2000, 1500));

    ASSERT_EQ(trim(image,
                   [](KRTrimWindowController& sheet) {
                       expectRect(sheet.trimArea()->trimmingRect(), QRectF(120, 90, 240, 180));
                       // A move by nothing still counts as an edit and writes the crop again.
                       drag(sheet, std::nullopt, QPointF(), QPointF(0, 0));
                       sheet.okDidClick();
                   }),
              true);
    expectRect(image->trimmedRect(), first);
}

TEST_F(KRTrimWindowControllerTest, okOnAnEmptyCropAndCancelLeaveTheImageUnchanged)
{
    const std::function<void(KRTrimWindowController&)> closings[] = {
        [](KRTrimWindowController& sheet) {
            // The top-left knob pulled nearly onto the bottom-right corner: a crop of 4 x 4.
            drag(sheet, KRTrimKnob::topLeft, QPointF(470, 350));
            EXPECT_TRUE(sheet.trimArea()->isEmpty());
            sheet.updatetrimmingPattern(4);
            sheet.okDidClick();
        },
        [](KRTrimWindowController& sheet) {
            drag(sheet, KRTrimKnob::topLeft, QPointF(200, 100));
            sheet.updatetrimmingPattern(4);
            sheet.cancelDidClick();
        },
    };
    for (const auto& closing : closings) {
        auto image = newImage(QSize(400, 300));
        const QRectF frameBefore = image->frame();
        EXPECT_EQ(trim(image, closing), false);
        EXPECT_TRUE(image->trimmedRect().isNull());
        EXPECT_EQ(image->trimmingType(), 1u);
        EXPECT_EQ(image->frame(), frameBefore);
    }
}

TEST_F(KRTrimWindowControllerTest, patternButtonsShowExactlyTheChosenShape)
{
    auto image = newImage(QSize(400, 300));
    image->setTrimmingType(7);
    trim(image, [](KRTrimWindowController& sheet) {
        ASSERT_EQ(sheet.patternButtons().size(), 10);
        const auto checkedTags = [&sheet] {
            QList<quint64> tags;
            for (KRSquareButton* b : sheet.patternButtons())
                if (b->isChecked())
                    tags << b->property("tag").toULongLong();
            return tags;
        };
        EXPECT_EQ(checkedTags(), QList<quint64>{7});
        EXPECT_FALSE(sheet.trimArea()->maskImage().isNull());
        // The plain rectangle has no mask; clicking the chosen button again keeps it on.
        for (quint64 tag : {1u, 1u, 10u, 2u}) {
            button(sheet, tag)->click();
            EXPECT_EQ(checkedTags(), QList<quint64>{tag});
            EXPECT_EQ(sheet.trimArea()->maskImage().isNull(), tag == 1) << tag;
        }
        sheet.cancelDidClick();
    });
}
