#pragma once

#include "KREditView.h"
#include "KRKnobInfo.h"

#include <QColor>
#include <QList>

#include <optional>

// The base of the views that show knobs over an object: the selection frame and the trimming
// frame. It records the knobs it draws, so a press can tell which one it hit. A subclass draws
// its border and knobs (drawAreaBorder, drawKnobs). Main thread only.
class KRArea : public KREditView
{
public:
    explicit KRArea(const QRectF& frame = QRectF());

    // The first knob of rectsOfKnobs under the press becomes the dragged one.
    void mouseDown(const ViewEvent& event) override;
    // Ends the dragging of a knob of rectsOfKnobs.
    void mouseUp(const ViewEvent& event) override;
    virtual bool isKnobDragging() const;

    // The colour of outlines, knob frames and the rotation stem.
    static QColor strokeColor();
    // A square 12 x 12 knob with its top-left corner at point, recorded in knobs.
    void drawKnobAtPoint(QPainter& painter, const QPointF& point, quint64 position);
    // A round knob in rect, recorded in knobs.
    void drawCircleKnobInRect(QPainter& painter, const QRectF& rect, quint64 position);
    // A square 12 x 12 knob at point, recorded in rectsOfKnobs.
    void drawKnobAtPoint(QPainter& painter, const QPointF& point);
    virtual void drawAreaBorder(QPainter& painter) = 0;
    virtual void drawKnobs(QPainter& painter) = 0;

    const QList<QRectF>& rectsOfKnobs() const { return mRectsOfKnobs; }
    const QList<KRKnobInfo>& knobs() const { return mKnobs; }
    const std::optional<KRKnobInfo>& selectedKnob() const { return mSelectedKnob; }
    void setSelectedKnob(const std::optional<KRKnobInfo>& knob) { mSelectedKnob = knob; }
    QRectF rectOfDraggingKnob() const { return mRectOfDraggingKnob; }

protected:
    QList<QRectF> mRectsOfKnobs;
    QList<KRKnobInfo> mKnobs;
    std::optional<KRKnobInfo> mSelectedKnob;
    QRectF mRectOfDraggingKnob;
};
