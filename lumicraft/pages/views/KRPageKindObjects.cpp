/*
 * Turns a layout's records into page objects, turns objects back into records on saving, and keeps
 * the per-class lists behind the object limits. The static functions work through the entries of
 * KRPageKinds and leave viewing and listing to the callbacks they are given; they do not touch the
 * lists. The lists change only through append() and remove(), so the limit check is right only if
 * the page calls these for every object it adds or takes away.
 */
#include "KRPageKindObjects.h"

#include "KRErrorUtils.h"
#include "KRPageKinds.h"
#include "KRSafePath.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"

namespace {

// The records of the objects of one kind on the page, bottom to top.
template<class Record>
KRRecordList<Record> recordsOf(const KRPageKind<Record>& kind, const QList<std::shared_ptr<KRObject>>& objects)
{
    // Every object must be of the kind's own class, since the save functions cast without
    // checking. An object that yields no record is left out.
    KRRecordList<Record> records;
    for (const auto& object : objects) {
        if (auto record = kind.save(*object))
            records.append(record);
    }
    return records;
}

// Those records, or the records as read when the page does not build the kind.
template<class Record>
std::optional<KRRecordList<Record>> savedRecords(const KRPageKind<Record>& kind,
                                                 const QList<std::shared_ptr<KRObject>>& objects,
                                                 const std::optional<KRRecordList<Record>>& read)
{
    // A built kind without objects gives an empty list, which clears the layout's records. A kind
    // that is not built gives back what was read, including no list at all.
    return kind.isBuilt() ? std::optional(recordsOf(kind, objects)) : read;
}

}  // namespace

void KRPageKindObjects::makeObjects(const KRTemplateInfo& templateInfo, KRTemplatePaperSizeObject& layout, double scale,
                                    const std::function<void(const std::shared_ptr<KRObject>&)>& add)
{
    const KRPageKinds& kinds = KRPageKinds::shared();
    if (kinds.stamp.isBuilt() && layout.cliparts()) {
        // The found path is stored in the record itself, which is why the layout is not const; a
        // path already present is kept.
        for (const auto& clipart : *layout.cliparts()) {
            // A name that is not one file of the template's folder is a missing file.
            if (!clipart->filePath() && templateInfo.directory())
                clipart->setFilePath(
                    KRSafePath::childPath(*templateInfo.directory(), clipart->clipartName().value_or(QString())));
            // The result of make goes on unchecked here and below, so add has to cope with null.
            add(kinds.stamp.make(clipart, scale));
        }
    }
    if (kinds.text.isBuilt() && layout.messages()) {
        for (const auto& message : *layout.messages())
            add(kinds.text.make(message, scale));
    }
    if (kinds.shape.isBuilt() && layout.shapes()) {
        for (const auto& shape : *layout.shapes())
            add(kinds.shape.make(shape, scale));
    }
    if (kinds.additionalImage.isBuilt() && layout.photos()) {
        for (const auto& photo : *layout.photos()) {
            // The photos list also holds records with other frame indices, which are not free
            // images and are skipped.
            if (photo->frameIndex() == -1)
                add(kinds.additionalImage.make(photo, scale));
        }
    }
}

KRRecordList<KRTemplatePhoto> KRPageKindObjects::freeImageRecords(const QList<std::shared_ptr<KRObject>>& objects,
                                                                  const std::optional<KRRecordList<KRTemplatePhoto>>& read)
{
    const KRPageKind<KRTemplatePhoto>& freeImages = KRPageKinds::shared().additionalImage;
    if (freeImages.isBuilt())
        return recordsOf(freeImages, objects);
    // Keeps the records of a kind the page cannot show from being lost on saving: of photos with
    // frame indices 0, 1 and -1, only the last is returned.
    KRRecordList<KRTemplatePhoto> asRead;
    for (const auto& photo : read.value_or(KRRecordList<KRTemplatePhoto>())) {
        if (photo->frameIndex() == -1)
            asRead.append(photo);
    }
    return asRead;
}

void KRPageKindObjects::saveObjects(KRTemplatePaperSizeObject& layout,
                                    const std::function<QList<std::shared_ptr<KRObject>>(KRObjectClass)>& objectsOf)
{
    const KRPageKinds& kinds = KRPageKinds::shared();
    // The layout's current records serve as the fallback, so they are read before the setter
    // replaces them. Photos are not written here; their free image part comes from
    // freeImageRecords().
    layout.setCliparts(savedRecords(kinds.stamp, objectsOf(KRObjectClass::Stamp), layout.cliparts()));
    layout.setMessages(savedRecords(kinds.text, objectsOf(KRObjectClass::Text), layout.messages()));
    layout.setShapes(savedRecords(kinds.shape, objectsOf(KRObjectClass::Shape), layout.shapes()));
}

QList<std::shared_ptr<KRObject>>* KRPageKindObjects::listForClass(KRObjectClass objectClass)
{
    // Null for any other class is what makes append() and remove() ignore such objects.
    switch (objectClass) {
    case KRObjectClass::AdditionalImage: return &mAdditionalImages;
    case KRObjectClass::Stamp: return &mStampObjects;
    case KRObjectClass::Text: return &mTextObjects;
    case KRObjectClass::Shape: return &mShapeObjects;
    default: return nullptr;
    }
}

void KRPageKindObjects::append(const std::shared_ptr<KRObject>& object)
{
    // Duplicates are not filtered: an object appended twice counts twice towards its limit.
    if (auto* list = object ? listForClass(object->objectClass()) : nullptr)
        list->append(object);
}

// Matches by pointer and drops a single entry; an object that is not listed changes nothing.
// Taking it off its view is left to the caller.
void KRPageKindObjects::remove(const std::shared_ptr<KRObject>& object)
{
    // object may be the list's own entry: it is not read after leaving the list.
    if (auto* list = object ? listForClass(object->objectClass()) : nullptr)
        list->removeOne(std::shared_ptr<KRObject>(object));
}

KRLimitedObjectType KRPageKindObjects::objectTypeWithClass(KRObjectClass objectClass)
{
    switch (objectClass) {
    case KRObjectClass::AdditionalImage: return KRLimitedObjectType::image;
    case KRObjectClass::Stamp: return KRLimitedObjectType::stamp;
    case KRObjectClass::Text: return KRLimitedObjectType::text;
    case KRObjectClass::Shape: return KRLimitedObjectType::shape;
    default: return KRLimitedObjectType::none;
    }
}

bool KRPageKindObjects::checkOverLimitForObjectType(KRLimitedObjectType objectType) const
{
    // True means there is room, despite the name. With 29 stamps and a limit of 30 one more fits;
    // with 30 the alert appears and the answer is false.
    qsizetype count = 0;
    qsizetype limit = 0;
    switch (objectType) {
    case KRLimitedObjectType::image: count = mAdditionalImages.size(), limit = kAdditionalImageLimit; break;
    case KRLimitedObjectType::stamp: count = mStampObjects.size(), limit = kStampLimit; break;
    case KRLimitedObjectType::text: count = mTextObjects.size(), limit = kTextLimit; break;
    case KRLimitedObjectType::shape: count = mShapeObjects.size(), limit = kShapeLimit; break;
    // Kinds without a limit can always be added.
    default: return true;
    }
    if (count < limit)
        return true;
    KRErrorUtils::showOverLimitMessageWithObjectType(objectType);
    return false;
}
