/*
 * Converts a layout to and from its JSON form, copies it, and manages its element lists and work
 * spaces. Reading fills the fields and then expands the frames to one set per work space; writing
 * reduces them to the set of work space 1, from which the next reading rebuilds the others. Photos
 * and captions are tied to frames by frame index, not by pointer, so the indexes must stay in step
 * when frames change. A list may be none or empty, and the methods here keep the two apart.
 */
#include "KRTemplatePaperSizeObject.h"

#include "KRJsonCoercion.h"
#include "KRTemplateUtility.h"

#include <algorithm>

namespace {
// Frame index of a photo that no frame holds.
constexpr qint64 paperFreePhotoIndex = -1;
// Layouts offer one or two work spaces; a larger count in a file must not multiply the frames
// without bound.
constexpr quint64 workSpaceLimit = 16;
}  // namespace

void KRTemplatePaperSizeObject::parseInfoDictionary(const QJsonObject& dictionary)
{
    mPaperSizeId = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("paperSizeId")));
    mSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    mOrientation = KRTemplateUtility::convertOrientationWithIntegerValue(dictionary.value(QStringLiteral("orientation")));
    mTopleft = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("topleft")));
    mDefaultAddTextFontSize = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("defaultAddTextFontSize")));
    mBackgroundData = initWithDictionary<KRTemplateBackgroundData>(dictionary.value(QStringLiteral("backgroundData")));
    mVergeData = initWithDictionary<KRTemplateVergeData>(dictionary.value(QStringLiteral("vergeData")));
    // When parse returns none, the current list stays in place; the same holds for the lists
    // below. The single records are instead assigned whatever initWithDictionary returns.
    if (auto frames = KRRecordLists::parse<KRTemplateImageFrame>(dictionary.value(QStringLiteral("imageFrames")))) {
        mImageFrames = std::move(frames);
        setImageFramesMatrix();
    }
    if (auto photos = KRRecordLists::parse<KRTemplatePhoto>(dictionary.value(QStringLiteral("photos"))))
        mPhotos = std::move(photos);
    if (auto details = KRRecordLists::parse<KRTemplatePhotoDetail>(dictionary.value(QStringLiteral("photoDetails"))))
        mPhotoDetails = std::move(details);
    if (auto cliparts = KRRecordLists::parse<KRTemplateClipArt>(dictionary.value(QStringLiteral("cliparts"))))
        mCliparts = std::move(cliparts);
    if (auto messages = KRRecordLists::parse<KRTemplateMessage>(dictionary.value(QStringLiteral("messages"))))
        mMessages = std::move(messages);
    if (auto shapes = KRRecordLists::parse<KRTemplateShape>(dictionary.value(QStringLiteral("shapes"))))
        mShapes = std::move(shapes);
    mAddress = initWithDictionary<KRTemplateAddress>(dictionary.value(QStringLiteral("address")));
    mSender = initWithDictionary<KRTemplateSender>(dictionary.value(QStringLiteral("sender")));
    mWorkData = initWithDictionary<KRTemplateWorkData>(dictionary.value(QStringLiteral("workData")));
    // Must come after the frames and the work data are read, since the work space count decides
    // how many sets of frames are made.
    adjustImageFrameToWorkspace();
}

