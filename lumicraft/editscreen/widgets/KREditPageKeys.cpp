// Keys, menu commands, the edit-menu buttons and the easy edits of the edit page, the main menu's
// states and the inspector chosen for the selection.
#include "KREditPageViewController.h"

#include "KRAdditionalImageObject.h"
#include "KRAddressTextObject.h"
#include "KRApplicationShell.h"
#include "KRDateObject.h"
#include "KREditPageModel.h"
#include "KREditMenuButton.h"
#include "KRFilePanels.h"
#include "KRKeyType.h"
#include "KRLocalization.h"
#include "KRObjectEditViewController.h"
#include "KRObjectOperation.h"
#include "KRPageData.h"
#include "KRPhotoFrameObject.h"
#include "KRSelectShapeViewController.h"
#include "KRSenderObject.h"
#include "KRShapeObject.h"
#include "KRStampObject.h"
#include "KRTemplateInfo.h"
#include "KRTextObject.h"
#include "KRUndoRedoManager.h"
#include "KRUtil.h"
#include "analytics/KREditTracker.h"

#include <typeinfo>

namespace {
// Tests a range, so the arrow codes must stay one unbroken run with KRKeyTypeUp lowest and
// KRKeyTypeLeft highest. A code slipped in between would count as an arrow and would no longer
// settle a pending move in keyDown.
bool isArrowKey(unsigned type)
{
    return type >= KRKeyTypeUp && type <= KRKeyTypeLeft;
}

// Compares the run-time class itself, so an object of a class derived from Kind does not match, as
// it would with dynamic_cast. A match also makes the static_cast to Kind in
// inspectorTypeForSelection valid.
template<class Kind>
bool isExactly(const KRObject& object)
{
    return typeid(object) == typeid(Kind);
}

// Edit-tracker bits of the standard edits.
constexpr uint8_t kTrackSize = 0x01;
constexpr uint8_t kTrackOrder = 0x02;
constexpr uint8_t kTrackRotate = 0x04;
constexpr uint8_t kTrackCenter = 0x08;
constexpr uint8_t kTrackAlign = 0x10;

// Adds the bit to those already noted and clears none. With kTrackSize (0x01) set, a rotation
// (0x04) leaves 0x05, and a second rotation leaves it at 0x05.
void trackStandardEdit(uint8_t bit)
{
    KREditTracker& tracker = KREditTracker::tracker();
    tracker.setStandardEditOption(tracker.standardEditOption() | bit);
}
}  // namespace

// The shell's answer has three states. An empty one means it has no enabled state to give for the
// key, and that must not block the key; an explicit false does.
bool KREditPageViewController::isMenuItemDisabled(qint64 keyType) const
{
    const std::optional<bool> enabled = KRApplicationShell::sharedManager().menuItemEnabledWithKeyType(keyType);
    return enabled.has_value() && !*enabled;
}

// Turns the undo record reserved by arrow-key moves into a decided one, once per pending move. The
// flag is the guard: without it, a call with no key move pending could decide a reservation that
// other code had made. It is cleared before the call, so a nested call finds nothing to do.
void KREditPageViewController::decidePendingKeyMove()
{
    if (!mIsKeyMovePending)
        return;
    mIsKeyMovePending = false;
    KRUndoRedoManager::sharedManager().decideReserveUndoRecord();
}

