#pragma once

#include "KREditPageManagers.h"
#include "KRStandardEditTypes.h"

#include <QtGlobal>

class KREditPageViewController;
class KRKeyEvent;

// The edit page's keys and menu commands: a key press or main-menu command turned into an edit
// command, the easy edits and alignments of the standard edit panel, the main menu's edit items
// enabled for the page, and the undo history cleared. Holds the arrow-key move reserved in the undo
// history until its key is released. Main thread only.
class KREditPageCommands
{
public:
    KREditPageCommands(KREditPageViewController& page, const KREditPageManagers& managers);

    // True when the page handled the key or command.
    bool keyDown(const KRKeyEvent& event);
    bool keyUp(const KRKeyEvent& event);
    // 1 expand, 2 shrink, 3 order up, 4 order down, 5 turn right, 6 centre, 7 delete.
    void easyEditActionWithType(KREasyEditType type);
    void alignOperationWithType(KRAlignType type);
    void updateMenuStatus();
    // Decides an arrow-key move still reserved (its release was lost).
    void decidePendingKeyMove();
    // Empties the undo history; a reserved arrow-key move goes with it.
    void clearUndoRedoRecord();

private:
    bool isMenuItemDisabled(qint64 keyType) const;
    void trackStandardEdit(quint8 bit);

    KREditPageViewController& mPage;
    KREditPageManagers mManagers;
    bool mIsKeyMovePending = false;
};
