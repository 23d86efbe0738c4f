#pragma once

#include "ContentSource.h"

#include "KRTemplateInfo.h"

#include <QImage>
#include <QMap>

#include <memory>
#include <optional>

// A design made ready for packing: its template record, with one layout per paper size, and the
// pictures its layouts name (stamps, pattern tiles, the overlay), by file name.
struct BuiltDesign
{
    std::shared_ptr<KRTemplateInfo> info;
    QMap<QString, QImage> files;
};

// Turns a source design into template records. Source rectangles are fractions [x, y, w, h] of the
// sheet of each paper, so one description serves every paper size; every element goes
// through the template model's reader, and a design whose records lose an element on the way is
// refused.
class DesignBuilder
{
public:
    DesignBuilder(const SourceCategory& category, const SourceDesign& design);
    std::optional<BuiltDesign> build(QString& error) const;

    // The sheet of a paper short name in print units, portrait; empty for an unknown name.
    static QSizeF paperSize(const QString& paperSizeId);

private:
    const SourceCategory& mCategory;
    const SourceDesign& mDesign;
};
