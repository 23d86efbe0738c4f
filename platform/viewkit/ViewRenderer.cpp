#include "ViewRenderer.h"

#include "ViewNode.h"

#include <QBuffer>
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
    return page.bounds().size() * kPointsPerInch / double(ViewRenderer::kPrintResolution);
}

// The writer's page for a node: of its size rounded to whole points, the only sizes the writer
// writes (writeExactPageSizes() puts the exact ones in afterwards).
QPageLayout pageLayoutFor(const ViewNode& page)
{
    const QSizeF points = pointsOf(page);
    const QPageSize size(QSize(qRound(points.width()), qRound(points.height())), QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// Puts the exact size of each page, in its order, into the page's media box that the writer wrote
// in whole points ("/MediaBox [0 0 595.000000 842.000000]"). The numbers are written into the room
// the writer's numbers took, padded with spaces, so every byte offset of the document stays as it was.
// False when a page's box is not found or its numbers need more room.
bool writeExactPageSizes(QByteArray& document, const QList<QSizeF>& pageSizes)
{
    static const QByteArray kPage("/Type /Page\n");
    static const QByteArray kMediaBox("/MediaBox [0 0 ");
    qsizetype from = 0;
    for (const QSizeF& size : pageSizes) {
        const qsizetype page = document.indexOf(kPage, from);
        const qsizetype box = page < 0 ? -1 : document.indexOf(kMediaBox, page);
        const qsizetype numbers = box < 0 ? -1 : box + kMediaBox.size();
        const qsizetype end = numbers < 0 ? -1 : document.indexOf(']', numbers);
        if (end < 0)
            return false;
        const QByteArray exact = QByteArray::number(size.width(), 'f', 6) + ' ' + QByteArray::number(size.height(), 'f', 6);
        const qsizetype room = end - numbers;
        if (exact.size() > room)
            return false;
        document.replace(numbers, room, exact.leftJustified(room, ' '));
        from = end;
    }
    return true;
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
    QImage image(int(std::ceil(size.width() * devicePixelRatio)), int(std::ceil(size.height() * devicePixelRatio)),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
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
    for (const ViewNode* page : pages) {
        if (!hasPrintableSize(page))
            return fail(QStringLiteral("A page has no size."));
    }

    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPrintResolution);
    writer.setPageLayout(pageLayoutFor(*pages.first()));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(QStringLiteral("The PDF document cannot be written."));
    setUpPainter(painter);
    QList<QSizeF> pageSizes;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(pageLayoutFor(*pages[i]));
            writer.newPage();
        }
        // The writer puts the page's top at its whole-point height: the drawing moves down by what
        // that adds, so that its top lies on the exact page's top.
        const QSizeF points = pointsOf(*pages[i]);
        const double added = writer.pageLayout().fullRectPoints().height() - points.height();
        painter.save();
        painter.translate(0.0, added * kPrintResolution / kPointsPerInch);
        pages[i]->paintInBounds(painter, context);
        painter.restore();
        pageSizes << points;
    }
    if (!painter.end() || !writeExactPageSizes(document, pageSizes) || device.write(document) != document.size())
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
    if (!file.flush()) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Cannot write the file %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
