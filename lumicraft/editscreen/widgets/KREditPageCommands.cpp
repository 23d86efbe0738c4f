/*
 * Turns key presses and menu commands into calls on the object operations, the page and the
 * canvas, and keeps the undo history in step with them. Arrow moves are the special case: a move
 * can stay reserved in the undo history while the key is down, and mIsKeyMovePending remembers
 * that until keyUp, another key or decidePendingKeyMove settles it. The order, rotate, size and
 * centre keys go through easyEditActionWithType, so they are tracked and refreshed like the
 * panel's edits. updateMenuStatus pushes the matching enabled states to the shell.
 */
#include "KREditPageCommands.h"

#include "KRApplicationShell.h"
#include "KREditDataManager.h"
#include "KREditPageViewController.h"
#include "KRKeyType.h"
#include "KRObjectOperation.h"
#include "KRStandardEditOperation.h"
#include "KRUndoRedoManager.h"
#include "analytics/KREditTracker.h"

namespace {
// A range test: it needs the four arrow types numbered in a row, with Up first, Left last and no
// other key between.
bool isArrowKey(unsigned type)
{
    return type >= KRKeyTypeUp && type <= KRKeyTypeLeft;
}

// Edit-tracker bits of the standard edits.
constexpr quint8 kTrackSize = 0x01;
constexpr quint8 kTrackOrder = 0x02;
constexpr quint8 kTrackRotate = 0x04;
constexpr quint8 kTrackCenter = 0x08;
constexpr quint8 kTrackAlign = 0x10;
}  // namespace

KREditPageCommands::KREditPageCommands(KREditPageViewController& page, const KREditPageManagers& managers)
    : mPage(page)
    , mManagers(managers)
{
}

// ORs the bit in, so repeats change nothing: from 0, expand then rotate gives 0x01 | 0x04 = 0x05,
// and a later shrink leaves it at 0x05.
void KREditPageCommands::trackStandardEdit(quint8 bit)
{
    KREditTracker& tracker = mManagers.tracker;
    tracker.setStandardEditOption(tracker.standardEditOption() | bit);
}

bool KREditPageCommands::isMenuItemDisabled(qint64 keyType) const
{
    // The shell may have no answer for a key type; that counts as enabled, and only an explicit
    // false blocks the key.
    const std::optional<bool> enabled = KRApplicationShell::sharedManager().menuItemEnabledWithKeyType(keyType);
    return enabled.has_value() && !*enabled;
}

void KREditPageCommands::decidePendingKeyMove()
{
    // Without a pending move this does nothing, so it can be called before an action without
    // checking first.
    if (!mIsKeyMovePending)
        return;
    mIsKeyMovePending = false;
    mManagers.undo.decideReserveUndoRecord();
}

void KREditPageCommands::clearUndoRedoRecord()
{
    // The flag goes together with the records: left set, it would make the next key decide a move
    // that is no longer in the history.
    mIsKeyMovePending = false;
    mManagers.undo.clearRecords();
    mPage.executeDidChangeStatusAndBars();
}

bool KREditPageCommands::keyDown(const KRKeyEvent& event)
{
    const unsigned type = event.type();
    // Any other key closes the arrow move first, even if its command turns out disabled below.
    // Undo pressed while an arrow is still held thus finds the move decided rather than reserved.
    // A further arrow press leaves the reservation standing.
    if (!isArrowKey(type))
        decidePendingKeyMove();
    if (isMenuItemDisabled(type))
        return false;
    KRObjectOperation& objects = mManagers.objects;
    KREditAreaViewController* canvas = mPage.editAreaViewController();
    switch (type) {
    case KRKeyTypeCopy: objects.copySelectedObjects(); return true;
    case KRKeyTypePaste: objects.addOfCopyingObject(); return true;
    case KRKeyTypeCut: objects.cutSelectedObjects(); return true;
    case KRKeyTypeDelete: objects.removeSelectedObject(true); return true;
    case KRKeyTypeUp:
    case KRKeyTypeRight:
    case KRKeyTypeDown:
    case KRKeyTypeLeft:
        objects.moveWithEventType(type);
        // Asks the history rather than assuming: a press that reserved no record leaves nothing to
        // decide later.
        mIsKeyMovePending = mManagers.undo.reservedUndoRecord() != nullptr;
        return true;
    // Counts as handled even when there is no canvas to end an edit on.
    case KRKeyTypeEscape:
        if (canvas)
            canvas->endObjectEdit();
        return true;
    case KRKeyTypeUndo: objects.undoEdit(); return true;
    case KRKeyTypeRedo: objects.redoEdit(); return true;
    case KRKeyTypePageBack: mPage.buttonbarActionWithType(KRButtonbarAction::pageBackKey, nullptr); return true;
    case KRKeyTypePageNext: mPage.buttonbarActionWithType(KRButtonbarAction::pageNextKey, nullptr); return true;
    case KRKeyTypePageAdd: mPage.addPageAction(); return true;
    case KRKeyTypePageDuplicate: mPage.duplicatePageAction(); return true;
    case KRKeyTypePageDelete: mPage.deletePage(true, false); return true;
    case KRKeyTypeTrimming: objects.trimSelectedObject(); return true;
    case KRKeyTypeMoveUp: easyEditActionWithType(KREasyEditType::orderUp); return true;
    case KRKeyTypeMoveDown: easyEditActionWithType(KREasyEditType::orderDown); return true;
    case KRKeyTypeRotateRight: easyEditActionWithType(KREasyEditType::rotateRight); return true;
    case KRKeyTypeExpand: easyEditActionWithType(KREasyEditType::expand); return true;
    case KRKeyTypeShrink: easyEditActionWithType(KREasyEditType::shrink); return true;
    case KRKeyTypeMoveCenter: easyEditActionWithType(KREasyEditType::moveCenter); return true;
    case KRKeyTypeOverallView: mPage.buttonbarActionWithType(KRButtonbarAction::overall, nullptr); return true;
    case KRKeyTypeAddressDefault:
        if (canvas)
            canvas->resetAddressAdjustData();
        return true;
    default: return false;
    }
}

