#pragma once

#include "KRAddressDataInfo.h"
#include "KRObjectOperationContext.h"

#include <memory>
#include <optional>

class KRObject;
class KRObjectEditRecorder;
class KRObjectSelection;
class KRSenderObject;

// The editors of a postcard's address side: the address form over the recipient block and its
// texts, and the sender window over the sender block. Main thread only.
class KRAddressSideEditors
{
public:
    KRAddressSideEditors(const KRObjectOperationContext& context, KRObjectSelection& selection, KRObjectEditRecorder& recorder);

    // The address an address block or address text shows; none for any other object.
    static std::optional<KRAddressDataInfo> addressDataWithObject(const std::shared_ptr<KRObject>& object);
    // Opens the address form for data, or for a new address (none), which is then selected for
    // printing. A registered change goes to the current page, deselects everything and empties
    // both undo stacks: it cannot be undone, nor anything before it.
    void editAddress(const std::optional<KRAddressDataInfo>& data);
    // Opens the sender window for the loaded design; on OK the block shows the stored sender and is
    // deselected when there is none to show. No undo step.
    void editSender(const std::shared_ptr<KRSenderObject>& sender);
    // Tells the delegate that the current page shows another address.
    void addressDataDidUpdate(const KRAddressDataInfo& data);

private:
    const KRObjectOperationContext& mContext;
    KRObjectSelection& mSelection;
    KRObjectEditRecorder& mRecorder;
};
