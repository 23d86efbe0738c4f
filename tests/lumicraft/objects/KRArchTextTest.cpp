/*
 * Checks text laid along an arc: which characters are placed and at what angles, how the object's
 * square is sized and centred, which object a press reaches, and how high the band is. The tests
 * build a text object with the arch flag set, and all but the band height test put it on a page
 * and then call setArchView. Results come either from the computed placement, which can be
 * compared between views of different scale, or from painting a view into a transparent image and
 * counting the pixels that received ink.
 */
#include "KRTextObject.h"

#include "KRArchTextPlacement.h"
#include "KRObjectServices.h"
#include "KRObjectServicesStandIn.h"
#include "KRTextLayout.h"
#include "PinnedFont.h"
#include "ViewEvent.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// A page of 4000 × 4000 print units shown at scale, holding the given objects bottom to top.
std::shared_ptr<KREditView> pageWith(double scale, const std::vector<std::shared_ptr<KRObject>>& objects)
{
    auto page = std::make_shared<KREditView>();
    page->setPrintingFrame(QRectF(0, 0, 4000, 4000));
    // The preview frame is derived from the printing frame, so the print size has to be set first.
    // At scale 0.25 the page becomes 1000 × 1000.
    page->resizeWithPreviewScale(scale);
    for (const auto& object : objects)
        page->addSubview(object);
    return page;
}

std::shared_ptr<KRTextObject> archText(const QString& text, KRTextAlignment alignment, double scale)
{
    auto object = KRTextObject::initWithPrintingFrame(QRectF(100, 100, 1000, 400), scale);
    object->setFontName(pinnedFontFamily());
    object->setAlignment(alignment);
    object->setIsArch(true);
    object->setTextValue(text);
    return object;
}

// Reduces a placement to character indices and angles, which do not depend on the scale, so a
// preview, its print view and its thumbnail can be compared for equality without a tolerance.
QList<QPair<qsizetype, double>> placed(const KRTextObject& object)
{
    QList<QPair<qsizetype, double>> glyphs;
    // Kept in a local so that the glyphs outlive the loop; ranging over a member of a temporary
    // could leave a dangling reference.
    const KRArchTextPlacement placement = object.archPlacement();
    for (const KRArchTextPlacement::Glyph& glyph : placement.glyphs())
        glyphs.append({glyph.index, glyph.angle});
    return glyphs;
}

int inkedPixelsOf(KREditView& view, PaintContext::Target target)
{
    // toSize() rounds to the nearest whole pixel, so the extra row and column keep a fractional
    // last pixel inside the image.
    QImage image(view.frameSize().toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        view.paintInBounds(painter, PaintContext(target));
    }
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

ViewEvent pressAt(const QPointF& point)
{
    ViewEvent event;
    event.locationInWindow = point;
    event.clickCount = 1;
    event.button = Qt::LeftButton;
    return event;
}

}  // namespace

TEST(KRArchText, aPrintViewPlacesWhatThePreviewShows)
{
    // The last character is a surrogate pair, so the QString length is one more than the number of
    // characters.
    const QString text = QString::fromUtf8("アーチテキストの長い一行がここにあります𠮷");
    for (const KRTextAlignment alignment : {KRTextAlignment::left, KRTextAlignment::right, KRTextAlignment::center}) {
        SCOPED_TRACE(quint64(alignment));
        const auto object = archText(text, alignment, 0.25);
        const auto page = pageWith(0.25, {object});
        object->setArchView();
        // The print view of an object whose preview was never drawn.
        const auto print = std::dynamic_pointer_cast<KRTextObject>(object->printingView());
        ASSERT_TRUE(print);
        const auto preview = placed(*object);
        EXPECT_FALSE(preview.isEmpty());
        EXPECT_EQ(placed(*print), preview);
        EXPECT_LT(preview.size(), 22);  // the arc cuts the line
        EXPECT_GT(inkedPixelsOf(*print, PaintContext::Target::Print), 0);
        // Drawing the preview records the last placed character, and copies carry it.
        inkedPixelsOf(*object, PaintContext::Target::Screen);
        // The recorded value is the index carried by the last glyph, not the number of glyphs
        // placed.
        EXPECT_EQ(object->archDrawStringLastIndex(), quint64(preview.back().first));
        const auto copy = std::dynamic_pointer_cast<KRTextObject>(object->printingView());
        EXPECT_EQ(copy->archDrawStringLastIndex(), object->archDrawStringLastIndex());
        // The thumbnail draws the same characters at a tenth, inside its square.
        const auto thumbnail = std::dynamic_pointer_cast<KRTextObject>(object->thumbnailView());
        EXPECT_EQ(placed(*thumbnail), preview);
        EXPECT_NEAR(thumbnail->outerRadius() * 2.0, thumbnail->frameSize().width(), 1e-6);
        EXPECT_GT(inkedPixelsOf(*thumbnail, PaintContext::Target::Thumbnail), 0);
    }
}

