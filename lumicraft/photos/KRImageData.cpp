/*
 * Draws a fresh identifier in both constructors and loads the picture from the stored path at each
 * request.
 */
#include "KRImageData.h"

#include "KRCustom.h"
#include "KRIdentifier.h"

KRImageData::KRImageData()
    : mImageID(KRIdentifier::newUUIDString())
{
}

KRImageData::KRImageData(const QString& imagePath)
    : mImagePath(imagePath)
    , mImageID(KRIdentifier::newUUIDString())
{
}

QImage KRImageData::image() const
{
    return KRCustom::initWithFirstContentsOfFile(mImagePath);
}
