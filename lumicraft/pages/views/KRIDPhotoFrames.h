#pragma once

#include "KRPrinterServices.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

class KRTemplateInfo;

// ID photos are of an official size, so their frames are never cut: printed with margins, the
// frames of an ID photo design lie whole inside the printable area of the page, moved there
// together when they fit, and a design whose frames reach past it is told before it prints.
class KRIDPhotoFrames
{
public:
    // The least move that brings the common box of the frames inside printable: (0, 0) when it
    // lies there already; none when the box is wider or taller than printable.
    static std::optional<QPointF> moveInside(const QList<QRectF>& frames, const QRectF& printable);
    // Whether every photo frame of the design prints whole at its size on a printer's paper
    // geometry: false only for an ID photo design printed with margins whose frames cannot lie
    // inside the printable area, or, in a design written before template version 3 (whose frames
    // the page does not move), do not lie there.
    static bool printWhole(const KRTemplateInfo& design, const KRPrinterPaperGeometry& geometry);
};
