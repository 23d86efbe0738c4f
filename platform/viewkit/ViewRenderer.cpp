#include "ViewRenderer.h"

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

QPageLayout pageLayoutFor(const ViewNode& page)
{
    const QSizeF inches = page.bounds().size() / double(ViewRenderer::kPrintResolution);
    const QPageSize size(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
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

    QPdfWriter writer(&device);
    writer.setResolution(kPrintResolution);
    writer.setPageLayout(pageLayoutFor(*pages.first()));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(QStringLiteral("The PDF document cannot be written."));
    setUpPainter(painter);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(pageLayoutFor(*pages[i]));
            writer.newPage();
        }
        pages[i]->paintInBounds(painter, context);
    }
    if (!painter.end())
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
