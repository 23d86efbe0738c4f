#pragma once

#include "KRCoordinateConverter.h"
#include "KREditMode.h"
#include "KRPageUse.h"

#include <QRectF>

#include <memory>

// What a layout object needs of the edit session and of the page that holds it: the edit mode, the
// coordinate form of the page being built, the unsaved-edits flag, the coordinate conversion for
// the page's paper and the page's printing frame. Declared here, filled by the pages: a page hands
// its own context to the objects it builds (so a page copy or a preview converts for its own
// paper), and the edit session installs the one that objects without a page of their own ask.
// Main thread only.
class KRObjectContext
{
public:
    virtual ~KRObjectContext() = default;

    // The installed context. When none is installed that is a programming error: it is logged, and
    // the answers are the safe ones (layout mode, version-3 form, zero paper, nothing marked).
    static KRObjectContext& shared();
    // Replaces the installed context (null: none).
    static void install(std::shared_ptr<KRObjectContext> context);

    virtual KREditMode editMode() const = 0;
    // Whether the page being built was made by version 3 or later, which decides how a stored
    // centre and angle read.
    virtual bool isCreateByVer3OrlaterPage() const = 0;
    // Marks the edit session edited (or not).
    virtual void setIsEdited(bool edited) = 0;
    // The converter for the paper of the object's page.
    virtual KRCoordinateConverter coordinateConverter() const = 0;
    // The printing frame of the object's page (print units); the zero rectangle without a page.
    virtual QRectF pagePrintingFrame() const = 0;
    // What the object's page is built for; shown unless said.
    virtual KRPageUse pageUse() const { return KRPageUse::shown; }
};
