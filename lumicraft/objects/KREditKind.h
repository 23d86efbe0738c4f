#pragma once

// What an edit of the selection is: it decides the undo record reserved for the edit and what a
// drag does. An object asks for a move drag; the select area for the knob drags.
enum class KREditKind : unsigned {
    editKindNone = 0,
    editKindMove = 1,
    editKindRotation = 2,
    editKindDetail = 3,  // a detail value or a scale
    editKindDeletion = 4,
    // The resize knobs, the first to the last.
    editKindResizeTopLeft = 5,
    editKindResizeBottomLeft = 6,
    editKindResizeTopRight = 7,
    editKindResizeBottomRight = 8,
    editKindResizeLineStart = 9,
    editKindResizeLineEnd = 10,
    editKindArchOuter = 11,  // the arch-text knobs: no record
    editKindArchInner = 12,
    editKindPhotoFrameDrag = 13,  // no record; the drag records a swap itself
};
