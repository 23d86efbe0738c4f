/*
 * Fills the table through which pages make layout objects from records and save them again, so
 * that page code can treat the kinds alike. One function per kind sets both halves of its entry,
 * and the table is put together once, on first use.
 */
#include "KRPageKinds.h"

#include "KRAdditionalImageObject.h"
#include "KRShapeObject.h"
#include "KRStampObject.h"
#include "KRTextObject.h"

namespace {

void addTextKind(KRPageKinds& kinds)
{
    kinds.text.make = [](const std::shared_ptr<KRTemplateMessage>& message, double scale) -> std::shared_ptr<KRObject> {
        return KRTextObject::initWithTemplateMessage(message, scale);
    };
    // The cast is unchecked, so callers must pass only objects of this exact class; the same holds
    // for the other save functions.
    kinds.text.save = [](KRObject& object) { return static_cast<KRTextObject&>(object).createTemplateMessage(); };
}

void addStampKind(KRPageKinds& kinds)
{
    kinds.stamp.make = [](const std::shared_ptr<KRTemplateClipArt>& clipArt, double scale) -> std::shared_ptr<KRObject> {
        return KRStampObject::initWithClipArt(clipArt, scale);
    };
    kinds.stamp.save = [](KRObject& object) { return static_cast<KRStampObject&>(object).createTemplateClipart(); };
}

void addShapeKind(KRPageKinds& kinds)
{
    kinds.shape.make = [](const std::shared_ptr<KRTemplateShape>& shape, double scale) -> std::shared_ptr<KRObject> {
        // The shape is made from a reference, so a null record has to be caught before it is
        // dereferenced.
        return shape ? KRShapeObject::initWithTemplateShape(*shape, scale) : nullptr;
    };
    kinds.shape.save = [](KRObject& object) { return static_cast<KRShapeObject&>(object).createTemplateShape(); };
}

void addAdditionalImageKind(KRPageKinds& kinds)
{
    kinds.additionalImage.make = [](const std::shared_ptr<KRTemplatePhoto>& photo, double scale) -> std::shared_ptr<KRObject> {
        return KRAdditionalImageObject::initWithTemplatePhoto(photo, scale);
    };
    kinds.additionalImage.save
        = [](KRObject& object) { return static_cast<KRAdditionalImageObject&>(object).createTemplatePhoto(); };
}

KRPageKinds applicationKinds()
{
    // Entries start empty; a kind whose function is not called here stays unbuilt, and pages then
    // keep its records as read.
    KRPageKinds kinds;
    addTextKind(kinds);
    addStampKind(kinds);
    addShapeKind(kinds);
    addAdditionalImageKind(kinds);
    return kinds;
}

}  // namespace

KRPageKinds& KRPageKinds::shared()
{
    // All callers share this one table, so a change made through the returned reference affects
    // every page.
    static KRPageKinds kinds = applicationKinds();
    return kinds;
}
