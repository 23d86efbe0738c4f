#pragma once

#include <QRectF>
#include <QSizeF>

// Where the tool puts one image on a page: filled or fitted, centred, and turned a quarter turn when
// the image and the page lie differently. The geometry is that of a page whose y axis grows
// upward, in points: the frame's origin is the image's lower-left corner, and a turned image turns
// a quarter turn counter-clockwise about that origin. uprightFrame() gives the same placement for
// the view tree, whose y axis grows downward.
namespace KRToolImageLayout {

enum class Fitting { Fit = 0, Fill = 1 };

struct Placement
{
    QRectF frame;         // y-up page coordinates; the size is the unturned image's
    bool turned = false;  // turned a quarter turn counter-clockwise about frame's origin
};

// YES when the width is greater than the height.
bool isWide(const QSizeF& size);
// NO for a square image, or a page and an image both wide; YES for a wide page (and an image that
// is not); otherwise YES exactly when the image is wide.
bool isDifferentFrameAndImageRotation(const QSizeF& page, const QSizeF& image);
// The scale that fits the image into the area: it reaches the area's sides along one axis.
double fitScale(const QSizeF& area, const QSizeF& image);
// The image's frame on the page, turned or not.
Placement imageFrameWithRotation(const QSizeF& page, const QSizeF& image, Fitting fitting, bool turned);
// The placement for the page: turned when auto rotation is on and the orientations differ.
Placement layout(const QSizeF& page, const QSizeF& image, Fitting fitting, bool isAutoRotation);
// The same placement in the view tree's y-down coordinates: the origin is where the image's
// upper-left corner lands, and the image turns by the angle (degrees, clockwise on screen) about it.
struct UprightFrame
{
    QRectF frame;
    double rotation = 0;
};
UprightFrame uprightFrame(const QSizeF& page, const Placement& placement);

}  // namespace KRToolImageLayout
