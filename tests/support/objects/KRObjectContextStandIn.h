#pragma once

#include "KRObjectContext.h"

// A session and page for layout objects in tests: settable answers, and the last edited flag set.
class KRObjectContextStandIn : public KRObjectContext
{
public:
    KREditMode editMode() const override { return mode; }
    bool isCreateByVer3OrlaterPage() const override { return createdByVer3OrLater; }
    void setIsEdited(bool edited) override { isEdited = edited; }
    KRCoordinateConverter coordinateConverter() const override { return converter; }
    QRectF pagePrintingFrame() const override { return printingFrame; }
    KRPageUse pageUse() const override { return use; }

    KREditMode mode = KREditMode::layout;
    bool createdByVer3OrLater = true;
    bool isEdited = false;
    KRCoordinateConverter converter;
    QRectF printingFrame;
    KRPageUse use = KRPageUse::shown;
};
