/*
 * Opens a new design sheet per request and holds its controller in a member, since the answer
 * arrives later through a callback.
 */
#include "KRDesignSelectionWindowServices.h"

#include "KRDesignSelectionWindowController.h"

KRDesignSelectionWindowServices::KRDesignSelectionWindowServices() = default;

KRDesignSelectionWindowServices::~KRDesignSelectionWindowServices() = default;

void KRDesignSelectionWindowServices::showDesignSelection(const Completion& completion)
{
    mDesignSelectWindow = std::make_shared<KRDesignSelectionWindowController>();
    mDesignSelectWindow->showDesignSelection(completion);
}
