#pragma once

#include "PaintContext.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

class QIODevice;
class ViewNode;

// Renders a node and its subviews, by the node's one paint routine, into an image or into the
// pages of a PDF document.
class ViewRenderer
{
public:
    // Resolution of PDF output: one painter unit is one print unit of 1/360 inch.
    static constexpr int kPrintResolution = 360;

    // The node's bounds as an image of ceil(width) x ceil(height) device-independent pixels,
    // times devicePixelRatio, first filled with fill. A null image for an empty node.
    static QImage renderImage(ViewNode& node, const PaintContext& context, const QColor& fill = Qt::transparent,
                              qreal devicePixelRatio = 1.0);

    // Writes one PDF page per node to device (opened for writing by the caller): each page is
    // its node's bounds in print units, to the fraction of a point, without margins. Answers false and fills errorMessage
    // (when given) when there is no page, the device cannot be painted on, or the document cannot
    // be written (the message then gives the cause, e.g. the device's own words for a full disk).
    static bool writePdf(const QList<ViewNode*>& pages, QIODevice& device, const PaintContext& context,
                         QString* errorMessage = nullptr);
    // The same into a file, replaced when it exists.
    static bool writePdf(const QList<ViewNode*>& pages, const QString& path, const PaintContext& context,
                         QString* errorMessage = nullptr);
};