QJsonObject KRTemplatePaperSizeObject::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("paperSizeId"), mPaperSizeId);
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(mSize));
    dictionary.insert(QStringLiteral("orientation"), KRTemplateUtility::integerWithOrientationValue(mOrientation));
    dictionary.insert(QStringLiteral("topleft"), KRTemplateUtility::convertArrayWithPoint(mTopleft));
    dictionary.insert(QStringLiteral("defaultAddTextFontSize"), KRJsonCoercion::number(mDefaultAddTextFontSize));
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("backgroundData"), mBackgroundData);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("vergeData"), mVergeData);
    if (mImageFrames) {
        // The other work spaces are filled again on reading, so writing their frames too would
        // multiply them: 3 frames over 2 spaces are held as 6, and saving all 6 would load as 12.
        const auto frames = haveMultiWorkspaces() ? imageFramesWithWorkspaceNumber(1) : *mImageFrames;
        dictionary.insert(QStringLiteral("imageFrames"), KRRecordLists::array(frames));
    }
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("photos"), mPhotos);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("photoDetails"), mPhotoDetails);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("cliparts"), mCliparts);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("messages"), mMessages);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("shapes"), mShapes);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("address"), mAddress);
    // Goes through sender() instead of the field, so an incomplete sender is treated as none;
    // clone() does the same.
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("sender"), sender());
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("workData"), mWorkData);
    return dictionary;
}

std::shared_ptr<KRTemplatePaperSizeObject> KRTemplatePaperSizeObject::clone() const
{
    // The member-wise copy shares every record with the original until the clones below replace
    // them. A new record field needs its own line here, or both layouts would edit the same
    // object.
    auto copy = std::make_shared<KRTemplatePaperSizeObject>(*this);
    copy->mBackgroundData = KRRecordLists::clone(mBackgroundData);
    copy->mVergeData = KRRecordLists::clone(mVergeData);
    copy->mImageFrames = KRRecordLists::clone(mImageFrames);
    copy->mPhotos = KRRecordLists::clone(mPhotos);
    copy->mPhotoDetails = KRRecordLists::clone(mPhotoDetails);
    copy->mCliparts = KRRecordLists::clone(mCliparts);
    copy->mMessages = KRRecordLists::clone(mMessages);
    copy->mShapes = KRRecordLists::clone(mShapes);
    copy->mAddress = KRRecordLists::clone(mAddress);
    copy->mSender = KRRecordLists::clone(sender());
    copy->mWorkData = KRRecordLists::clone(mWorkData);
    // The copy above brought these along as shared pointers, so they are cleared to keep the two
    // layouts apart.
    copy->mAddressMessages.clear();
    return copy;
}

std::shared_ptr<KRTemplateSender> KRTemplatePaperSizeObject::sender() const
{
    // One side of 0 is enough to hide the sender. The stored record is kept, so completing it
    // later makes it available again.
    if (!mSender || mSender->size().width() == 0 || mSender->size().height() == 0 || !mSender->postcodeGroup()
        || !mSender->addressGroup() || mSender->scale() == 0)
        return nullptr;
    return mSender;
}

std::shared_ptr<KRTemplatePhoto> KRTemplatePaperSizeObject::framePhotoWithImageFrame(const KRTemplateImageFrame& frame) const
{
    if (!mPhotos)
        return nullptr;
    // Matches on the index alone, without looking at work spaces; null entries are skipped.
    for (const auto& photo : *mPhotos) {
        if (photo && photo->frameIndex() == frame.index())
            return photo;
    }
    return nullptr;
}

std::shared_ptr<KRTemplatePhotoDetail>
KRTemplatePaperSizeObject::photoDetailWithImageFrame(const KRTemplateImageFrame& frame) const
{
    if (!mPhotoDetails)
        return nullptr;
    for (const auto& detail : *mPhotoDetails) {
        if (detail && detail->frameIndex() == frame.index())
            return detail;
    }
    return nullptr;
}

qsizetype KRTemplatePaperSizeObject::hasImageFramesCount() const
{
    return mImageFrames ? mImageFrames->size() : 0;
}

void KRTemplatePaperSizeObject::resetObjects()
{
    // Frames, captions, background, border settings, address and work data stay as they are.
    mPhotos = KRRecordList<KRTemplatePhoto>();
    mCliparts = KRRecordList<KRTemplateClipArt>();
    mMessages = KRRecordList<KRTemplateMessage>();
    mShapes = KRRecordList<KRTemplateShape>();
    mSender = nullptr;
}

