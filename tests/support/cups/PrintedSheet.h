#pragma once

#include <QByteArray>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// What a fixture printer received, measured against a queue's PPD, and PPDs whose printable areas
// lie where given margins put them, for queues made with "lpadmin -P". Lengths are points of the
// upright sheet from its top-left corner unless said otherwise.
namespace PrintedSheet {

// The text of the PPD with the imageable area of every paper size that has margins moved to where
// the margins (millimetres, of the upright sheet) put it, as a driverless printer whose margins
// differ per side gives it; borderless sizes (imageable on the whole sheet) are left as they are.
// Empty when the PPD cannot be read.
QByteArray ppdWithMargins(const QString& ppdPath, const QMarginsF& millimetres);
// The imageable area that the PPD gives the paper size (its name as the PPD writes it), and in
// sheet the size's paper; empty when the PPD does not list the size.
QRectF imageableArea(const QString& ppdPath, const QString& size, QSizeF* sheet);
// The bounds of what is inked on a page rendered at dotsPerInch (every pixel that is not near
// white); empty on a blank page.
QRectF inkedBounds(const QImage& page, double dotsPerInch);

}  // namespace PrintedSheet
