#pragma once

class QNativeGestureEvent;

// The main view controller as the pages know it. Every operation is optional: the base does
// nothing.
class KRBasePageViewControllerDelegate
{
public:
    virtual ~KRBasePageViewControllerDelegate() = default;

    virtual void didChangeViewScale(double) { }
    virtual void didChangeStatus() { }
    virtual void needUpdateBottomBar() { }
    virtual void needToolbarItemUpdate() { }
    virtual void pageMagnifyWithEvent(const QNativeGestureEvent&) { }
    // The page asks to go forward (a purpose or design was chosen).
    virtual void selectGoNextAction() { }
};
