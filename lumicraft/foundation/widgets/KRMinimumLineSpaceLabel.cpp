/*
 * Wraps plain text in one rich-text paragraph with a fixed line height. The height is derived from
 * the font, so the plain text is kept in mStringValue and the markup is built from it again after
 * a font change.
 */
#include "KRMinimumLineSpaceLabel.h"

#include <QEvent>
#include <QFontInfo>

KRMinimumLineSpaceLabel::KRMinimumLineSpaceLabel(QWidget* parent)
    : KRLabel(parent)
{
    setTextFormat(Qt::RichText);
}

void KRMinimumLineSpaceLabel::setStringValue(const QString& text)
{
    mStringValue = text;
    applyLineHeight();
}

void KRMinimumLineSpaceLabel::changeEvent(QEvent* event)
{
    KRLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyLineHeight();
}

void KRMinimumLineSpaceLabel::applyLineHeight()
{
    if (mStringValue.isEmpty()) {
        setText(QString());
        return;
    }
    // QFontInfo gives a pixel size for fonts set in points too, where QFont::pixelSize() returns
    // -1; 12 pixels make lines of 13.
    const int lineHeight = QFontInfo(font()).pixelSize() + 1;
    // Escaping comes before the line breaks are put in, else the break tags would show as text.
    QString html = mStringValue.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // A plain "line-height" in pixels is only a minimum to the text engine; the type makes it exact.
    setText(
        QStringLiteral("<p style=\"line-height:%1px; -qt-line-height-type:fixed; margin:0\">%2</p>").arg(lineHeight).arg(html));
}
