#pragma once

#include "KRUndoRecordType.h"

#include <QMap>
#include <QRectF>
#include <QString>

#include <memory>

class KREffectInfo;
class KRObject;
class KRVivoraInfo;

// The snapshot of one layout object taken for an undo record. Records of the kinds that replace
// or remove an object (5, 7, 8, 9, 11, 12, 13) hold a deep copy of it (same identifier and stacking
// index); every other kind holds the live object and copies only its geometry. Objects are found
// again by their identifier. Main thread only.
class KRUndoRedoData
{
public:
    // A snapshot of object taken now for a record of type; an empty snapshot for a null object.
    static std::shared_ptr<KRUndoRedoData> initWithType(KRUndoRecordType type, const std::shared_ptr<KRObject>& object);

    // Whether records of type hold a deep copy of their objects.
    static bool holdsCopyForType(KRUndoRecordType type);

    // Takes the snapshot of object (nothing for null).
    void setObjectData(const std::shared_ptr<KRObject>& object);
    // Changes the snapshot's type. Turning a snapshot of the live object into a removal (5) first
    // puts the object back to its recorded frame and angle, then keeps a deep copy of it, so that
    // undoing the removal brings it back where it stood; a snapshot that already is a removal is
    // left as it is.
    void changeType(KRUndoRecordType type);
    // Copies the file, correction, effect and management ID of the copy of a frame photo.
    void recordPhotoFrameData();
    // Deletes the cache files (private copy, corrected images) of the photo copy a record holds
    // (types 5, 9, 11, 12); called when the record leaves the stacks unapplied. Nothing else.
    void deleteData();

    // ---------------------------------------------------------------- Fields
    KRUndoRecordType type() const { return mType; }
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
    KRUndoRecordType mType = KRUndoRecordType::none;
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
