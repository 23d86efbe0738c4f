#pragma once

#include "KRUndoRecordType.h"

#include <functional>

// One undo record per continuous change of an inspector's slider or stepper. A press reserves the
// record for the selected objects and its release keeps or drops it; a value that arrives without
// a press (the mouse wheel, the arrow keys on a focused slider) gets a record of its own, reserved
// and decided around that one value, so it never lands in a record another edit reserved.
// Main thread only.
class KRContinuousEditRecord
{
public:
    KRContinuousEditRecord() = default;
    // An inspector closed in the middle of a press ends it: the record is kept when a value came.
    ~KRContinuousEditRecord();
    KRContinuousEditRecord(const KRContinuousEditRecord&) = delete;
    KRContinuousEditRecord& operator=(const KRContinuousEditRecord&) = delete;

    // A press began: reserves a record of the type.
    void start(KRUndoRecordType undoType);
    // One value. Inside a press: applies it and marks the press as changed. Without a press:
    // reserves a record of the type, applies the value and keeps the record when apply answers
    // true, else drops it.
    void change(KRUndoRecordType undoType, const std::function<bool()>& apply);
    // The press ended: keeps the record when keep is true, else drops it.
    void end(bool keep);

    bool isPressed() const { return mPressed; }
    // A value arrived since the press began.
    bool changedSincePress() const { return mChanged; }

private:
    static bool reserve(KRUndoRecordType undoType);
    static void decide(bool reserved, bool keep);

    bool mPressed = false;
    bool mReserved = false;
    bool mChanged = false;
};
