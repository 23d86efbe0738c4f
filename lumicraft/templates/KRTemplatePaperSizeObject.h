#pragma once

#include "KRBaseContentsInfo.h"
#include "KROrientation.h"
#include "KRRecordLists.h"
#include "KRTemplateAddress.h"
#include "KRTemplateBackgroundData.h"
#include "KRTemplateClipArt.h"
#include "KRTemplateFunction.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplateMessage.h"
#include "KRTemplatePhoto.h"
#include "KRTemplatePhotoDetail.h"
#include "KRTemplateSender.h"
#include "KRTemplateShape.h"
#include "KRTemplateVergeData.h"
#include "KRTemplateWorkData.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

// How fitting framed photos turns them: upright leaves a photo unturned, frameDirection turns it to
// the direction of its frame, frameAngle takes the frame's angle. Any other value acts as upright.
enum class KRFitType : qint64 {
    upright = 0,
    frameDirection = 1,
    frameAngle = 2,
};

// One complete layout of a design for one paper size and orientation: the sheet, background,
// border settings, photo frames and every placed element, plus the work spaces of two-sided cards.
// Frames are placed in the coordinates of the printable area (origin at its top-left corner, y
// downward); element centres are measured from the centre of the printable area. Print units.
class KRTemplatePaperSizeObject : public KRBaseContentsInfo
{
public:
    // ---- Reading, writing, copying
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    // Of a layout with several work spaces only the frames of work space 1 are written.
    QJsonObject dictionaryRepresentation() const override;
    // Copies of every element record; the address-side texts are not carried over.
    std::shared_ptr<KRTemplatePaperSizeObject> clone() const;

    // ---- Element lists
    // The first photo or caption whose frame index is the frame's index.
    std::shared_ptr<KRTemplatePhoto> framePhotoWithImageFrame(const KRTemplateImageFrame& frame) const;
    std::shared_ptr<KRTemplatePhotoDetail> photoDetailWithImageFrame(const KRTemplateImageFrame& frame) const;
    qsizetype hasImageFramesCount() const;
    // Empties photos, clip art, messages and shapes (empty lists, not none) and clears the sender.
    void resetObjects();
    // Removes every photo held by a frame, keeping the free ones in order.
    void removeFramePhotos();
    void addPhotosWithArray(const KRRecordList<KRTemplatePhoto>& photos);

    // ---- Work spaces
    bool haveMultiWorkspaces() const;
    // The number of work spaces that frames are made and ordered for (at most 16).
    quint64 workSpaceCount() const;
    KRRecordList<KRTemplateImageFrame> imageFramesWithWorkspaceNumber(qint64 number) const;
    // Makes copies of the frames for work spaces 2 and up.
    void adjustImageFrameToWorkspace();
    // Whether work space n holds user content (a non-empty background counts for every space).
    bool hasEditedWithWorkNumber(qint64 number) const;

    // ---- Geometry
    // The printable area: the whole sheet for "DL", "JK" and "IC", 2098 x 2976 for "5A" (turned in
    // landscape), otherwise the sheet less 72 x 112 (112 x 72 in landscape).
    QSizeF applicationPaperSize() const;
    // The margin loss of the paper size in portrait terms: zero for the whole-sheet papers, else 72 x 112.
    QSizeF paperBaseMarginSize() const;
    // Recomputes the row and column lists of every frame (per work space when there are several).
    void setImageFramesMatrix();
    static void setImageFramesMatrixWithImageFrames(const KRRecordList<KRTemplateImageFrame>& frames);
    // -1 when a < b, 0 when equal, 1 when a > b.
    static int compareFloat(double a, double b);
    // Renumbers the frames from 1 by position (top edge, then left edge) and reorders the list.
    void reassignImageFrameIndex();
    void reconfigImageFrameInfo();
    // True when frame a comes before frame b: smaller top edge, then smaller left edge.
    static bool KRImageFrameSort(const KRTemplateImageFrame& a, const KRTemplateImageFrame& b);
    // Where the frame's photo is drawn: inside the white border of a "WB" layout, else the frame.
    QRectF vergeFrameWithImageFrame(const KRTemplateImageFrame& frame) const;
    // Turns, centres and scales every framed photo, turned as the type says.
    void fitFramePhotosToFrameWithType(KRFitType type);
    // Clamps every frame into the printable area.
    void adjustImageFrameToLimit();

    // ---- Orientation and size changes
    // Turns the sheet and frames to the orientation.
    void changeOrientation(KROrientation orientation);
    static void rotateImageFrame(KRTemplateImageFrame& frame, bool isVtoH, double basePaperHeight);
    // Turns the centres of the carried-over elements of the previous layout and refits framed photos.
    void rotateObjectsCenter(const KRTemplatePaperSizeObject& previous, KRTemplateFunction function);
    static void rotateCenterWithObject(KRTemplateObjectBase& object, bool isVtoH, const QSizeF& paperSize);
    // Rescales element positions (and text boxes) from the previous printable area to this one.
    void updateObjectsProperty(const QSizeF& previousSize);

