#pragma once

#include "KRCardSelect.h"
#include "KRObjectEditViewBaseController.h"

#include <QtGlobal>

#include <memory>

class KRTemplateBackgroundPattern;

// What an inspector asks of the page through the inspector host, and what the host tells the edit
// page: each operation does nothing unless the receiver answers it. The host is the inspectors'
// delegate and passes every request on to its own delegate, the edit page.
class KRObjectEditViewControllerDelegate : public KRObjectEditViewBaseDelegate
{
public:
    // The page orientation asked for: 0 portrait, 1 landscape.
    virtual void orientationDidChange(quint64 orientation) { Q_UNUSED(orientation) }
    // The card faces that take the design: 0 all pages, 1 card 1, 2 card 2.
    virtual void enableCardSelectDidChange(KRCardSelect selection) { Q_UNUSED(selection) }
    // The new background of the current page, to be applied inside one undo record of type 14
    // that holds the pattern the page shows now.
    virtual void backgroundDidChange(const std::shared_ptr<KRTemplateBackgroundPattern>& pattern) { Q_UNUSED(pattern) }
    // The inspector column was closed; it is already empty.
    virtual void objectEditDidClose() { }
};

// Reaches the edit page's side of an inspector's delegate; null when the delegate has none.
inline KRObjectEditViewControllerDelegate* KRInspectorDelegate(const KRObjectEditViewBaseController& inspector)
{
    return dynamic_cast<KRObjectEditViewControllerDelegate*>(inspector.delegate());
}