void KRTemplatePaperSizeObject::removeFramePhotos()
{
    if (!mPhotos)
        return;
    // Null entries are dropped together with the framed photos.
    mPhotos->removeIf([](const auto& photo) { return !photo || photo->frameIndex() != paperFreePhotoIndex; });
}

void KRTemplatePaperSizeObject::addPhotosWithArray(const KRRecordList<KRTemplatePhoto>& photos)
{
    // Adding nothing keeps a missing list missing instead of turning it into an empty one.
    if (photos.isEmpty())
        return;
    if (!mPhotos)
        mPhotos = KRRecordList<KRTemplatePhoto>();
    mPhotos->append(photos);
}

bool KRTemplatePaperSizeObject::haveMultiWorkspaces() const
{
    return mWorkData && mWorkData->maxWorkSpaceCount() > 1;
}

quint64 KRTemplatePaperSizeObject::workSpaceCount() const
{
    // No work data gives 0, a count of 1 stays 1, and 40 is cut to 16.
    return mWorkData ? std::min(mWorkData->maxWorkSpaceCount(), workSpaceLimit) : 0;
}

KRRecordList<KRTemplateImageFrame> KRTemplatePaperSizeObject::imageFramesWithWorkspaceNumber(qint64 number) const
{
    // The list is new but holds the layout's own frame records, so changing a frame through it
    // changes the layout.
    KRRecordList<KRTemplateImageFrame> frames;
    if (!mImageFrames)
        return frames;
    for (const auto& frame : *mImageFrames) {
        if (frame && frame->worksSaceNumber() == number)
            frames.append(frame);
    }
    return frames;
}

// Gives every non-null frame one entry per work space, ordered by space: the original in its own
// space, clones in the others. With 3 frames and 2 spaces that makes 6. A frame numbered outside
// the range, such as 0, is represented by clones only. A second call would start from those 6 and
// make 12, so it must run just once on frames as read.
void KRTemplatePaperSizeObject::adjustImageFrameToWorkspace()
{
    if (!haveMultiWorkspaces() || !mImageFrames)
        return;
    const KRRecordList<KRTemplateImageFrame> asRead = *mImageFrames;
    const qint64 count = asRead.size();
    KRRecordList<KRTemplateImageFrame> frames;
    for (qint64 workSpace = 1; workSpace <= qint64(workSpaceCount()); ++workSpace) {
        for (const auto& frame : asRead) {
            if (!frame)
                continue;
            if (frame->worksSaceNumber() == workSpace) {
                frames.append(frame);
            } else {
                auto copy = frame->clone();
                copy->setIndex(count * workSpace);
                copy->setWorksSaceNumber(workSpace);
                frames.append(copy);
            }
        }
    }
    mImageFrames = frames;
    // The row and column lists computed while reading were for the frames before they were
    // expanded.
    setImageFramesMatrix();
}

bool KRTemplatePaperSizeObject::hasEditedWithWorkNumber(qint64 number) const
{
    if (mBackgroundData && !mBackgroundData->isEmpty())
        return true;
    if (mPhotos) {
        for (const auto& photo : *mPhotos) {
            if (!photo)
                continue;
            // A free photo carries its own work space number. A framed photo belongs to the space
            // of the frame with its index, so its own number is not consulted.
            if (photo->frameIndex() == paperFreePhotoIndex) {
                if (photo->workSpaceNumber() == number)
                    return true;
                continue;
            }
            for (const auto& frame : imageFramesWithWorkspaceNumber(number)) {
                if (frame->index() == photo->frameIndex())
                    return true;
            }
        }
    }
    // A list that is none counts as holding nothing, and null entries are passed over.
    auto anyIn = [number](const auto& list) {
        return list && std::any_of(list->begin(), list->end(), [number](const auto& element) {
                   return element && element->workSpaceNumber() == number;
               });
    };
    return anyIn(mCliparts) || anyIn(mMessages) || anyIn(mShapes);
}
