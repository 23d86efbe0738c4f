#pragma once

#include "KREditView.h"

#include <QList>
#include <QRectF>

// A layer spanning a page or a work area that holds its objects or the outline over them. Of its
// own it draws at most its background colour and its border, and it answers only where those lie,
// so a repaint inside the page does not draw it.
class KRSpaceView : public KREditView
{
public:
    using KREditView::KREditView;

protected:
    // The bounds under a background colour; else the band of the border along the edges; else none.
    QList<QRectF> drawnArea() const override;
};
