/*
 * Hands a press to the base view, then to the delegate.
 */
#include "KRAdjustAreaView.h"

#include "KRAdjustAreaViewDelegate.h"

void KRAdjustAreaView::mouseDown(const ViewEvent& event)
{
    KRFlipView::mouseDown(event);
    if (mDelegate)
        mDelegate->viewDidClick();
}