    // ---- Fields
    const std::optional<QString>& paperSizeId() const { return mPaperSizeId; }
    void setPaperSizeId(const std::optional<QString>& paperSizeId) { mPaperSizeId = paperSizeId; }
    QSizeF size() const { return mSize; }
    void setSize(const QSizeF& size) { mSize = size; }
    KROrientation orientation() const { return mOrientation; }
    void setOrientation(KROrientation orientation) { mOrientation = orientation; }
    QPointF topleft() const { return mTopleft; }
    void setTopleft(const QPointF& topleft) { mTopleft = topleft; }
    double defaultAddTextFontSize() const { return mDefaultAddTextFontSize; }
    void setDefaultAddTextFontSize(double size) { mDefaultAddTextFontSize = size; }
    const std::shared_ptr<KRTemplateBackgroundData>& backgroundData() const { return mBackgroundData; }
    void setBackgroundData(const std::shared_ptr<KRTemplateBackgroundData>& data) { mBackgroundData = data; }
    const std::shared_ptr<KRTemplateVergeData>& vergeData() const { return mVergeData; }
    void setVergeData(const std::shared_ptr<KRTemplateVergeData>& data) { mVergeData = data; }
    const std::optional<KRRecordList<KRTemplateImageFrame>>& imageFrames() const { return mImageFrames; }
    void setImageFrames(const std::optional<KRRecordList<KRTemplateImageFrame>>& frames) { mImageFrames = frames; }
    const std::optional<KRRecordList<KRTemplatePhoto>>& photos() const { return mPhotos; }
    void setPhotos(const std::optional<KRRecordList<KRTemplatePhoto>>& photos) { mPhotos = photos; }
    const std::optional<KRRecordList<KRTemplatePhotoDetail>>& photoDetails() const { return mPhotoDetails; }
    void setPhotoDetails(const std::optional<KRRecordList<KRTemplatePhotoDetail>>& details) { mPhotoDetails = details; }
    const std::optional<KRRecordList<KRTemplateClipArt>>& cliparts() const { return mCliparts; }
    void setCliparts(const std::optional<KRRecordList<KRTemplateClipArt>>& cliparts) { mCliparts = cliparts; }
    const std::optional<KRRecordList<KRTemplateMessage>>& messages() const { return mMessages; }
    void setMessages(const std::optional<KRRecordList<KRTemplateMessage>>& messages) { mMessages = messages; }
    const std::optional<KRRecordList<KRTemplateShape>>& shapes() const { return mShapes; }
    void setShapes(const std::optional<KRRecordList<KRTemplateShape>>& shapes) { mShapes = shapes; }
    const std::shared_ptr<KRTemplateAddress>& address() const { return mAddress; }
    void setAddress(const std::shared_ptr<KRTemplateAddress>& address) { mAddress = address; }
    // The sender only when it has a size, both groups and a scale other than 0; otherwise none.
    std::shared_ptr<KRTemplateSender> sender() const;
    void setSender(const std::shared_ptr<KRTemplateSender>& sender) { mSender = sender; }
    const std::shared_ptr<KRTemplateWorkData>& workData() const { return mWorkData; }
    void setWorkData(const std::shared_ptr<KRTemplateWorkData>& workData) { mWorkData = workData; }
    // Address-side texts the page views keep with the layout; neither written nor copied.
    const KRRecordList<KRTemplateMessage>& addressMessages() const { return mAddressMessages; }
    void setAddressMessages(const KRRecordList<KRTemplateMessage>& messages) { mAddressMessages = messages; }

private:
    std::optional<QString> mPaperSizeId;
    QSizeF mSize{0, 0};
    KROrientation mOrientation = KROrientation::portrait;
    QPointF mTopleft;
    double mDefaultAddTextFontSize = 0;
    std::shared_ptr<KRTemplateBackgroundData> mBackgroundData;
    std::shared_ptr<KRTemplateVergeData> mVergeData;
    std::optional<KRRecordList<KRTemplateImageFrame>> mImageFrames;
    std::optional<KRRecordList<KRTemplatePhoto>> mPhotos;
    std::optional<KRRecordList<KRTemplatePhotoDetail>> mPhotoDetails;
    std::optional<KRRecordList<KRTemplateClipArt>> mCliparts;
    std::optional<KRRecordList<KRTemplateMessage>> mMessages;
    std::optional<KRRecordList<KRTemplateShape>> mShapes;
    std::shared_ptr<KRTemplateAddress> mAddress;
    std::shared_ptr<KRTemplateSender> mSender;
    std::shared_ptr<KRTemplateWorkData> mWorkData;
    KRRecordList<KRTemplateMessage> mAddressMessages;
};
