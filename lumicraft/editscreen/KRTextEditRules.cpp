/*
 * Cuts a text to a length limit without splitting a surrogate pair, and finds the upright editing
 * box of a turned object.
 */
#include "KRTextEditRules.h"

#include "KRTurnVector.h"

QString KRTextEditRules::limitedText(const QString& text, qsizetype limit)
{
    // A limit of zero or less turns any longer text into an empty one.
    if (text.size() <= limit || limit <= 0)
        return text.size() <= limit ? text : QString();
    qsizetype length = limit;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

QRectF KRTextEditRules::textViewFrame(const QPointF& origin, const QSizeF& size, double rotation)
{
    const QPointF half(size.width() / 2.0, size.height() / 2.0);
    const QPointF center = origin + KRTurnVector(half, rotation);
    return QRectF(center - half, size);
}
