#pragma once

#include "KRTemplatePaperSizeObject.h"

#include <QColor>
#include <QImage>
#include <QMap>

// The catalogue picture of a design: the layout drawn from its records (background, frames shown
// as photos, overlay, shapes, stamps, texts and address blocks) on a page of the sheet's
// proportions, height pixels high, with a soft shadow.
QImage designThumbnail(const KRTemplatePaperSizeObject& layout, const QMap<QString, QImage>& files, const QColor& accent,
                       int height);
