// A clip of the quick-print tool edited in the main window: the clip design opens with the picture
// fitted into its frame; the user drags the picture to the right, past the frame's edge, looks at
// its size in the inspector and prints it to the private CUPS server's photo printer.

#include "RoadTest.h"

#include "KREditAreaViewController.h"
#include "KRNumberField.h"
#include "KRNumberStepper.h"
#include "KRObjectOperation.h"
#include "KRPage.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRStandardEditView.h"
#include "KRUnits.h"
#include "ViewHostWidget.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

bool isMagenta(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) > 200;
}

// The smallest rectangle holding every magenta pixel of the image; empty when there is none.
QRect magentaArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isMagenta(image.pixel(x, y)))
                area |= QRect(x, y, 1, 1);
    return area;
}

// The sides of a size, the shorter first: a page may reach the printer turned.
QSizeF sidesOf(const QSizeF& size)
{
    return QSizeF(std::min(size.width(), size.height()), std::max(size.width(), size.height()));
}

class ClipEditRoad : public RoadTest
{
protected:
    // The picture of an area clip, as the tool leaves it in its folder: magenta, 4 : 3.
    QString clipPicture()
    {
        const QString path = road->photoFolder() + "/ClipImage1.png";
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        return picture.save(path) ? path : QString();
    }
    // A press on the canvas at a point of the page, drags in steps to the end and the release.
    static void drag(QWidget* canvas, const QPointF& start, const QPointF& end)
    {
        const auto send = [&](QEvent::Type type, const QPointF& at) {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(canvas, &event);
        };
        constexpr int steps = 5;
        send(QEvent::MouseButtonPress, start);
        for (int step = 1; step <= steps; ++step)
            send(QEvent::MouseMove, start + (end - start) * (double(step) / steps));
        send(QEvent::MouseButtonRelease, end);
        QCoreApplication::processEvents();
    }
    static void click(QWidget* canvas, const QPointF& at) { drag(canvas, at, at); }
};

}  // namespace

TEST_F(ClipEditRoad, aClipPictureDraggedPastItsFrameIsShownAndPrintedWholeWithItsSizeInTheInspector)
{
    const QString clip = clipPicture();
    ASSERT_FALSE(clip.isEmpty());
    road->delegate().receiveClipImage(clip, QStringLiteral("Block"));
    KREditPageViewController* edit = road->shownEditPage();
    ASSERT_NE(edit, nullptr);
    const std::shared_ptr<KRPage> page = KRObjectOperation::sharedOperation().currentPage();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->photoFrames().size(), 1);
    const std::shared_ptr<KRPhotoFrame> slot = page->photoFrames().first();
    const std::shared_ptr<KRPhotoFrameObject> photo = slot->photoFrameObject();
    ASSERT_TRUE(waitFor([&] { return photo->hasImage(); }));

    // Chosen by a click (the inspector column opens beside the canvas), then dragged to the right
    // halfway to the page's edge: its right part now lies past the frame.
    QWidget* canvas = edit->editAreaViewController()->canvasHost();
    click(canvas, photo->convertPointToView(photo->bounds().center(), nullptr));
    ASSERT_TRUE(photo->isSelected());
    const QPointF centre = photo->convertPointToView(photo->bounds().center(), nullptr);
    const QRectF shownPage = page->convertRectToView(page->bounds(), nullptr);
    const QRectF shownSlot = slot->convertRectToView(slot->bounds(), nullptr);
    const double shift = (shownPage.right() - shownSlot.right()) / 2.0;
    const QRectF before = photo->printingFrame();
    drag(canvas, centre, centre + QPointF(shift, 0));
    ASSERT_TRUE(photo->isSelected());
    ASSERT_GT(photo->printingFrame().x(), before.x());
    ASSERT_GT(photo->printingFrame().right(), slot->printingFrame().width()) << "the picture reaches past its frame";
    EXPECT_EQ(photo->printingFrame().size(), before.size());

    // On the canvas the whole picture shows, past the frame's edge too.
    const QImage screen = canvas->grab().toImage();
    const QRectF shownPhoto = photo->convertRectToView(photo->bounds(), nullptr);
    const QRect shown = magentaArea(screen);
    screen.save(QDir::temp().filePath("clip-edit-road.png"));
    // The selection's outline lies over the picture's edges.
    constexpr double edge = 3.0;
    EXPECT_NEAR(shown.right(), shownPhoto.right(), edge) << "see " << QDir::temp().filePath("clip-edit-road.png").toStdString();
    EXPECT_GT(shown.right(), shownSlot.right() + edge);
    EXPECT_NEAR(shown.width(), shownPhoto.width(), edge);
    EXPECT_NEAR(shown.height(), shownPhoto.height(), edge);

    // A click on the part past the frame chooses the picture again.
    const QPointF besideTheFrame((shownPage.left() + shownSlot.left()) / 2.0, shownSlot.center().y());
    click(canvas, besideTheFrame);
    ASSERT_FALSE(photo->isSelected());
    const QPointF pastTheFrame((shownSlot.right() + shownPhoto.right()) / 2.0, shownSlot.center().y());
    click(canvas, pastTheFrame);
    ASSERT_TRUE(photo->isSelected());

    // The inspector gives the picture's size in millimetres.
    KRStandardEditView* inspector = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (KRStandardEditView* panel : road->window().findChildren<KRStandardEditView*>()) {
            if (panel->isVisible())
                inspector = panel;
        }
        return inspector != nullptr;
    }));
    EXPECT_TRUE(inspector->widthNumber()->isEnabled());
    EXPECT_NEAR(inspector->widthNumber()->value(), KRUnits::millimetresFromPrintUnits(before.width()), 0.1);
    EXPECT_NEAR(inspector->heightNumber()->value(), KRUnits::millimetresFromPrintUnits(before.height()), 0.1);

    // The printer gets the whole picture: its drawn area has the picture's size.
    constexpr int dpi = 72;
    const MainWindowRoad::Received received = road->printed();
    ASSERT_EQ(received.pages.size(), 1);
    const QImage printed = MainWindowRoad::renderedPage(received.file, 1, dpi);
    ASSERT_FALSE(printed.isNull());
    const QRect drawn = magentaArea(printed);
    const QSizeF expected = before.size() / KRUnits::printUnitsPerInch * dpi;
    EXPECT_NEAR(sidesOf(drawn.size()).width(), sidesOf(expected).width(), 2.0);
    EXPECT_NEAR(sidesOf(drawn.size()).height(), sidesOf(expected).height(), 2.0);
    EXPECT_TRUE(road->alerts->shown.isEmpty());
}
