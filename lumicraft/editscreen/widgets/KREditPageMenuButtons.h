#pragma once

#include "KREditPageManagers.h"
#include "KRInspectorType.h"

#include <QList>

class KREditMenuButton;
class KREditPageViewController;
class QHBoxLayout;
class QWidget;

// The edit page's edit-menu buttons: the dedicated options (photo selection, page list, addresses,
// address reset) shown by edit mode and the edit buttons, their enabled and selected states, and
// what a click on each opens or adds. The buttons are widgets of the page. Main thread only.
class KREditPageMenuButtons
{
public:
    KREditPageMenuButtons(KREditPageViewController& page, const KREditPageManagers& managers);

    // Makes the buttons, children of the page, in the row the page shows above the canvas.
    QHBoxLayout* makeMenuRow();
    // The button of the tag (KREditPageViewController::EditMenuTag); null for an unknown tag.
    KREditMenuButton* editMenuButton(uint tag) const;
    QWidget* dedicatedOptionView() const { return mDedicatedOptionView; }

    // Shows the dedicated options and the disc and card buttons the edit mode uses.
    void initDedicatedOptions();
    // Sends each button's clicks to the page.
    void connectButtons();
    // The dedicated options enabled with the canvas.
    void updateTopBarStatus();
    // The edit buttons enabled by what the current design allows, the one of the shown inspector
    // selected; all disabled while the canvas is.
    void updateObjectEditButton();
    void editManuButtonDidClick(KREditMenuButton* button);

private:
    KREditMenuButton* makeEditMenuButton(uint tag, const char* titleKey);
    void addPhotoDidClick();
    void addTextDidClick();
    void addShapeDidClick(KREditMenuButton* button);
    void showInspectorAfterEndingEdit(KRInspectorType type);

    KREditPageViewController& mPage;
    KREditPageManagers mManagers;
    QWidget* mDedicatedOptionView = nullptr;
    QWidget* mDedicatedFirstGroup = nullptr;
    QList<KREditMenuButton*> mEditMenuButtons;
};
