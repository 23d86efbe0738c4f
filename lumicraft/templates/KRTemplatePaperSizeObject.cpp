#include "KRTemplatePaperSizeObject.h"

#include "KRJsonCoercion.h"
#include "KRTemplateUtility.h"

#include <algorithm>

namespace {
constexpr qint64 freePhotoIndex = -1;
// Layouts offer one or two work spaces; a larger count in a file must not multiply the frames
// without bound.
constexpr quint64 workSpaceLimit = 16;
}  // namespace

void KRTemplatePaperSizeObject::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_paperSizeId = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("paperSizeId")));
    m_size = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    m_orientation = KRTemplateUtility::convertOrientationWithIntegerValue(dictionary.value(QStringLiteral("orientation")));
    m_topleft = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("topleft")));
    m_defaultAddTextFontSize = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("defaultAddTextFontSize")));
    m_backgroundData = initWithDictionary<KRTemplateBackgroundData>(dictionary.value(QStringLiteral("backgroundData")));
    m_vergeData = initWithDictionary<KRTemplateVergeData>(dictionary.value(QStringLiteral("vergeData")));
    if (auto frames = KRRecordLists::parse<KRTemplateImageFrame>(dictionary.value(QStringLiteral("imageFrames")))) {
        m_imageFrames = std::move(frames);
        setImageFramesMatrix();
    }
    if (auto photos = KRRecordLists::parse<KRTemplatePhoto>(dictionary.value(QStringLiteral("photos"))))
        m_photos = std::move(photos);
    if (auto details = KRRecordLists::parse<KRTemplatePhotoDetail>(dictionary.value(QStringLiteral("photoDetails"))))
        m_photoDetails = std::move(details);
    if (auto cliparts = KRRecordLists::parse<KRTemplateClipArt>(dictionary.value(QStringLiteral("cliparts"))))
        m_cliparts = std::move(cliparts);
    if (auto messages = KRRecordLists::parse<KRTemplateMessage>(dictionary.value(QStringLiteral("messages"))))
        m_messages = std::move(messages);
    if (auto shapes = KRRecordLists::parse<KRTemplateShape>(dictionary.value(QStringLiteral("shapes"))))
        m_shapes = std::move(shapes);
    m_address = initWithDictionary<KRTemplateAddress>(dictionary.value(QStringLiteral("address")));
    m_sender = initWithDictionary<KRTemplateSender>(dictionary.value(QStringLiteral("sender")));
    m_workData = initWithDictionary<KRTemplateWorkData>(dictionary.value(QStringLiteral("workData")));
    adjustImageFrameToWorkspace();
}

QJsonObject KRTemplatePaperSizeObject::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("paperSizeId"), m_paperSizeId);
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(m_size));
    dictionary.insert(QStringLiteral("orientation"), KRTemplateUtility::integerWithOrientationValue(m_orientation));
    dictionary.insert(QStringLiteral("topleft"), KRTemplateUtility::convertArrayWithPoint(m_topleft));
    dictionary.insert(QStringLiteral("defaultAddTextFontSize"), KRJsonCoercion::number(m_defaultAddTextFontSize));
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("backgroundData"), m_backgroundData);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("vergeData"), m_vergeData);
    if (m_imageFrames) {
        const auto frames = haveMultiWorkspaces() ? imageFramesWithWorkspaceNumber(1) : *m_imageFrames;
        dictionary.insert(QStringLiteral("imageFrames"), KRRecordLists::array(frames));
    }
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("photos"), m_photos);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("photoDetails"), m_photoDetails);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("cliparts"), m_cliparts);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("messages"), m_messages);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("shapes"), m_shapes);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("address"), m_address);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("sender"), sender());
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("workData"), m_workData);
    return dictionary;
}

std::shared_ptr<KRTemplatePaperSizeObject> KRTemplatePaperSizeObject::clone() const
{
    auto copy = std::make_shared<KRTemplatePaperSizeObject>(*this);
    copy->m_backgroundData = KRRecordLists::clone(m_backgroundData);
    copy->m_vergeData = KRRecordLists::clone(m_vergeData);
    copy->m_imageFrames = KRRecordLists::clone(m_imageFrames);
    copy->m_photos = KRRecordLists::clone(m_photos);
    copy->m_photoDetails = KRRecordLists::clone(m_photoDetails);
    copy->m_cliparts = KRRecordLists::clone(m_cliparts);
    copy->m_messages = KRRecordLists::clone(m_messages);
    copy->m_shapes = KRRecordLists::clone(m_shapes);
    copy->m_address = KRRecordLists::clone(m_address);
    copy->m_sender = KRRecordLists::clone(sender());
    copy->m_workData = KRRecordLists::clone(m_workData);
    copy->m_addressMessages.clear();
    return copy;
}

