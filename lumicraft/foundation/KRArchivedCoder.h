#pragma once

#include "KRArchivedObject.h"
#include "KRColor.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <optional>

// Typed reading of one decoded keyed-archive object, as the platform's decoder coerces values:
// integers from integers, truncated reals or booleans; reals from reals or integers; booleans from
// booleans or integers. A missing key, or a value of another type, reads as 0, NO, a zero geometry
// value or none.
//
// Geometry is stored as text in the archiver's forms ("{x, y}" for points and sizes,
// "{{x, y}, {w, h}}" for rectangles), read in the C locale. Colours are the platform's archived
// colour objects in RGB, grey, CMYK or named spaces, answered as RGB doubles. Images are either the
// bytes of an image file or an archived image object whose first bitmap representation holds TIFF.
class KRArchivedCoder
{
public:
    explicit KRArchivedCoder(const KRArchivedObject& object);

    // The value classes that colour and image values need, to be allowed when reading an archive.
    static const QSet<QString>& valueClasses();

    bool containsValueForKey(const QString& key) const { return mObject.contains(key); }
    qint32 decodeInt32ForKey(const QString& key) const;
    float decodeFloatForKey(const QString& key) const;
    double decodeDoubleForKey(const QString& key) const;
    bool decodeBoolForKey(const QString& key) const;
    std::optional<QString> decodeStringForKey(const QString& key) const;
    QByteArray decodeDataForKey(const QString& key) const;
    QPointF decodePointForKey(const QString& key) const;
    QSizeF decodeSizeForKey(const QString& key) const;
    QRectF decodeRectForKey(const QString& key) const;
    std::optional<KRColor> decodeColorForKey(const QString& key) const;
    // The image file bytes of an archived image object (its first bitmap representation's TIFF).
    QByteArray decodeImageDataForKey(const QString& key) const;
    // A nested object of the archive; none for a null reference or a skipped class.
    std::optional<KRArchivedObject> decodeObjectForKey(const QString& key) const;
    // The elements of an array value, null references and skipped classes left out.
    QList<KRArchivedObject> decodeObjectsForKey(const QString& key) const;

    // The geometry forms on their own ("{1.5, -2}", "{{0, 0}, {10, 20}}"); zero when malformed.
    static QPointF pointFromString(const QString& text);
    static QRectF rectFromString(const QString& text);
    // An archived colour object as RGB; none for anything else.
    static std::optional<KRColor> colorFromValue(const QVariant& value);

private:
    KRArchivedObject mObject;
};