// Returns true when the key was taken here and false when it is disabled or unknown, so the caller
// can pass it on. The keys that need the canvas return true even when there is none.
bool KREditPageViewController::keyDown(const KRKeyEvent& event)
{
    const unsigned type = event.type();
    // Runs before the disabled check, so even a key that then does nothing ends a run of arrow
    // moves. Arrows are left out so that a held key can go on moving under the same reservation.
    // With Right held and Copy pressed, the move is decided first and the copy follows.
    if (!isArrowKey(type))
        decidePendingKeyMove();
    if (isMenuItemDisabled(type))
        return false;
    switch (type) {
    case KRKeyTypeCopy: objectOperation().copySelectedObjects(); return true;
    case KRKeyTypePaste: objectOperation().addOfCopyingObject(); return true;
    case KRKeyTypeCut: objectOperation().cutSelectedObjects(); return true;
    case KRKeyTypeDelete: objectOperation().removeSelectedObject(true); return true;
    case KRKeyTypeUp:
    case KRKeyTypeRight:
    case KRKeyTypeDown:
    case KRKeyTypeLeft:
        objectOperation().moveWithEventType(type);
        // The flag follows what the undo manager holds after the move, not the key press. If no
        // record is reserved, it goes back to false and later keys have nothing to settle.
        mIsKeyMovePending = KRUndoRedoManager::sharedManager().reservedUndoRecord() != nullptr;
        return true;
    case KRKeyTypeEscape:
        if (mEditAreaViewController)
            mEditAreaViewController->endObjectEdit();
        return true;
    case KRKeyTypeUndo: objectOperation().undoEdit(); return true;
    case KRKeyTypeRedo: objectOperation().redoEdit(); return true;
    // The button bar numbers its actions: 8 goes a page back, 9 a page on, and 0, used further
    // down, opens the overall view. They must match the cases of buttonbarActionWithType.
    case KRKeyTypePageBack: buttonbarActionWithType(8, nullptr); return true;
    case KRKeyTypePageNext: buttonbarActionWithType(9, nullptr); return true;
    case KRKeyTypePageAdd: addPageAction(); return true;
    case KRKeyTypePageDuplicate: duplicatePageAction(); return true;
    // Asks for confirmation and shows the page that is current after the deletion.
    case KRKeyTypePageDelete: deletePage(true, false); return true;
    case KRKeyTypeTrimming: objectOperation().trimSelectedObject(); return true;
    // These numbers are the cases of easyEditActionWithType below: 1 expand, 2 shrink, 3 up, 4
    // down, 5 rotate, 6 centre. Going through it gives the key the same tracking and refresh as
    // the easy edit itself.
    case KRKeyTypeMoveUp: easyEditActionWithType(3); return true;
    case KRKeyTypeMoveDown: easyEditActionWithType(4); return true;
    case KRKeyTypeRotateRight: easyEditActionWithType(5); return true;
    case KRKeyTypeExpand: easyEditActionWithType(1); return true;
    case KRKeyTypeShrink: easyEditActionWithType(2); return true;
    case KRKeyTypeMoveCenter: easyEditActionWithType(6); return true;
    case KRKeyTypeOverallView: buttonbarActionWithType(0, nullptr); return true;
    case KRKeyTypeAddressDefault:
        if (mEditAreaViewController)
            mEditAreaViewController->resetAddressAdjustData();
        return true;
    default: return false;
    }
}

// Releasing an arrow closes the run of moves, so the next press starts a new undo step. It calls
// the undo manager whether or not the flag is set, and returns false so that the release stays
// unhandled for others.
bool KREditPageViewController::keyUp(const KRKeyEvent& event)
{
    if (isArrowKey(event.type())) {
        mIsKeyMovePending = false;
        KRUndoRedoManager::sharedManager().decideReserveUndoRecord();
    }
    return false;
}

// Runs one numbered edit and then refreshes. Types 1 to 6 also set their tracker bit; type 7, the
// removal, sets none.
void KREditPageViewController::easyEditActionWithType(quint64 type)
{
    switch (type) {
    case 1:
        objectOperation().expand();
        trackStandardEdit(kTrackSize);
        break;
    case 2:
        objectOperation().shrink();
        trackStandardEdit(kTrackSize);
        break;
    case 3:
        objectOperation().selectedObjectChangeOrderUp(true);
        trackStandardEdit(kTrackOrder);
        break;
    case 4:
        objectOperation().selectedObjectChangeOrderUp(false);
        trackStandardEdit(kTrackOrder);
        break;
    case 5:
        objectOperation().rotateRight();
        trackStandardEdit(kTrackRotate);
        break;
    case 6:
        objectOperation().moveCenter();
        trackStandardEdit(kTrackCenter);
        break;
    case 7: objectOperation().removeSelectedObject(true); break;
    default: break;
    }
    // Reached for each type, an unknown one included. The bars and the canvas are brought up to
    // date before the observers of the standard edit are told, so they see the page as it now
    // stands.
    executeDidChangeStatusAndBars();
    if (mEditAreaViewController)
        mEditAreaViewController->updateView();
    KRStandardEditOperation::sharedOperation().executeObjectDidUpdate();
}

