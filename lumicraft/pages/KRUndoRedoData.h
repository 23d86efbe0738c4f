#pragma once

#include <QMap>
#include <QRectF>
#include <QString>

#include <memory>

class KREffectInfo;
class KRObject;
class KRVivoraInfo;

// The kinds of undo records. Applying a record restores what its kind recorded and writes the
// replaced state as a record of the inverse kind onto the other stack.
enum KRUndoRecordType : quint64 {
    undoRecordNone = 0,             // no record: reserving with it fails
    undoRecordCommonEdit = 1,       // move, turn, resize, scale, detail values, arrow keys
    undoRecordOrderUp = 2,          // brought forward one step (inverse: 3)
    undoRecordOrderDown = 3,        // sent backward one step (inverse: 2)
    undoRecordAdd = 4,              // objects added (inverse: 5)
    undoRecordRemove = 5,           // objects removed (inverse: 4)
    undoRecordTrimming = 6,         // the crop of a free image
    undoRecordTextProperty = 7,     // text settings: the whole object is replaced by its copy
    undoRecordShapeProperty = 8,    // shape settings: likewise
    undoRecordPhotoCorrection = 9,  // correction or effect of one photo: likewise
    undoRecordFramePhotoSwap = 10,  // the photos of two frame slots exchanged
    undoRecordApplyAllPhotos = 11,  // one photo's settings given to the photos of the same file
    undoRecordPhotoReplace = 12,    // a free image's file replaced
    undoRecordAddressText = 13,     // font and colour of an address text, applied in place
    undoRecordBackground = 14,      // the page's background pattern
};

// The snapshot of one layout object taken for an undo record. Records of the kinds that replace
// or remove an object (5, 7, 8, 9, 11, 12, 13) hold a deep copy of it (same identifier and stacking
// index); every other kind holds the live object and copies only its geometry. Objects are found
// again by their identifier. Main thread only.
class KRUndoRedoData
{
public:
    // A snapshot of object taken now for a record of type; an empty snapshot for a null object.
    static std::shared_ptr<KRUndoRedoData> initWithType(quint64 type, const std::shared_ptr<KRObject>& object);

    // Whether records of type hold a deep copy of their objects.
    static bool holdsCopyForType(quint64 type);

    // Takes the snapshot of object (nothing for null).
    void setObjectData(const std::shared_ptr<KRObject>& object);
    // Changes the snapshot's type. Turning a snapshot of the live object into a removal (5) first
    // puts the object back to its recorded frame and angle, then keeps a deep copy of it, so that
    // undoing the removal brings it back where it stood; a snapshot that already is a removal is
    // left as it is.
    void changeType(quint64 type);
    // Copies the file, correction, effect and management ID of the copy of a frame photo.
    void recordPhotoFrameData();
    // Deletes the cache files (private copy, corrected images) of the photo copy a record holds
    // (types 5, 9, 11, 12); called when the record leaves the stacks unapplied. Nothing else.
    void deleteData();

    // ---------------------------------------------------------------- Fields
    quint64 type() const { return mType; }
    qint64 objectID() const { return mObjectID; }
    // View points.
    QRectF frame() const { return mFrame; }
    // Print units.
    QRectF printFrame() const { return mPrintFrame; }
    // Degrees.
    double rotate() const { return mRotate; }
    qint64 workspaceNumber() const { return mWorkspaceNumber; }
    qint64 zIndex() const { return mZIndex; }
    // Identifier to stacking index of every layout object beside the object (itself included).
    const QMap<qint64, qint64>& objectsZIndex() const { return mObjectsZIndex; }
    // The deep copy or the live object (see the class comment); null for an empty snapshot.
    const std::shared_ptr<KRObject>& recordObject() const { return mRecordObject; }
    QString originalImagePath() const { return mOriginalImagePath; }
    const std::shared_ptr<KRVivoraInfo>& vivoraInfo() const { return mVivoraInfo; }
    const std::shared_ptr<KREffectInfo>& effectInfo() const { return mEffectInfo; }
    QString manageID() const { return mManageID; }
    quint64 trimmingType() const { return mTrimmingType; }
    // Pixels of the full-size image.
    QRectF trimmedRect() const { return mTrimmedRect; }

private:
    quint64 mType = undoRecordNone;
    qint64 mObjectID = 0;
    QRectF mFrame;
    QRectF mPrintFrame;
    double mRotate = 0.0;
    qint64 mWorkspaceNumber = 0;
    qint64 mZIndex = 0;
    QMap<qint64, qint64> mObjectsZIndex;
    std::shared_ptr<KRObject> mRecordObject;
    QString mOriginalImagePath;
    std::shared_ptr<KRVivoraInfo> mVivoraInfo;
    std::shared_ptr<KREffectInfo> mEffectInfo;
    QString mManageID;
    quint64 mTrimmingType = 0;
    QRectF mTrimmedRect;
};

// Stacking order of snapshots: 0 for equal zIndex, 1 when the first is greater, -1 when smaller.
int KRUndoRedoZIndexSort(const KRUndoRedoData& first, const KRUndoRedoData& second);
