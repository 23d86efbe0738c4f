/*
 * Checks how a view keeps its rotation, paints its background and takes over values declared for
 * it before awakeFromNib. The colour tests render a small scene through ViewRenderer and read one
 * pixel, so they judge what is drawn and not only what is stored.
 */
#include "KRBaseView.h"

#include "ViewRenderer.h"

#include <gtest/gtest.h>

namespace {

const KRColor kRed{1, 0, 0, 1};
const KRColor kBlue{0, 0, 1, 1};
const KRColor kHalfBlue{0, 0, 1, 0.5};

// A red 20 x 10 root with a 10 x 10 child on its left half.
struct Scene
{
    std::shared_ptr<KRBaseView> root = std::make_shared<KRBaseView>(QRectF(0, 0, 20, 10));
    std::shared_ptr<KRBaseView> child = std::make_shared<KRBaseView>(QRectF(0, 0, 10, 10));

    Scene()
    {
        root->setBackgroundColor(kRed);
        root->addSubview(child);
    }
    // Renders the whole tree afresh on each call. The point (5, 5) lies inside the child, so it
    // shows the root's red wherever the child paints nothing.
    QColor childPixel() const { return ViewRenderer::renderImage(*root, PaintContext()).pixelColor(5, 5); }
};

}  // namespace

TEST(KRBaseView, bothRotationSettersRememberOneAngle)
{
    KRBaseView view(QRectF(0, 0, 40, 20));
    view.setFrameCenterRotation(30);
    EXPECT_EQ(view.frameRotation(), 30);
    EXPECT_EQ(view.rotate(), 30);
    view.setFrameRotation(45);
    EXPECT_EQ(view.frameCenterRotation(), 45);
    EXPECT_FALSE(view.isFlipped());
}

TEST(KRBaseView, backgroundBlendsWhenTransparentReplacesWhenOpaqueAndNoneDrawsNothing)
{
    Scene scene;
    EXPECT_EQ(scene.childPixel(), QColor(255, 0, 0));

    scene.child->setBackgroundColor(kHalfBlue);
    const QColor blended = scene.childPixel();
    // Half of blue over red gives 0.5 * 255 = 127.5 in both channels; the tolerance of 2 absorbs
    // rounding.
    EXPECT_NEAR(blended.red(), 128, 2);
    EXPECT_NEAR(blended.blue(), 128, 2);

    scene.child->setBackgroundColor(kBlue);
    EXPECT_EQ(scene.childPixel(), QColor(0, 0, 255));

    scene.child->setBackgroundColor(std::nullopt);
    EXPECT_EQ(scene.childPixel(), QColor(255, 0, 0));
}

TEST(KRBaseView, awakeFromNibAppliesTheDeclaredColourAndTooltipKey)
{
    Scene scene;
    scene.child->setBackColor(kBlue);
    scene.child->setToolTipLocalizable("no_such_tooltip_key");
    // The declared colour is only remembered until awakeFromNib makes it the background.
    EXPECT_FALSE(scene.child->backgroundColor());
    scene.child->awakeFromNib();
    EXPECT_EQ(scene.child->backgroundColor(), kBlue);
    EXPECT_EQ(scene.childPixel(), QColor(0, 0, 255));
    EXPECT_EQ(scene.child->toolTip(), "no_such_tooltip_key");  // a missing key shows the key

    // Clearing the background afterwards lasts: drawing does not bring the declared colour back.
    scene.child->setBackgroundColor(std::nullopt);
    EXPECT_EQ(scene.childPixel(), QColor(255, 0, 0));
}