std::shared_ptr<KRTemplateSender> KRTemplatePaperSizeObject::sender() const
{
    if (!m_sender || m_sender->size().width() == 0 || m_sender->size().height() == 0 || !m_sender->postcodeGroup()
        || !m_sender->addressGroup() || m_sender->scale() == 0)
        return nullptr;
    return m_sender;
}

std::shared_ptr<KRTemplatePhoto> KRTemplatePaperSizeObject::framePhotoWithImageFrame(const KRTemplateImageFrame& frame) const
{
    if (!m_photos)
        return nullptr;
    for (const auto& photo : *m_photos) {
        if (photo && photo->frameIndex() == frame.index())
            return photo;
    }
    return nullptr;
}

std::shared_ptr<KRTemplatePhotoDetail>
KRTemplatePaperSizeObject::photoDetailWithImageFrame(const KRTemplateImageFrame& frame) const
{
    if (!m_photoDetails)
        return nullptr;
    for (const auto& detail : *m_photoDetails) {
        if (detail && detail->frameIndex() == frame.index())
            return detail;
    }
    return nullptr;
}

qsizetype KRTemplatePaperSizeObject::hasImageFramesCount() const
{
    return m_imageFrames ? m_imageFrames->size() : 0;
}

void KRTemplatePaperSizeObject::resetObjects()
{
    m_photos = KRRecordList<KRTemplatePhoto>();
    m_cliparts = KRRecordList<KRTemplateClipArt>();
    m_messages = KRRecordList<KRTemplateMessage>();
    m_shapes = KRRecordList<KRTemplateShape>();
    m_sender = nullptr;
}

void KRTemplatePaperSizeObject::removeFramePhotos()
{
    if (!m_photos)
        return;
    m_photos->removeIf([](const auto& photo) { return !photo || photo->frameIndex() != freePhotoIndex; });
}

void KRTemplatePaperSizeObject::addPhotosWithArray(const KRRecordList<KRTemplatePhoto>& photos)
{
    if (photos.isEmpty())
        return;
    if (!m_photos)
        m_photos = KRRecordList<KRTemplatePhoto>();
    m_photos->append(photos);
}

bool KRTemplatePaperSizeObject::haveMultiWorkspaces() const
{
    return m_workData && m_workData->maxWorkSpaceCount() > 1;
}

quint64 KRTemplatePaperSizeObject::workSpaceCount() const
{
    return m_workData ? std::min(m_workData->maxWorkSpaceCount(), workSpaceLimit) : 0;
}

KRRecordList<KRTemplateImageFrame> KRTemplatePaperSizeObject::imageFramesWithWorkspaceNumber(qint64 number) const
{
    KRRecordList<KRTemplateImageFrame> frames;
    if (!m_imageFrames)
        return frames;
    for (const auto& frame : *m_imageFrames) {
        if (frame && frame->worksSaceNumber() == number)
            frames.append(frame);
    }
    return frames;
}

void KRTemplatePaperSizeObject::adjustImageFrameToWorkspace()
{
    if (!haveMultiWorkspaces() || !m_imageFrames)
        return;
    const KRRecordList<KRTemplateImageFrame> asRead = *m_imageFrames;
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
    m_imageFrames = frames;
    setImageFramesMatrix();
}

bool KRTemplatePaperSizeObject::hasEditedWithWorkNumber(qint64 number) const
{
    if (m_backgroundData && !m_backgroundData->isEmpty())
        return true;
    if (m_photos) {
        for (const auto& photo : *m_photos) {
            if (!photo)
                continue;
            if (photo->frameIndex() == freePhotoIndex) {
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
    auto anyIn = [number](const auto& list) {
        return list && std::any_of(list->begin(), list->end(), [number](const auto& element) {
                   return element && element->workSpaceNumber() == number;
               });
    };
    return anyIn(m_cliparts) || anyIn(m_messages) || anyIn(m_shapes);
}
