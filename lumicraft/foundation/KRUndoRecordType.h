#pragma once

#include <QtGlobal>

// The kinds of undo records. Applying a record restores what its kind recorded and writes the
// replaced state as a record of the inverse kind onto the other stack.
enum class KRUndoRecordType : quint64 {
    none = 0,             // no record: reserving with it fails
    commonEdit = 1,       // move, turn, resize, scale, detail values, arrow keys
    orderUp = 2,          // brought forward one step (inverse: orderDown)
    orderDown = 3,        // sent backward one step (inverse: orderUp)
    add = 4,              // objects added (inverse: remove)
    remove = 5,           // objects removed (inverse: add)
    trimming = 6,         // the crop of a free image
    textProperty = 7,     // text settings: the whole object is replaced by its copy
    shapeProperty = 8,    // shape settings: likewise
    photoCorrection = 9,  // correction or effect of one photo: likewise
    framePhotoSwap = 10,  // the photos of two frame slots exchanged
    applyAllPhotos = 11,  // one photo's settings given to the photos of the same file
    photoReplace = 12,    // a free image's file replaced
    addressText = 13,     // font and colour of an address text, applied in place
    background = 14,      // the page's background pattern
    margins = 15,         // printing with margins or borderless, which lays an ID photo's frames
};