bool KREditPageCommands::keyUp(const KRKeyEvent& event)
{
    if (isArrowKey(event.type())) {
        // The release decides without looking at the flag, and the method still returns false
        // afterwards.
        mIsKeyMovePending = false;
        mManagers.undo.decideReserveUndoRecord();
    }
    return false;
}

void KREditPageCommands::easyEditActionWithType(KREasyEditType type)
{
    KRObjectOperation& objects = mManagers.objects;
    switch (type) {
    case KREasyEditType::expand:
        objects.expand();
        trackStandardEdit(kTrackSize);
        break;
    case KREasyEditType::shrink:
        objects.shrink();
        trackStandardEdit(kTrackSize);
        break;
    case KREasyEditType::orderUp:
        objects.selectedObjectChangeOrderUp(true);
        trackStandardEdit(kTrackOrder);
        break;
    case KREasyEditType::orderDown:
        objects.selectedObjectChangeOrderUp(false);
        trackStandardEdit(kTrackOrder);
        break;
    case KREasyEditType::rotateRight:
        objects.rotateRight();
        trackStandardEdit(kTrackRotate);
        break;
    case KREasyEditType::moveCenter:
        objects.moveCenter();
        trackStandardEdit(kTrackCenter);
        break;
    // Deleting has no tracker bit, but it shares the refresh below, as does a type that matches no
    // case.
    case KREasyEditType::remove: objects.removeSelectedObject(true); break;
    default: break;
    }
    mPage.executeDidChangeStatusAndBars();
    if (KREditAreaViewController* canvas = mPage.editAreaViewController())
        canvas->updateView();
    mManagers.standardEdit.executeObjectDidUpdate();
}

void KREditPageCommands::alignOperationWithType(KRAlignType type)
{
    mManagers.objects.alignWithType(type);
    trackStandardEdit(kTrackAlign);
}

void KREditPageCommands::updateMenuStatus()
{
    auto& shell = KRApplicationShell::sharedManager();
    const auto set
        = [&shell](const char* identifier, bool enabled) { shell.setMenuItemEnabled(QLatin1String(identifier), enabled); };
    // One answer serves both save and duplicate. For the page items further down, page numbers
    // count from 1: on page 1 of 3 page_back is off and page_next on, on page 3 the reverse.
    const bool saving = mPage.canSave();
    set("save", saving);
    set("duplicate", saving);
    set("page", !mManagers.session.isSinglePageMode());
    set("page_back", mPage.currentPageNumber() > 1);
    set("page_next", mPage.currentPageNumber() < mPage.pageCount());
    set("page_add", mPage.addPageEnable());
    set("page_duplicate", mPage.duplicatePageEnable());
    set("page_delete", mPage.deletePageEnable());
    const KRObjectOperation& objects = mManagers.objects;
    set("delete", objects.deleteButtonEnable());
    set("trimming", objects.trimButtonEnable());
    set("address_default", mPage.addressAdjustRestButtonEnable());
    set("expand", objects.expandButtonEnable());
    set("shrink", objects.shrinkButtonEnable());
    set("rotate_right", objects.rotateButtonEnable());
    set("move_center", objects.moveCenterEnable());
    set("move_up", objects.moveUpButtonEnable());
    set("move_down", objects.moveDownButtonEnable());
    set("overall_view", mPage.overallButtonEnable());
}
