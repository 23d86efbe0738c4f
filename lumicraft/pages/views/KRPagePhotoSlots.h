#pragma once

#include "KRRecordLists.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class KRPage;
class KRPhotoDetail;
class KRPhotoFrame;
class KRPhotoFrameObject;
class KRTemplatePhoto;
class ViewNode;

// The photo slots of a page and the captions of their photos: built from the page's layout,
// ordered, fitted to the layout's frame border, looked up, and their photos' records for saving.
// The slots lie on the page directly below its background image, ordered by their image frames'
// zindex; each caption lies below the background image too. Handed the page it belongs to, which
// outlives it. Main thread only.
class KRPagePhotoSlots
{
public:
    explicit KRPagePhotoSlots(KRPage& page);

    // A slot for every image frame of the page's layout (through the page's addPhotoFrame()), fitted
    // to its bordered rectangle, with the caption the layout gives its frame; then the slots are
    // ordered.
    void createSlots();
    // Lists slot with the page's slots, so that its photo is saved with the page.
    void list(const std::shared_ptr<KRPhotoFrame>& slot) { mPhotoFrames.append(slot); }
    // Lists slot and places it on the page directly below the background image (at the bottom while
    // there is none).
    void add(const std::shared_ptr<KRPhotoFrame>& slot);
    // Sets the type and width of the layout's frame border (when it has a border record), refits
    // every slot and marks the edit session edited.
    void updatePhotoFrameMargin(quint64 type, qint64 width);
    // Refits every slot to its bordered rectangle.
    void updatePhotoFrame();
    // Lays the image frames of the slots where the margins put them, each slot's photo and its
    // record going along: at the design's own place (the frames' default top-left corners), moved
    // together the least way that brings them inside printable when one is given and they fit
    // (KRIDPhotoFrames::moveInside()). Whether a frame moved. Nothing moves when the photos'
    // records are of the form written before template version 3 (whose positions are not taken
    // against the paper alone).
    bool placeFrames(const std::optional<QRectF>& printable);
    // Moves and resizes slot to the layout's bordered rectangle of its image frame (the zero
    // rectangle without a layout or image frame).
    void updateVergeFrameWithPhotoFrame(KRPhotoFrame& slot);
    // Empties every filled slot (the photo's own deletion).
    void removePhotoFrameObject();
    // Redraws the photo captions.
    void updatePhotoDetaile();

    // The first slot whose image frame has that index, or null.
    std::shared_ptr<KRPhotoFrame> photoFrameAtFrameIndex(qint64 frameIndex) const;
    // The photos of the filled slots whose original file is path, in slot order.
    QList<std::shared_ptr<KRPhotoFrameObject>> sameFrameObjectsWithImagePath(const QString& path) const;
    // The records of the photos of the filled slots in slot order; a slot whose photo could not be
    // read keeps that photo's record until the user puts another photo there.
    KRRecordList<KRTemplatePhoto> photoRecords() const;

    const QList<std::shared_ptr<KRPhotoFrame>>& photoFrames() const { return mPhotoFrames; }
    const QList<std::shared_ptr<KRPhotoDetail>>& photoDetails() const { return mPhotoDetails; }

private:
    // Where a view goes to lie directly below the page's background image: the bottom while there
    // is none.
    qsizetype indexBelowBackground() const;
    // Orders the slots among the places they hold by KRPhotoFrameSort, stably.
    void photoFrameSort();

    KRPage& mPage;
    QList<std::shared_ptr<KRPhotoFrame>> mPhotoFrames;
    QList<std::shared_ptr<KRPhotoDetail>> mPhotoDetails;
};

// Stacking order of two page subviews: when both are exactly slots, by their image frames'
// zindex read as unsigned (-1 when the first is lower, 1 when higher); 0 for equal indexes and for
// any other pair.
int KRPhotoFrameSort(const ViewNode& first, const ViewNode& second);
