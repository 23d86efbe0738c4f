/*
 * Paints nodes into an image or into a PDF with one page for each node. Both go through
 * paintInBounds(), so a node's place, turn and hidden flag have no effect on the result. PDF bytes
 * pass from QPdfWriter through ExactPageSizeDevice to the caller's device, and success is reported
 * only after the painter has ended and the device has finished. The path form opens a file and
 * hands it to the device form.
 */
#include "ViewRenderer.h"

#include "ExactPageSizeDevice.h"
#include "ViewNode.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace {

void setUpPainter(QPainter& painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

constexpr double kPointsPerInch = 72.0;

QSizeF pointsOf(const ViewNode& page)
{
    // A length of kPrintResolution node units is one inch and gives 72 points.
    return page.bounds().size() * kPointsPerInch / double(ViewRenderer::kPrintResolution);
}

// The writer's page for a node: of its size rounded to whole points, the only sizes the writer
// writes (ExactPageSizeDevice puts the exact ones in).
QPageLayout pageLayoutFor(const ViewNode& page)
{
    const QSizeF points = pointsOf(page);
    const QPageSize size(QSize(qRound(points.width()), qRound(points.height())), QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

bool hasPrintableSize(const ViewNode* page)
{
    return page && page->bounds().width() > 0.0 && page->bounds().height() > 0.0;
}

}  // namespace

QImage ViewRenderer::renderImage(ViewNode& node, const PaintContext& context, const QColor& fill, qreal devicePixelRatio)
{
    const QSizeF size = node.bounds().size();
    if (size.width() <= 0.0 || size.height() <= 0.0 || devicePixelRatio <= 0.0)
        return QImage();
    // Rounded up so that a partly covered last pixel is kept: 10.2 units at ratio 1.5 make 15.3,
    // so 16 pixels.
    QImage image(int(std::ceil(size.width() * devicePixelRatio)), int(std::ceil(size.height() * devicePixelRatio)),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    // Set before the painter begins, so that it draws in node units and Qt scales them to pixels.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(fill);
    QPainter painter(&image);
    setUpPainter(painter);
    node.paintInBounds(painter, context);
    painter.end();
    return image;
}

bool ViewRenderer::writePdf(const QList<ViewNode*>& pages, QIODevice& device, const PaintContext& context,
                            QString* errorMessage)
{
    auto fail = [errorMessage](const QString& message) {
        if (errorMessage)
            *errorMessage = message;
        return false;
    };
    if (pages.isEmpty())
        return fail(QStringLiteral("There is no page to write."));
    // Every page is checked before the first byte is written, so a null or empty page leaves the
    // device untouched.
    for (const ViewNode* page : pages) {
        if (!hasPrintableSize(page))
            return fail(QStringLiteral("A page has no size."));
    }

    // The writer writes each page's size in whole points; the device puts the exact ones in.
    QList<QSizeF> pageSizes;
    for (const ViewNode* page : pages)
        pageSizes << pointsOf(*page);
    ExactPageSizeDevice exact(device, pageSizes);
    exact.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QPdfWriter writer(&exact);
    writer.setResolution(kPrintResolution);
    writer.setPageLayout(pageLayoutFor(*pages.first()));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(QStringLiteral("The PDF document cannot be written."));
    setUpPainter(painter);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The first page exists once the painter has begun. A later page needs its layout set
        // before newPage(), which starts the page with it.
        if (i > 0) {
            writer.setPageLayout(pageLayoutFor(*pages[i]));
            writer.newPage();
        }
        // The writer puts the page's top at its whole-point height: the drawing moves down by what
        // that adds, so that its top lies on the exact page's top.
        const double added = writer.pageLayout().fullRectPoints().height() - pageSizes[i].height();
        painter.save();
        painter.translate(0.0, added * kPrintResolution / kPointsPerInch);
        pages[i]->paintInBounds(painter, context);
        painter.restore();
    }
    // Ending the painter makes the writer send the rest of the document, so it comes before
    // finish(). The device's error is reported first because it carries a reason.
    const bool ended = painter.end();
    if (!exact.finish())
        return fail(QStringLiteral("The PDF document cannot be written: %1.").arg(exact.errorString()));
    if (!ended)
        return fail(QStringLiteral("The PDF document cannot be written."));
    return true;
}

bool ViewRenderer::writePdf(const QList<ViewNode*>& pages, const QString& path, const PaintContext& context,
                            QString* errorMessage)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Cannot write the file %1: %2").arg(path, file.errorString());
        return false;
    }
    if (!writePdf(pages, file, context, errorMessage))
        return false;
    // QFile buffers its writes, so an error such as a full disk may show up only here.
    if (!file.flush()) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Cannot write the file %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
