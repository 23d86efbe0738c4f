// The text, shape and photo inspectors over a real page, object operation and undo history: one
// gesture on a control changes the page's drawing and leaves one undo record, and undoing it brings
// the drawing back.

#include "../pages/UndoTestSupport.h"

#include "KRAdditionalImageObject.h"
#include "KRAdjustSlider.h"
#include "KRBaseCollectionViewController.h"
#include "KRCollectionViewItemSet.h"
#include "KREffectInfo.h"
#include "KRInspectorOperationsStandIn.h"
#include "KRNumberField.h"
#include "KRNumberStepper.h"
#include "KRObjectEditViewController.h"
#include "KRPhotoEditViewController.h"
#include "KRShapeEditViewController.h"
#include "KRShapeObject.h"
#include "KRSlider.h"
#include "KRTextEditViewController.h"
#include "KRTextObject.h"
#include "ViewRenderer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>

#include <functional>

namespace {

class InspectorUndoTest : public UndoFixture
{
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        KRInspectorOperations::install(inspectorOperations);
        correction->generationSucceeds = true;
        host.resize(220, 900);
        host.show();
    }
    void TearDown() override
    {
        // The inspector is dropped while its operations are still installed, because host is a
        // member and is destroyed only after TearDown.
        host.setEditViewType(KRInspectorType::none);
        // Objects released with deleteLater() wait for a DeferredDelete event, and no event loop
        // runs here, so the deletions are delivered by hand before the operations go away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        KRInspectorOperations::install(nullptr);
        UndoFixture::TearDown();
    }

    // Renders off screen over white, so that two states of a page can be compared as images.
    static QImage drawing(KRPage& page) { return ViewRenderer::renderImage(page, PaintContext(), Qt::white); }

    // Selects object on the page, opens the inspector of the type and shows the tab.
    KRObjectEditViewBaseController* inspect(const std::shared_ptr<KRObject>& object, KRInspectorType type, int tab)
    {
        EXPECT_TRUE(operation().select(object, false));
        inspectorOperations->selected = operation().selectedObjects();
        host.setEditViewType(type);
        // Opening posts work to the event queue. It has to run before the tab is chosen, or a late
        // tab selection could replace the choice.
        QCoreApplication::processEvents();
        // The tab is found by the number in its objectInfo, not by its position. Without a match
        // the inspector stays on the tab it opened with.
        for (qsizetype index = 0; index < host.tabCollection()->content().size(); ++index) {
            if (host.tabCollection()->content().at(index)->objectInfo.toInt() == tab)
                host.tabCollection()->selectItemAtIndex(int(index));
        }
        return host.inspector();
    }

    static void wheelStep(KRSlider* slider)
    {
        const QPointF centre(slider->width() / 2.0, slider->height() / 2.0);
        // An angle of 120 is one notch of an ordinary wheel, since Qt counts in eighths of a
        // degree (15 x 8). The pixel delta stays null.
        QWheelEvent wheel(centre, slider->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(slider, &wheel);
    }
    static void keyClick(QWidget* widget, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }
    // Replaces the whole text and ends the entry with Return, so typing "40" counts as one gesture
    // and not as one per digit.
    static void type(KRNumberStepper* stepper, const QString& text)
    {
        stepper->valueText()->setText(text);
        keyClick(stepper->valueText(), Qt::Key_Return);
    }

    std::shared_ptr<KRInspectorOperationsStandIn> inspectorOperations = std::make_shared<KRInspectorOperationsStandIn>();
    KRObjectEditViewController host;
};

}  // namespace