// One tracker bit serves all alignments, so the tracker can tell that something was aligned but
// not in which way.
void KREditPageViewController::alignOperationWithType(quint64 type)
{
    objectOperation().alignWithType(unsigned(type));
    trackStandardEdit(kTrackAlign);
}

void KREditPageViewController::applyAllPhotos()
{
    if (mEditAreaViewController)
        mEditAreaViewController->applyAllPhotos();
}

// Pushes the state of each command to the shell under its identifier. The identifiers are plain
// strings that must match the shell's own, so renaming one here alone cuts that command off from
// its state. Call it again after a change of page, selection or mode, since nothing here observes
// them.
void KREditPageViewController::updateMenuStatus()
{
    auto& shell = KRApplicationShell::sharedManager();
    const auto set
        = [&shell](const char* identifier, bool enabled) { shell.setMenuItemEnabled(QLatin1String(identifier), enabled); };
    // Saving and duplicating the work share one condition. The page commands use a page number
    // that starts at 1: with three pages, page 1 has only next enabled, page 2 has both and page 3
    // only back. With a single page both are off.
    const bool saving = canSave();
    set("save", saving);
    set("duplicate", saving);
    set("page", !editSession().isSinglePageMode());
    set("page_back", currentPageNumber() > 1);
    set("page_next", currentPageNumber() < pageCount());
    set("page_add", addPageEnable());
    set("page_duplicate", duplicatePageEnable());
    set("page_delete", deletePageEnable());
    // Read through a const reference, as asking for the states must not change the selection or
    // the objects.
    const KRObjectOperation& objects = objectOperation();
    set("delete", objects.deleteButtonEnable());
    set("trimming", objects.trimButtonEnable());
    set("address_default", addressAdjustRestButtonEnable());
    set("expand", objects.expandButtonEnable());
    set("shrink", objects.shrinkButtonEnable());
    set("rotate_right", objects.rotateButtonEnable());
    set("move_center", objects.moveCenterEnable());
    set("move_up", objects.moveUpButtonEnable());
    set("move_down", objects.moveDownButtonEnable());
    set("overall_view", overallButtonEnable());
}

// ---- Edit-menu buttons

void KREditPageViewController::editManuButtonDidClick(KREditMenuButton* button)
{
    // A click may change the page or the selection, so an arrow move still waiting for its key
    // release is decided first and keeps its own undo step.
    decidePendingKeyMove();
    switch (button->buttonTag()) {
    case TagPhotoSelect:
        // ID photos go straight to the photo window. The other modes use the selection window,
        // whose callback sets the shell's transition to Edit.
        if (editMode() == KREditMode::idPhoto)
            showOpenPhotoWindow(false, true);
        else
            showPhotoSelectionWindow([] { KRApplicationShell::sharedManager().setTransitionID(QStringLiteral("Edit")); });
        break;
    case TagPageList: shoPageListWindow(); break;
    case TagAddress: showAddressListWindow(); break;
    case TagAddressAdjustReset:
        if (mEditAreaViewController)
            mEditAreaViewController->resetAddressAdjustData();
        break;
    case TagAddPhoto: addPhotoDidClick(); break;
    case TagStamp: showInspectorAfterEndingEdit(KRInspectorType::stampSelection); break;
    case TagAddText: addTextDidClick(); break;
    case TagAddShape: addShapeDidClick(button); break;
    case TagBackground: showInspectorAfterEndingEdit(KRInspectorType::backgroundSelection); break;
    case TagLayout: showInspectorAfterEndingEdit(KRInspectorType::layoutEdit); break;
    case TagDisc: showInspectorAfterEndingEdit(KRInspectorType::discSetting); break;
    case TagCard: showInspectorAfterEndingEdit(KRInspectorType::cardSetting); break;
    default: break;
    }
}