TEST(KRArchText, switchingOnCentresAndOffKeepsAnAllowedSquare)
{
    const auto object = archText(QString::fromUtf8("アーチ"), KRTextAlignment::left, 0.5);
    const auto page = pageWith(0.5, {object});
    object->setArchView();
    const double side = 2.0 * object->outerRadius();
    EXPECT_NEAR(object->frameSize().width(), side, 1e-9);
    // The page is 4000 × 0.5 = 2000 wide in the preview, so its middle lies at 1000, wherever the
    // object's own frame was before.
    EXPECT_NEAR(object->centerPoint().x(), 1000.0, 1e-9);
    EXPECT_NEAR(object->centerPoint().y(), 1000.0, 1e-9);
    EXPECT_NEAR(object->printingFrame().width(), side * 2.0, 1e-9);
    EXPECT_FALSE(object->canMove());
    EXPECT_FALSE(object->canMultiSelect());
    const QRectF square = object->frame();
    // The flag is cleared before the arch view is released. The square then stays as the frame;
    // the 1000 × 400 print units the object started with do not come back.
    object->setIsArch(false);
    object->releaseArchView();
    EXPECT_EQ(object->frame(), square);
}

TEST(KRArchText, pressesOnTheBandSelectItAndOthersReachTheObjectBeneath)
{
    auto services = std::make_shared<KRObjectServicesStandIn>();
    KRObjectServices::install(services);
    // In the preview this object covers 900 to 1100 both ways, so it lies under the centre of the
    // circle.
    const auto beneath = KRTextObject::initWithPrintingFrame(QRectF(1800, 1800, 400, 400), 0.5);
    const auto arch = archText(QString::fromUtf8("アーチ"), KRTextAlignment::left, 0.5);
    const auto page = pageWith(0.5, {beneath, arch});
    arch->setArchView();
    // The middle of the band at the top of the arc, then the centre of the circle.
    const QPointF centre(1000.0, 1000.0);
    // The band starts at radius() and is archHeight() deep, so half that depth beyond the radius
    // is its middle; y grows downwards, hence the subtraction. Both presses are sent to the arch
    // object, which has to hand the second one on itself.
    arch->mouseDown(pressAt(centre - QPointF(0.0, arch->radius() + arch->archHeight() / 2.0)));
    arch->mouseDown(pressAt(centre));
    EXPECT_EQ(services->calls(),
              QStringList({QString("select %1").arg(arch->objectId()), QString("select %1").arg(beneath->objectId())}));
    // The services are installed statically and would otherwise stay in place for the tests that
    // follow.
    KRObjectServices::install(nullptr);
}

TEST(KRArchText, placeholderBandAndEmptyFirstLine)
{
    const auto empty = archText(QString(), KRTextAlignment::left, 0.5);
    const auto page = pageWith(0.5, {empty});
    empty->setArchView();
    // Text that is wholly empty still shows something on screen, but its print view must leave the
    // paper blank.
    EXPECT_GT(inkedPixelsOf(*empty, PaintContext::Target::Screen), 0);
    const auto print = empty->printingView();
    EXPECT_EQ(inkedPixelsOf(*print, PaintContext::Target::Print), 0);
    // A first line that is empty draws neither characters nor band.
    empty->setTextValue(QString::fromUtf8("\n二行目"));
    EXPECT_EQ(inkedPixelsOf(*empty, PaintContext::Target::Screen), 0);
}

// A text frame wraps its lines off the arc; on the arc its band is one line high, as a word art's is.
TEST(KRArchText, aTextFrameMeasuresItsBandAsOneLine)
{
    const auto frame = archText(QStringLiteral("a long line of arch text"), KRTextAlignment::left, 1.0);
    KRTextAttributes oneLine = frame->textAttributes(1.0);
    oneLine.wraps = false;
    const double single = KRTextLayout(frame->attributedString(), oneLine).size().height();
    // Two heights of zero would also agree, so the reference height is checked first.
    EXPECT_GT(single, 0.0);
    EXPECT_NEAR(frame->archHeight(), single, 1e-6);
}
