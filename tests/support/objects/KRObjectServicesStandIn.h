#pragma once

#include "KRObjectServices.h"

#include <QList>
#include <QString>

#include <vector>

// The object operations until the real ones are installed: a selection of objects
// held by flag, settable answers, and a log of every call in the order made: "select 3",
// "select 3 multi", "deselect 3", "otherDeselect 3", "deselectAll", "doubleClick 3", "editSelection",
// "drag 1 3" (kind, then object), "dragged", "endDrag"; numbers are object identifiers.
class KRObjectServicesStandIn : public KRObjectServices
{
public:
    bool select(const std::shared_ptr<KRObject>& object, bool multiSelect) override;
    void deselect(const std::shared_ptr<KRObject>& object) override;
    void otherDeselect(const std::shared_ptr<KRObject>& object) override;
    void deselectAllObjects() override;
    void didDoubleClick(const std::shared_ptr<KRObject>& object) override;
    void editSelectObject() override;
    bool rectInDisc(const QRectF& rect, double rotate) override;
    bool mouseDraggedEdit(const ViewEvent& event, KREditKind type, ViewNode* targetView) override;
    void continueMouseDraggedEdit(const ViewEvent& event) override;
    // Hands the release to the target's mouseUp, then logs the end of the drag.
    void endMouseDraggedEdit(const ViewEvent& event) override;

    // ---------------------------------------------------------------- Settable answers
    void setSelectAnswer(bool answer) { mSelectAnswer = answer; }
    void setDragAnswer(bool answer) { mDragAnswer = answer; }
    void setRectInDiscAnswer(bool answer) { mRectInDiscAnswer = answer; }

    // ---------------------------------------------------------------- What was asked
    const QStringList& calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }
    // The rectangles and angles given to rectInDisc, in order.
    const std::vector<std::pair<QRectF, double>>& discQueries() const { return mDiscQueries; }

private:
    bool mSelectAnswer = true;
    bool mDragAnswer = true;
    bool mRectInDiscAnswer = true;
    QList<std::shared_ptr<KRObject>> mSelection;
    ViewNode* mDragTarget = nullptr;
    QStringList mCalls;
    std::vector<std::pair<QRectF, double>> mDiscQueries;
};
