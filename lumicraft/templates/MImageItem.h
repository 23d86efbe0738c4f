#pragma once

#include "KRDiscoraItemBase.h"
#include "KRColor.h"

#include <QByteArray>

#include <optional>

// A picture item. Its image is kept as the bytes of an image file.
class MImageItem : public KRDiscoraItemBase
{
public:
    explicit MImageItem(const KRArchivedCoder& coder);
    QString className() const override { return QStringLiteral("MImageItem"); }

    qint32 contrast() const { return mContrast; }
    qint32 bright() const { return mBright; }
    qint32 blur() const { return mBlur; }
    bool monotone() const { return mMonotone; }
    const std::optional<KRColor>& monotoneColor() const { return mMonotoneColor; }
    qint32 mosaicSize() const { return mMosaicSize; }
    double gamma() const { return mGamma; }
    // "rawImage" when the archive holds it, else the archived image's first representation.
    const QByteArray& image() const { return mImage; }

private:
    qint32 mContrast = 0;
    qint32 mBright = 0;
    qint32 mBlur = 0;
    bool mMonotone = false;
    std::optional<KRColor> mMonotoneColor;
    qint32 mMosaicSize = 0;
    double mGamma = 0.0;
    QByteArray mImage;
};
