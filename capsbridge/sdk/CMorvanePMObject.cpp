/*
 * Keeps the references of one held print object balanced: what attach takes over, releasePMObject
 * gives back, unless detach hands it to the caller first.
 */
#include "CMorvanePMObject.h"

#include <QorPrintObject.h>

void CMorvanePMObject::attach(void* object, bool isRetain)
{
    releasePMObject();
    mPMObject = object;
    if (isRetain)
        retainPMObject();
}

void* CMorvanePMObject::detach()
{
    void* object = mPMObject;
    // Cleared so that the destructor does not release what the caller now owns.
    mPMObject = nullptr;
    return object;
}

int CMorvanePMObject::retainPMObject()
{
    return mPMObject ? QorPrintObjectRetain(mPMObject) : QOR_PS_OK;
}

int CMorvanePMObject::releasePMObject()
{
    const int status = mPMObject ? QorPrintObjectRelease(mPMObject) : QOR_PS_OK;
    mPMObject = nullptr;
    return status;
}