// The edit is ended first because the inspector works on a copy of the page's record, taken in
// updateObjectEditViewWithType. In the other order the copy would be made before the edit had been
// closed.
void KREditPageViewController::showInspectorAfterEndingEdit(KRInspectorType type)
{
    endObjectEdit();
    updateObjectEditViewWithType(type);
}

// Adds a photo in three steps on separate main-loop turns: the click ends the edit and checks the
// limit, the next turn opens the panel, and a further turn adds the chosen image.
void KREditPageViewController::addPhotoDidClick()
{
    endObjectEdit();
    // The number is the kind of object whose limit is checked: 1 for images here, 3 for text and 4
    // for shapes in the methods below. When the limit is reached, no panel opens.
    if (!mEditAreaViewController || !mEditAreaViewController->checkOverLimitForObjectType(1))
        return;
    // The page may be closed while the panel is open, so the callbacks hold a pointer that turns
    // null with it and test it before use.
    QPointer<KREditPageViewController> self(this);
    KRUtil::executeOnNextMainTurn(self, [self] {
        KRFilePanels::openSelectPhoto(false, [self](int response, const QList<QUrl>& urls) {
            if (response != KRFilePanels::kResponseOK || urls.isEmpty())
                return;
            // Takes a copy of the first URL, as the list is only a reference passed to the
            // callback, while the image is added a turn later.
            const QUrl first = urls.first();
            KRUtil::executeOnNextMainTurn(self, [self, first] {
                if (self && self->mEditAreaViewController)
                    self->mEditAreaViewController->addImageObjectWithUrl(first);
            });
        });
    });
}

void KREditPageViewController::addTextDidClick()
{
    endObjectEdit();
    if (!mEditAreaViewController || !mEditAreaViewController->checkOverLimitForObjectType(3))
        return;
    // The old inspector is closed before the text is added. Closing it afterwards would also close
    // one opened for the new text.
    updateObjectEditViewWithType(KRInspectorType::none);
    mEditAreaViewController->addNewText();
}

void KREditPageViewController::addShapeDidClick(KREditMenuButton* button)
{
    endObjectEdit();
    if (!mEditAreaViewController || !mEditAreaViewController->checkOverLimitForObjectType(4))
        return;
    updateObjectEditViewWithType(KRInspectorType::none);
    auto* picker = new KRSelectShapeViewController(this);
    QPointer<KREditPageViewController> self(this);
    // The picker is a child of the page, so it goes with the page if no choice is made. It calls
    // back from its own code, hence deleteLater and not delete. Type 0 means that no shape was
    // chosen, and the picker is released in that case too.
    picker->showSelectShapeToView(button, [self, picker](quint64 type) {
        picker->deleteLater();
        if (self && type != 0 && self->mEditAreaViewController)
            self->mEditAreaViewController->addNewShapeWithType(type);
    });
}

// ---- Inspector

std::optional<KRInspectorType> KREditPageViewController::inspectorTypeForSelection()
{
    // Tells two cases apart that look alike: an empty result means nothing is selected, while
    // KRInspectorType::none means the selected object has no inspector. updateObjectEditView
    // treats them differently.
    const KRObjectOperation& objects = objectOperation();
    // Tested before the first object is looked at, so a mixed selection gets the standard edits
    // and not the inspector of whichever object comes first.
    if (objects.isMultipleSelected())
        return KRInspectorType::standardEdit;
    const auto first = objects.selectedFirstObject();
    if (!first)
        return std::nullopt;
    const KRObject& object = *first;
    // An empty frame has no photo to edit, so it gives none, which closes the column, while a
    // filled one opens the photo inspector.
    if (isExactly<KRPhotoFrameObject>(object))
        return static_cast<const KRPhotoFrameObject&>(object).hasImage() ? KRInspectorType::photoEdit : KRInspectorType::none;
    if (isExactly<KRAdditionalImageObject>(object))
        return KRInspectorType::photoEdit;
    if (isExactly<KRStampObject>(object))
        return KRInspectorType::stampEdit;
    if (isExactly<KRTextObject>(object) || isExactly<KRAddressTextObject>(object))
        return KRInspectorType::textEdit;
    if (isExactly<KRShapeObject>(object))
        return KRInspectorType::shapeEdit;
    if (isExactly<KRSenderObject>(object))
        return static_cast<const KRSenderObject&>(object).canOperation() ? KRInspectorType::standardEdit
                                                                         : KRInspectorType::none;
    // Objects of a class not compared above, such as KRDateObject, end here and have no inspector
    // of their own.
    return KRInspectorType::none;
}

