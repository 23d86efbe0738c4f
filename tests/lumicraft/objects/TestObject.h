/*
 * A layout object for tests whose overrides answer straight from public fields, so a test can
 * change a limit, the lock or the class between two calls on the same object.
 */
#pragma once

#include "KRObject.h"

// A layout object whose limits, aspect lock, line shape, movability and exact class a test sets.
class TestObject : public KRObject
{
public:
    using KRObject::KRObject;

    QSizeF minimumSize{0, 0};
    QSizeF maximumSize{0, 0};
    QSizeF minimumPrintSize{0, 0};
    QSizeF maximumPrintSize{0, 0};
    bool aspectLock = false;
    bool line = false;
    bool movable = true;
    KRObjectClass kind = KRObjectClass::Object;

    KRObjectClass objectClass() const override { return kind; }
    QSizeF minSize() const override { return minimumSize; }
    QSizeF maxSize() const override { return maximumSize; }
    QSizeF minPrintSize() const override { return minimumPrintSize; }
    QSizeF maxPrintSize() const override { return maximumPrintSize; }
    bool isAspectLock() const override { return aspectLock; }
    bool isLineObject() const override { return line; }
    bool canMove() const override { return movable; }

protected:
    // The new instance starts with default field values; settings made on this object are not
    // passed on here.
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<TestObject>(); }
};
