/*
 * Builds a caption from the layout info settings, falling back to the default font family, size 8
 * and colour D11 where a setting is absent.
 */
#include "KRDateObject.h"

#include "KRColorPalette.h"
#include "KRConfig.h"
#include "KRSettings.h"
#include "KRStringUtils.h"

#include <cmath>

std::shared_ptr<KRDateObject> KRDateObject::initWithDateString(const std::optional<QString>& text, double scale)
{
    auto caption = std::make_shared<KRDateObject>();
    caption->setPreviewScale(scale);
    const std::shared_ptr<KRSettings> settings = KRConfig::settings();
    const std::optional<QFont>& font = settings->layoutInfoFont();
    caption->setFontName(font ? font->family() : KRStringUtils::defaultFontFamilyName());
    // Fractions are cut, not rounded: 10.8 points become 10.
    caption->setSize(font ? qint64(std::trunc(font->pointSizeF())) : 8);
    caption->setTextColor(settings->layoutInfoColor().value_or(KRColorPalette::colorWithName(QStringLiteral("D11"))));
    caption->setIsOutline(settings->isLayoutInfoEdgeColor());
    // The edge colour is passed on only while the edge is switched on; otherwise it is cleared.
    caption->setOutlineColor(settings->isLayoutInfoEdgeColor() ? settings->layoutInfoEdgeColor() : std::nullopt);
    caption->setTextValue(text.value_or(QString()));
    return caption;
}

std::shared_ptr<KREditView> KRDateObject::clone()
{
    std::shared_ptr<KREditView> copy = KRTextObject::clone();
    // The view frame is the reference here, so the printing frame inherited from the text copy is
    // overwritten.
    copy->fitPrintingFrameToPreviewFrame();
    return copy;
}
