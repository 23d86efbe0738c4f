#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The rules of in-place text editing: the length limit of a text and the upright box it is edited
// in.
namespace KRTextEditRules {

// The most UTF-16 units a text holds.
constexpr qsizetype kTextLimit = 400;

// text cut to its first limit units; a surrogate pair across the cut is dropped whole.
QString limitedText(const QString& text, qsizetype limit = kTextLimit);
// The unturned frame of an object of size turned by rotation degrees about origin (its bounds'
// origin in the editor's coordinates): the same size centred on the object's turned centre.
QRectF textViewFrame(const QPointF& origin, const QSizeF& size, double rotation);

}  // namespace KRTextEditRules
