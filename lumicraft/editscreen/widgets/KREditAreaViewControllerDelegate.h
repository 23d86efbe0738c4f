#pragma once

#include <QtGlobal>

// What the edit area tells the edit page that hosts it. Not owned by the edit area.
class KREditAreaViewControllerDelegate
{
public:
    virtual ~KREditAreaViewControllerDelegate() = default;

    // The selection changed; the selection handles are up to date.
    virtual void editAreaDidChangeSelect() = 0;
    // Objects changed, an object was added, or the undo history was emptied.
    virtual void editAreaDidUpdate() = 0;
    // False when in-place text editing starts (the rest of the screen is to be disabled), true
    // when it ends.
    virtual void editAreaDidChangeStatus(bool enabled) = 0;
    // The information bar's action that turns to the card's other side; the card switch sends it.
    static constexpr quint64 switchCardAction = 0;
    // A button of the information bar was used, by its tag.
    virtual void informationViewDidButtonAction(quint64 action) = 0;
    // An undo or redo put back the choice of printing with margins (true) or borderless (false).
    virtual void editAreaDidRestoreMargins(bool /*withMargins*/) { }
};
