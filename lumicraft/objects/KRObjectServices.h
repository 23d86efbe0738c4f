#pragma once

#include "KREditKind.h"

#include <QRectF>

#include <memory>

class KRObject;
class ViewNode;
struct ViewEvent;

// What layout objects ask of the object operations (selection, editors, the disc test, drags). The
// object operations install themselves here. Main thread only.
class KRObjectServices
{
public:
    virtual ~KRObjectServices() = default;

    // The installed services; without one, the safe "no" (KRInstalledService logs the omission).
    static KRObjectServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRObjectServices> services);

    // ---------------------------------------------------------------- Selection and editors
    // Selects object, adding it to the selection when multiSelect is set; true when it is selected.
    virtual bool select(const std::shared_ptr<KRObject>& object, bool multiSelect) = 0;
    virtual void deselect(const std::shared_ptr<KRObject>& object) = 0;
    // Deselects every selected object but this one.
    virtual void otherDeselect(const std::shared_ptr<KRObject>& object) = 0;
    // Deselects every selected object (a release outside a disc's printable ring).
    virtual void deselectAllObjects() = 0;
    // A double click on object: opens the editor of its kind.
    virtual void didDoubleClick(const std::shared_ptr<KRObject>& object) = 0;
    // Opens the editor of the selection (a release on a selected object).
    virtual void editSelectObject() = 0;

    // ---------------------------------------------------------------- Disc labels
    // Whether rect (page coordinates, view points) turned by rotate degrees about its origin lies
    // on the printable disc; false when the edit screen does not answer.
    virtual bool rectInDisc(const QRectF& rect, double rotate) = 0;

    // ---------------------------------------------------------------- Dragging
    // Begins the drag of the given kind on targetView, started by the press event; the
    // whole drag is one edit. False when no drag began (another edit is running). A drag that
    // began follows the press's drag events (continueMouseDraggedEdit) and ends with its release
    // (endMouseDraggedEdit), which hands the release to the target's own mouseUp first.
    virtual bool mouseDraggedEdit(const ViewEvent& event, KREditKind type, ViewNode* targetView) = 0;
    virtual void continueMouseDraggedEdit(const ViewEvent& event) = 0;
    virtual void endMouseDraggedEdit(const ViewEvent& event) = 0;
};
