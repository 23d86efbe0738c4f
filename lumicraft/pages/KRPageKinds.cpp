/*
 * Builds the shared table of functions that make a text object from a template message and save it
 * back; the table is filled on first use.
 */
#include "KRPageKinds.h"

#include "KRTextObject.h"

namespace {

void addTextKind(KRPageKinds& kinds)
{
    kinds.text.make = [](const std::shared_ptr<KRTemplateMessage>& message, double scale) -> std::shared_ptr<KRObject> {
        return KRTextObject::initWithTemplateMessage(message, scale);
    };
    // The cast is unchecked, so save must be given a KRTextObject.
    kinds.text.save = [](KRObject& object) { return static_cast<KRTextObject&>(object).createTemplateMessage(); };
}

KRPageKinds applicationKinds()
{
    KRPageKinds kinds;
    addTextKind(kinds);
    return kinds;
}

}  // namespace

KRPageKinds& KRPageKinds::shared()
{
    static KRPageKinds kinds = applicationKinds();
    return kinds;
}
