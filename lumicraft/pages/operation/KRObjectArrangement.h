#pragma once

#include "KRDetailType.h"
#include "KRObjectBounds.h"
#include "KRObjectOperationContext.h"
#include "KRStandardEditTypes.h"

#include <QPointF>
#include <QtGlobal>

class KRObjectEditRecorder;
class KRObjectRemoval;
class KRObjectSelection;
class KRSelectionCapabilities;
struct ViewEvent;

// Where the selection sits: scale, stacking order, turn, centring, alignment, detail values, the
// arrow keys and the move onto another ID card. Each command makes at most one undo step.
// Main thread only.
class KRObjectArrangement
{
public:
    KRObjectArrangement(const KRObjectOperationContext& context, KRObjectSelection& selection,
                        const KRSelectionCapabilities& capabilities, KRObjectEditRecorder& recorder, KRObjectRemoval& removal);

    // Every selected object scaled by factor.
    void resizeWithScale(double factor);
    // One stacking step of the selection; a block of selected neighbours moves together.
    void selectedObjectChangeOrderUp(bool up);
    // A quarter turn clockwise; objects turned off the page are deleted after confirmation, or
    // the turn is taken back.
    void rotateRight();
    // The selection, as a group, onto the centre of its parent.
    void moveCenter();
    // 1 top, 2 bottom, 3 left, 4 right edges; 5 centres on a vertical, 6 on a horizontal line.
    void alignWithType(KRAlignType type);
    // A detail field of the standard edit panel.
    void changeDetailWithType(KRDetailType type, double value);
    // Key event type 9 up, 10 right, 11 down, 12 left. The reservation stays pending until the
    // edit screen decides it on the key's release, so a held key makes one undo step.
    void moveWithEventType(qint64 type);
    // Moves the selection onto the ID card under the release; false when none takes it.
    bool moveObjectToSelectedWorkspace(const ViewEvent& event);

    // The edges the selection aligns to: the parent for one object, the union of the turned
    // bounding boxes for several, inverted infinities for none.
    KRObjectBounds aliginBaseBounds() const;
    QPointF selectedObjectsCenter() const;

private:
    const KRObjectOperationContext& mContext;
    KRObjectSelection& mSelection;
    const KRSelectionCapabilities& mCapabilities;
    KRObjectEditRecorder& mRecorder;
    KRObjectRemoval& mRemoval;
};
