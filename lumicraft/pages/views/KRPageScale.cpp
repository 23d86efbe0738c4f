// Fitting, rescaling, panning and the outline of KRPage.

#include "KRPage.h"

#include "KRBackgroundPatternView.h"
#include "KRCustom.h"
#include "KRImageView.h"
#include "KRPageDelegate.h"
#include "ViewEvent.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cmath>

namespace {

// The fitted scale of a paper of size in an area of areaSize, both sides reduced by the margin.
// A paper side that is not above 0 or not finite gives 1.0, so no frame becomes infinite.
double fittedScale(const QSizeF& paper, const QSizeF& areaSize, double margin)
{
    const double width = paper.width();
    const double height = paper.height();
    // Written as a negated test so that NaN, which fails every comparison, also ends up at 1.0.
    if (!(width > 0.0 && height > 0.0 && std::isfinite(width) && std::isfinite(height)))
        return 1.0;
    const double areaWidth = areaSize.width() - margin;
    const double areaHeight = areaSize.height() - margin;
    // A wide paper is fitted by width, then by height if it would be too tall. For 400 x 300 in a
    // reduced area of 800 x 400, the width gives 2.0 and a height of 600, so 400 / 300 = 1.33 is
    // used. Rounding down lets a height of 400.7 still pass.
    if (width > height) {
        const double scale = areaWidth / width;
        return std::floor(float(height * scale)) > areaHeight ? areaHeight / height : scale;
    }
    // The mirrored case, which square papers take too: height first, then width.
    const double scale = areaHeight / height;
    return std::floor(float(width * scale)) > areaWidth ? areaWidth / width : scale;
}

// Where a page side of length (scaled origin at offset) goes in an area side: centred when it
// fits, else kept in step with the printing frame and within the margin of the area's edges.
double placedOrigin(double area, double currentLength, double length, double offset, double margin)
{
    if (area >= length)
        return (area - length) / 2.0;
    // Half the change in length goes to each side, plus the scaled pan offset. For an area of 500,
    // a length going from 600 to 800 and an offset of -50, the origin is -100 - 50 = -150. With a
    // margin of 20, an origin of -400 would leave a gap of 100 at the far edge, so it becomes 500
    // - 820 = -320.
    double origin = (currentLength - length) / 2.0 + offset;
    if (origin > margin)
        origin = margin;
    else if (area - (origin + length) > margin)
        origin = area - (length + margin);
    return origin;
}

}  // namespace

void KRPage::updatePreviewScale()
{
    const double fitted = superview() ? fittedScale(applicationPaperSize(), superview()->frameSize(), kFitMargin) : 1.0;
    // A display scale of exactly 0.0 selects 1.0 and ignores the fit; other values multiply it, so
    // a fit of 0.8 shown at 1.5 gives 1.2.
    resizeWithPreviewScale(mDisplayScale == 0.0 ? 1.0 : fitted * mDisplayScale);
}

void KRPage::resizeWithPreviewScale(double scale)
{
    setPreviewScale(scale);
    const QRectF scaledFrame = scaled(printingFrame(), scale);
    const QSizeF area = superview() ? superview()->frameSize() : QSizeF(0, 0);
    // frameSize() must still be the size before the rescale here, so both origins are computed
    // before setFrame(). Without a superview the area is zero and nothing is centred.
    const double x = placedOrigin(area.width(), frameSize().width(), scaledFrame.width(), scaledFrame.x(), kScrollMargin);
    const double y = placedOrigin(area.height(), frameSize().height(), scaledFrame.height(), scaledFrame.y(), kScrollMargin);
    setFrame(QRectF(x, y, scaledFrame.width(), scaledFrame.height()));
    postViewDidUpdate();
}

void KRPage::postViewDidUpdate()
{
    if (!QCoreApplication::instance())
        return;
    // The queued call may run after the page is gone, so it holds a weak reference and locks it
    // when it runs. A page not owned by a shared_ptr has none to give and posts nothing.
    const std::weak_ptr<ViewNode> page = weak_from_this();
    if (page.expired())
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [page] {
            if (const auto alive = std::static_pointer_cast<KRPage>(page.lock()))
                alive->viewDidUpdate();
        },
        Qt::QueuedConnection);
}

void KRPage::changeObjectsScale()
{
    const double scale = previewScale();
    for (const auto& view : subviews()) {
        // The work space is passed over because its objects are rescaled one by one below; the
        // outline gets its band from updateView(), which therefore comes last.
        if (view == mWorkSpace || view == mOutlineSpace)
            continue;
        if (view == mBackground)
            mBackground->setPreviewScale(scale);
        else if (auto layer = std::dynamic_pointer_cast<KREditView>(view))
            layer->resizeWithPreviewScale(scale);
    }
    for (const auto& object : workSpaceObjects())
        object->resizeWithPreviewScale(scale);
    updateView();
}

void KRPage::updateView()
{
    if (mOutlineSpace) {
        const bool drawn = outlineShown();
        // A hidden outline is cleared with zero margins and no colour, so a band drawn earlier
        // does not remain.
        mOutlineSpace->setBand(drawn ? previewOutlineMargins() : QMarginsF(),
                               drawn ? std::optional<KRColor>(KRCustom::G1()) : std::nullopt);
    }
    KREditView::updateView();
}

void KRPage::mouseDown(const ViewEvent& /*event*/)
{
    mIsPanning = true;
}

void KRPage::mouseDragged(const ViewEvent& event)
{
    KREditView::mouseDragged(event);
    if (mIsPanning)
        scrollPageWithEvent(event);
}

void KRPage::mouseUp(const ViewEvent& event)
{
    mIsPanning = false;
    KREditView::mouseUp(event);
}

void KRPage::scrollWheel(const ViewEvent& event)
{
    scrollPageWithEvent(event);
}

void KRPage::scrollPageWithEvent(const ViewEvent& event)
{
    const QPointF delta = event.type == ViewEvent::Type::ScrollWheel ? event.scrollingDelta : event.delta;
    const QSizeF area = superview() ? superview()->frameSize() : QSizeF(0, 0);
    const QSizeF size = frameSize();
    QPointF origin = frameOrigin();
    // Keeps whole positions between area - length - margin and margin. With an area of 500, a
    // length of 800 and a margin of 20, a wanted 35.7 ends at 20 and a wanted -400 at -320.
    const auto clamped = [](double areaLength, double length, double wanted) {
        return std::min(kScrollMargin, std::max(areaLength - length - kScrollMargin, std::trunc(wanted)));
    };
    // A side that fits its area is not panned and keeps its origin.
    if (size.width() > area.width())
        origin.setX(clamped(area.width(), size.width(), origin.x() + delta.x()));
    if (size.height() > area.height())
        origin.setY(clamped(area.height(), size.height(), origin.y() + delta.y()));
    // The pan is stored in the printing frame as well, because resizeWithPreviewScale() takes its
    // offset from there; otherwise the next rescale would drop it.
    setPrintingFrameOrigin(origin * printScale());
    setFrameOrigin(origin);
    if (mDelegate)
        mDelegate->pageDidScroll();
}
