#pragma once

#include "KREditPageManagers.h"
#include "KRInspectorType.h"

#include <optional>

class KREditPageViewController;
class KRObjectEditViewController;
class QWidget;

// The edit page's inspector column: the inspector host in it, with the page as the host's delegate,
// and the inspector shown for the selection or asked for by a command. The column is as wide as an
// inspector while one is shown, else hidden. Main thread only.
class KREditPageInspector
{
public:
    KREditPageInspector(KREditPageViewController& page, const KREditPageManagers& managers);

    // The column the host goes in (a widget of the page with a layout); hidden until used.
    void setColumn(QWidget* column);
    // Makes the inspector host in the column.
    void loadView();
    QWidget* objectEditView() const { return mColumn; }
    KRObjectEditViewController* objectEditViewController() const { return mObjectEditViewController; }

    // The inspector type of the selection: several 1; a frame photo 2 with an image, else 0; a free
    // photo 2; a stamp 4; a text or address text 5 (a date 0); a shape 7; an operable sender 1.
    // None when nothing is selected.
    std::optional<KRInspectorType> inspectorTypeForSelection() const;
    // The inspector of the selection; with nothing selected the stamp list stays, others close.
    void updateObjectEditView();
    // Shows the inspector of the type over a copy of the current page's record.
    void updateObjectEditViewWithType(KRInspectorType type);

private:
    KREditPageViewController& mPage;
    KREditPageManagers mManagers;
    QWidget* mColumn = nullptr;
    KRObjectEditViewController* mObjectEditViewController = nullptr;
};