TEST_F(InspectorUndoTest, oneGestureIsOneRecordAndUndoingItRestoresTheDrawing)
{
    struct Case
    {
        const char* name;
        // A factory, because the object is built inside the loop, after its page has been opened.
        std::function<std::shared_ptr<KRObject>()> make;
        KRInspectorType inspectorType;
        int tab;
        // Gets the base class and casts it statically to the inspector it expects, so gesture and
        // inspectorType must be changed together.
        std::function<void(KRObjectEditViewBaseController*)> gesture;
        KRUndoRecordType undoType;
    };
    // Stripes, so that a blur shows.
    const QString photoFile = writeImage(QStringLiteral("lake.jpg"), QSize(300, 200), Qt::darkGreen);
    QImage stripes(300, 200, QImage::Format_RGB32);
    // Columns 0 to 9 give x / 10 % 2 = 0 and are dark green, columns 10 to 19 give 1 and are
    // white, and so on.
    for (int x = 0; x < stripes.width(); ++x) {
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, (x / 10) % 2 ? qRgb(255, 255, 255) : qRgb(0, 60, 0));
    }
    // Overwrites the plain picture under the same name. With no format given, Qt takes JPEG from
    // the suffix.
    ASSERT_TRUE(stripes.save(photoFile));
    const QList<Case> cases = {
        {"text size typed",
         [] {
             auto text = KRTextObject::initWithPrintingFrame(QRectF(200, 200, 1200, 600), 1.0);
             text->setTextValue(QStringLiteral("Summer"));
             return std::static_pointer_cast<KRObject>(text);
         },
         KRInspectorType::textEdit, KRTextEditViewController::textSettingTab,
         [](KRObjectEditViewBaseController* inspector) {
             type(static_cast<KRTextEditViewController*>(inspector)->fontSizeStepper(), QStringLiteral("40"));
         },
         KRUndoRecordType::textProperty},
        {"shape transparency wheel",
         [] {
             auto shape = KRShapeObject::initWithPrintingFrame(QRectF(300, 300, 800, 600), KRShapeType::circle, 1.0);
             shape->updateViewFrame();
             return std::static_pointer_cast<KRObject>(shape);
         },
         KRInspectorType::shapeEdit, KRShapeEditViewController::shapeFormatTab,
         [](KRObjectEditViewBaseController* inspector) {
             wheelStep(static_cast<KRShapeEditViewController*>(inspector)->transparencySlider()->slider());
         },
         KRUndoRecordType::shapeProperty},
        {"photo blur key",
         [&photoFile] {
             auto photo = KRAdditionalImageObject::initWithImageUrl(photoFile, 1.0);
             photo->setPrintingBasisSize(QSizeF(900, 600));
             // 900 x 600 has the 3:2 shape of the 300 x 200 picture.
             photo->setPrintingFrame(QRectF(100, 100, 900, 600));
             photo->updateFrameBasedPrintFrame();
             photo->viewDidUpdate();
             return std::static_pointer_cast<KRObject>(photo);
         },
         KRInspectorType::photoEdit, KRPhotoEditViewController::effectTab,
         [](KRObjectEditViewBaseController* inspector) {
             KRSlider* blur = static_cast<KRPhotoEditViewController*>(inspector)->blurSlider()->slider();
             keyClick(blur, Qt::Key_PageUp);
         },
         KRUndoRecordType::photoCorrection},
    };
    for (const Case& c : cases) {
        // Drops what the previous case left, which is an undone record that could still be redone.
        undo().clearRecords();
        operation().deselectAllObjects();
        const auto page = openPage();
        const auto object = c.make();
        ASSERT_TRUE(object) << c.name;
        ASSERT_TRUE(page->addObject(object)) << c.name;
        // Taken before the object is selected and the inspector opened, so nothing those steps do
        // to the drawing may remain after the undo.
        const QImage before = drawing(*page);

        KRObjectEditViewBaseController* inspector = inspect(object, c.inspectorType, c.tab);
        ASSERT_NE(inspector, nullptr) << c.name;
        c.gesture(inspector);
        // Without a visible change here, the comparison after the undo would pass for a gesture
        // that did nothing.
        EXPECT_NE(drawing(*page), before) << c.name;
        // The count starts at clearRecords(), so adding the object, selecting it and opening the
        // inspector must leave no record either.
        ASSERT_EQ(undo().undoRecords().size(), 1) << c.name;
        EXPECT_EQ(undo().undoRecords().first()->type(), c.undoType) << c.name;

        operation().undoEdit();
        EXPECT_EQ(drawing(*page), before) << c.name;
        EXPECT_TRUE(undo().canRedo()) << c.name;
    }
}
