#pragma once

#include "KRVergeType.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class KRAddressDataInfo;
class KRContentsObjectInfo;
class KRObject;
class KRTextObject;
struct ViewEvent;

// What the object operations tell and ask the view that shows the current page (the edit area,
// or the custom template editor while it is open). Every operation defaults to the answer given
// when no delegate is set: nothing happens, questions answer NO or the unchanged point.
// The object operations do not own their delegate; a delegate takes itself out when destroyed.
// Main thread only.
class KRObjectOperationDelegate
{
public:
    virtual ~KRObjectOperationDelegate();

    // object was selected; deselected; every object was deselected.
    virtual void objectDidSelect(const std::shared_ptr<KRObject>& /*object*/) { }
    virtual void objectDidDeselect(const std::shared_ptr<KRObject>& /*object*/) { }
    virtual void objectDidAllDeselect() { }
    // The selected objects were edited (also many times during a drag).
    virtual void objectDidUpdate() { }
    // An inspector changed a property of the selection.
    virtual void objectDidChangeProperty() { }
    // The stamp inspector asks for a stamp of the catalogue item: the view checks the stamp limit
    // and adds it at the page centre.
    virtual void addStamp(const std::shared_ptr<KRContentsObjectInfo>& /*objectInfo*/) { }
    // The layout inspector changed the current page's photo-frame margin (type 0 with, 1 without;
    // width in print units): the view has the page lay out its frames and dates again.
    virtual void changePhotoFrameMargin(KRVergeType /*type*/, qint64 /*width*/) { }
    // A drag step and the release of a drag on an object.
    virtual void objectDidDraggingProcess(const ViewEvent& /*event*/) { }
    virtual void objectDidMouseUpProcess(const ViewEvent& /*event*/) { }
    // The grid's snapped origin for object moved to movePoint (its superview's coordinates).
    virtual QPointF gridAdsordPoint(const KRObject& /*object*/, const QPointF& movePoint) { return movePoint; }
    // Whether rect (page coordinates) turned by rotate degrees lies on the printable disc.
    virtual bool rectInDisc(const QRectF& /*rect*/, double /*rotate*/) { return false; }
    // Opens the in-place editor over text; didFinish gets the edited string.
    virtual void textObjectStringEdit(const std::shared_ptr<KRTextObject>& /*text*/,
                                      const std::function<void(const QString&)>& /*didFinish*/)
    {
    }
    // An undo or redo put back the choice of printing with margins (true) or borderless (false):
    // the view has the printer and the page take it.
    virtual void marginsDidRestore(bool /*withMargins*/) { }
    // The address form registered data for the current page.
    virtual void addressDataDidUpdate(const KRAddressDataInfo& /*data*/) { }
};
