/*
 * Captures what is needed to bring one object back to an earlier state, and removes the cached
 * photo files of copies that are no longer wanted. The record type governs everything: it decides
 * whether the object is copied or shared, which extra fields are filled and whether files may be
 * deleted. A snapshot can be turned into another type later through changeType.
 */
#include "KRUndoRedoData.h"

#include "KRAdditionalImageObject.h"
#include "KREffectInfo.h"
#include "KRObject.h"
#include "KRPhotoFrameObject.h"
#include "KRVivoraInfo.h"

std::shared_ptr<KRUndoRedoData> KRUndoRedoData::initWithType(KRUndoRecordType type, const std::shared_ptr<KRObject>& object)
{
    auto data = std::make_shared<KRUndoRedoData>();
    // The type has to be set first, since setObjectData reads it to choose between copy and live
    // object.
    data->mType = type;
    data->setObjectData(object);
    return data;
}

bool KRUndoRedoData::holdsCopyForType(KRUndoRecordType type)
{
    // A type belongs here if applying it reads old content from recordObject(). addressText, for
    // example, takes its font values from the copy after the object on the page has changed.
    switch (type) {
    case KRUndoRecordType::remove:
    case KRUndoRecordType::textProperty:
    case KRUndoRecordType::shapeProperty:
    case KRUndoRecordType::photoCorrection:
    case KRUndoRecordType::applyAllPhotos:
    case KRUndoRecordType::photoReplace:
    case KRUndoRecordType::addressText: return true;
    default: return false;
    }
}

void KRUndoRedoData::setObjectData(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    mRecordObject = holdsCopyForType(mType) ? object->deepCopy() : object;
    mObjectID = object->objectId();
    mFrame = object->frame();
    mPrintFrame = object->printingFrame();
    mRotate = object->frameRotation();
    mWorkspaceNumber = object->workSpaceNumber();
    mZIndex = object->zIndex();
    // Clearing drops the siblings of an earlier call. An object without a superview leaves the map
    // empty, and revertZIndexWithData then does nothing.
    mObjectsZIndex.clear();
    if (const ViewNode* parent = object->superview()) {
        for (const auto& view : parent->subviews()) {
            if (const auto* sibling = dynamic_cast<const KRObject*>(view.get()))
                mObjectsZIndex.insert(sibling->objectId(), sibling->zIndex());
        }
    }
    if (mType == KRUndoRecordType::trimming && object->objectClass() == KRObjectClass::AdditionalImage) {
        if (const auto* image = dynamic_cast<const KRAdditionalImageObject*>(object.get())) {
            mTrimmingType = image->trimmingType();
            mTrimmedRect = image->trimmedRect();
        }
    }
    if (mType == KRUndoRecordType::remove && object->objectClass() == KRObjectClass::PhotoFrame)
        recordPhotoFrameData();
}

void KRUndoRedoData::changeType(KRUndoRecordType type)
{
    if (type == KRUndoRecordType::remove && mType == KRUndoRecordType::remove)
        return;  // already a copy: a second one would only leave the first one's files behind
    mType = type;
    if (type != KRUndoRecordType::remove || !mRecordObject)
        return;
    mRecordObject->setFrame(mFrame, mRotate);
    // The geometry and stacking fields keep the values of the first snapshot; just the object, and
    // for a frame photo its image data, are taken anew.
    mRecordObject = mRecordObject->deepCopy();
    if (mRecordObject && mRecordObject->objectClass() == KRObjectClass::PhotoFrame)
        recordPhotoFrameData();
}

void KRUndoRedoData::recordPhotoFrameData()
{
    const auto* photo = dynamic_cast<const KRPhotoObject*>(mRecordObject.get());
    if (!photo)
        return;
    mOriginalImagePath = photo->originalPath();
    mVivoraInfo = photo->vivoraInfo() ? photo->vivoraInfo()->clone() : nullptr;
    mEffectInfo = photo->effectInfo() ? photo->effectInfo()->clone() : nullptr;
    mManageID = photo->manageID();
}

void KRUndoRedoData::deleteData()
{
    // The types listed here all hold deep copies. A type that shares the live object must stay
    // out, or removeCacheImage would run on a photo the page may still show.
    switch (mType) {
    case KRUndoRecordType::remove:
    case KRUndoRecordType::photoCorrection:
    case KRUndoRecordType::applyAllPhotos:
    case KRUndoRecordType::photoReplace:
        if (auto* photo = dynamic_cast<KRPhotoObject*>(mRecordObject.get()))
            photo->removeCacheImage();
        break;
    default: break;
    }
}

int KRUndoRedoZIndexSort(const KRUndoRedoData& first, const KRUndoRedoData& second)
{
    if (first.zIndex() == second.zIndex())
        return 0;
    // Compared and not subtracted, because a qint64 difference can be lost in an int: 4294967296
    // would be cut to 0 and read as equal.
    return first.zIndex() > second.zIndex() ? 1 : -1;
}
