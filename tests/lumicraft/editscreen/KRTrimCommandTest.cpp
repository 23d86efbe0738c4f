/*
 * Drives the trim command from a selected free image through to the image and its undo history.
 * SetUp puts a fully cropped image on a page and selects it. Each test then starts the command,
 * finds the sheet that opened, drags its crop frame with mouse events made by hand and clicks a
 * button. One test confirms and then undoes the single step, the other cancels and expects no
 * trace.
 */
#include "KRSheetEditSessionPresenter.h"

#include "../pages/UndoTestSupport.h"
#include "KRAdditionalImageObject.h"
#include "KRButton.h"
#include "KREditSessionInspectorOperations.h"
#include "TrimTestSupport.h"
#include "ViewHostWidget.h"
#include "WaitFor.h"

#include <QApplication>
#include <QDialog>

namespace {

// The trim command on the page's selected free image (the photo inspector's button), through the
// program's own presenter and the trimming sheet it opens.
class KRTrimCommandTest : public UndoFixture
{
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        KREditSessionPresenter::install(std::make_shared<KRSheetEditSessionPresenter>());
        KRInspectorOperations::install(std::make_shared<KREditSessionInspectorOperations>());
        page = openPage();
        // 400 x 300 pixels cropped whole, shown at (100, 100) in print units.
        image = KRAdditionalImageObject::initWithImageUrl(writeImage(QStringLiteral("photo.png"), {400, 300}), 1.0);
        ASSERT_TRUE(image);
        // With a crop already set, the sheet takes this as a retrim; an image whose trimmed rect
        // is null opens as a new creation and counts as edited at once.
        image->setTrimmedRect(QRectF(0, 0, 400, 300));
        image->setPrintingBasisSize(QSizeF(400, 300));
        image->setPrintingFrame(QRectF(100, 100, 400, 300));
        image->updateFrameBasedPrintFrame();
        image->viewDidUpdate();
        ASSERT_TRUE(page->addObject(image));
        ASSERT_TRUE(operation().select(image, false));
    }
    void TearDown() override
    {
        KRInspectorOperations::install(nullptr);
        KREditSessionPresenter::install(nullptr);
        UndoFixture::TearDown();
    }

    // The open trimming sheet, once it is shown.
    static QDialog* openSheet()
    {
        QDialog* sheet = nullptr;
        // The wait's own result can be dropped: if no sheet shows within two seconds, the pointer
        // is still null and the caller's assertion reports it.
        waitFor(
            [&sheet] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    auto* dialog = qobject_cast<QDialog*>(widget);
                    if (dialog && dialog->isVisible() && dialog->objectName() == QStringLiteral("KRTrimWindowController"))
                        sheet = dialog;
                }
                return sheet != nullptr;
            },
            2000);
        return sheet;
    }
    // Pulls the crop frame's bottom-right knob to the point of the preview.
    static void pullBottomRightKnob(QDialog& sheet, const QPointF& to)
    {
        auto* preview = sheet.findChild<ViewHostWidget*>(QStringLiteral("trimmingSpace"));
        ASSERT_NE(preview, nullptr);
        KRTrimArea* area = findArea(preview->rootView().get());
        ASSERT_NE(area, nullptr);
        dragTrimArea(*area, KRTrimKnob::bottomRight, to);
    }
    // Searches depth first, the node itself before its subviews. A null node counts as having no
    // subviews, so a preview without a root view ends in null here.
    static KRTrimArea* findArea(ViewNode* node)
    {
        if (auto* area = dynamic_cast<KRTrimArea*>(node))
            return area;
        for (const auto& child : node ? node->subviews() : std::vector<std::shared_ptr<ViewNode>>())
            if (KRTrimArea* area = findArea(child.get()))
                return area;
        return nullptr;
    }
    static void click(QDialog& sheet, const char* button)
    {
        auto* target = sheet.findChild<KRButton*>(QString::fromLatin1(button));
        ASSERT_NE(target, nullptr);
        target->click();
    }

    std::shared_ptr<KRPage> page;
    std::shared_ptr<KRAdditionalImageObject> image;
};

}  // namespace

TEST_F(KRTrimCommandTest, okIsOneUndoStepThatUndoPutsBack)
{
    KRInspectorOperations::shared().trimSelectedObject();
    QDialog* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // The picture fills the 480 x 360 preview: the bottom edge pulled up to half its height.
    pullBottomRightKnob(*sheet, QPointF(486, 186));
    click(*sheet, "okButton");
    ASSERT_TRUE(waitFor([this] { return operation().selectedFirstObject() == image; }, 2000));

    // The preview shows the picture at 1.2 and the knob's centre lies 6 points outside the crop's
    // corner: 186 - 6 = 180 view points, or 150 pixels. Trimmed rects count y from the bottom, so
    // the upper half starts at 150.
    EXPECT_EQ(image->trimmedRect(), QRectF(0, 150, 400, 150));
    // The printed width stays 400, so the height follows the crop's proportions: 400 x 150 / 400 =
    // 150.
    EXPECT_NEAR(image->printingFrame().height(), 150, 0.01);
    ASSERT_EQ(undo().undoRecords().size(), 1);
    EXPECT_EQ(undo().undoRecords().first()->type(), KRUndoRecordType::trimming);

    operation().undoEdit();
    EXPECT_EQ(image->trimmedRect(), QRectF(0, 0, 400, 300));
    EXPECT_EQ(image->printingFrame(), QRectF(100, 100, 400, 300));
}

TEST_F(KRTrimCommandTest, cancelLeavesNothingToUndoAndNothingReserved)
{
    operation().trimSelectedObject();
    QDialog* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    pullBottomRightKnob(*sheet, QPointF(200, 100));
    click(*sheet, "cancelButton");
    waitFor([sheet] { return !sheet->isVisible(); }, 2000);
    QCoreApplication::processEvents();

    EXPECT_EQ(image->trimmedRect(), QRectF(0, 0, 400, 300));
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(undo().reservedUndoRecord(), nullptr);
}
