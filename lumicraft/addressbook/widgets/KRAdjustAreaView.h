#pragma once

#include "KRFlipView.h"

class KRAdjustAreaViewDelegate;

// The area of the sender layout editor: the root of its view tree, holding the background crop and
// the work space with the sender boxes. A press on the area itself (not on a box) reaches the
// delegate.
class KRAdjustAreaView : public KRFlipView
{
public:
    using KRFlipView::KRFlipView;

    // The editor, not owned; none by default.
    KRAdjustAreaViewDelegate* delegate() const { return mDelegate; }
    void setDelegate(KRAdjustAreaViewDelegate* delegate) { mDelegate = delegate; }

    // The base behaviour, then the delegate's viewDidClick().
    void mouseDown(const ViewEvent& event) override;

private:
    KRAdjustAreaViewDelegate* mDelegate = nullptr;
};
