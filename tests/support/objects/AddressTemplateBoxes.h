#pragma once

#include "KRFontDataInfo.h"
#include "KRTemplateAddressItemObject.h"
#include "KRTemplateFontInfo.h"
#include "PinnedFont.h"

#include <QRectF>

#include <memory>

// An address box of a template: rect relative to its group (print units), the direction of its
// text, standard and minimum font sizes in points.
inline std::shared_ptr<KRTemplateAddressItemObject> addressBox(const QRectF& rect, KRTextDirection layout, qint64 size = 12,
                                                               qint64 minsize = 8)
{
    auto item = std::make_shared<KRTemplateAddressItemObject>();
    item->setRelativeCoordinates(rect.topLeft());
    item->setSize(rect.size());
    item->setLayout(layout);
    auto font = std::make_shared<KRTemplateFontInfo>();
    font->setSize(size);
    font->setMinsize(minsize);
    item->setFontInfo(font);
    return item;
}

// The address book's font record of the pinned font, in black.
inline KRFontDataInfo pinnedFontRecord()
{
    KRFontDataInfo font;
    font.setFontName(pinnedFontFamily());
    return font;
}