void KREditPageViewController::updateObjectEditView()
{
    const std::optional<KRInspectorType> type = inspectorTypeForSelection();
    if (!type) {
        // The stamp list is used with nothing selected, so losing the selection must not close it.
        // Other inspectors belong to an object and close.
        if (mObjectEditViewController->editViewType() == KRInspectorType::stampSelection)
            return;
        updateObjectEditViewWithType(KRInspectorType::none);
        return;
    }
    updateObjectEditViewWithType(*type);
}

// Hands the host its data before the type, then fits the column and the buttons to the result.
void KREditPageViewController::updateObjectEditViewWithType(KRInspectorType type)
{
    const auto entry = currentPageData();
    const auto record = entry ? entry->templateInfo() : nullptr;
    // The host gets a clone, so what it changes in its record does not reach the page's record
    // directly. Without a current page or record it gets null.
    mObjectEditViewController->setTemplateInfo(record ? record->clone() : nullptr);
    mObjectEditViewController->setEditViewType(type);
    // Reads the type back from the host and does not trust the argument, so the column's width
    // follows what the host really shows.
    const bool shown = mObjectEditViewController->editViewType() != KRInspectorType::none;
    mObjectEditView->setVisible(shown);
    mObjectEditView->setFixedWidth(shown ? kInspectorWidth : 0);
    // Comes last, because the buttons take their state from the type the host shows now.
    updateObjectEditButton();
}

void KREditPageViewController::updateObjectEditButton()
{
    const KRInspectorType shown = mObjectEditViewController ? mObjectEditViewController->editViewType() : KRInspectorType::none;
    const auto entry = currentPageData();
    const auto record = entry ? entry->templateInfo() : nullptr;
    struct ButtonState
    {
        uint tag;
        bool enabled;
        KRInspectorType selectedType;
    };
    // The type that selects a button need not be the one it opens. The stamp button opens
    // stampSelection, which disables it while the list is up, and it is drawn selected for
    // stampEdit, when a stamp is being edited. Without a record, the buttons that depend on one
    // are disabled, while disc and card still follow the shown type alone.
    const QList<ButtonState> states = {
        {TagAddPhoto, record && record->canAddImage(), KRInspectorType::photoEdit},
        {TagStamp, shown != KRInspectorType::stampSelection && record && record->canAddStamp(), KRInspectorType::stampEdit},
        {TagAddText, record && record->canAddText(), KRInspectorType::textEdit},
        {TagBackground, shown != KRInspectorType::backgroundSelection && record && record->canSelectBackground(),
         KRInspectorType::backgroundSelection},
        {TagAddShape, record && record->canAddShape(), KRInspectorType::shapeEdit},
        {TagDisc, shown != KRInspectorType::discSetting, KRInspectorType::discSetting},
        {TagCard, shown != KRInspectorType::cardSetting, KRInspectorType::cardSetting},
        {TagLayout, shown != KRInspectorType::layoutEdit && record && record->canEditLayout(), KRInspectorType::layoutEdit},
    };
    for (const ButtonState& state : states) {
        KREditMenuButton* button = editMenuButton(state.tag);
        // While the canvas is disabled the buttons are switched off, but their selected state
        // stays as it was until the next update with the canvas enabled.
        if (!mIsEditAreaEnable) {
            button->setEnabled(false);
            continue;
        }
        button->setEnabled(state.enabled);
        button->setSelected(shown == state.selectedType);
    }
}
