#pragma once

#include "KRObjectOperationContext.h"

#include <memory>

class KRAddressSideEditors;
class KRObject;
class KRObjectEditRecorder;
class KRObjectPhotoCommands;
class KRObjectSelection;
class KRTextObject;

// Which editor the selection opens: after a double click the editor of the object's exact class,
// on a single selection the editor of an empty object, and the in-place editor of a text frame.
// Main thread only.
class KRObjectEditors
{
public:
    KRObjectEditors(const KRObjectOperationContext& context, KRObjectSelection& selection, KRObjectEditRecorder& recorder,
                    KRObjectPhotoCommands& photoCommands, KRAddressSideEditors& addressSide);

    // Selects object, then on the next turn of the main queue opens the editor of its exact class.
    void didDoubleClick(const std::shared_ptr<KRObject>& object);
    // One selected text opens its in-place editor, else an empty object its editor.
    void editSelectObject();
    // A single selected empty frame photo opens the photo chooser, an address block without an
    // address the form for a new one, a sender block without a shown sender the sender window.
    void editEmptyObject();
    // Opens the in-place editor of a text frame; a changed text is one undo step.
    void editText(const std::shared_ptr<KRTextObject>& text);

private:
    // The editor of object's exact class, opened after a double click.
    void openDoubleClickEditor(const std::shared_ptr<KRObject>& object);

    const KRObjectOperationContext& mContext;
    KRObjectSelection& mSelection;
    KRObjectEditRecorder& mRecorder;
    KRObjectPhotoCommands& mPhotoCommands;
    KRAddressSideEditors& mAddressSide;
};
