/*
 * Builds rich text that looks like a link and prepares a label to show and open it.
 */
#include "WNHyperlinkExtension.h"

#include <QLabel>

namespace WNHyperlinkExtension {

QString hyperlinkFromString(const QString& text, const std::optional<QUrl>& url)
{
    const QString styled
        = QStringLiteral("<span style=\"color: blue; text-decoration: underline;\">%1</span>").arg(text.toHtmlEscaped());
    if (!url)
        return styled;
    // Both values go in by one arg() call: with chained calls a "%2F" in the encoded URL would be
    // read as the marker %2 and take the text.
    return QStringLiteral("<a href=\"%1\" style=\"color: blue; text-decoration: underline;\">%2</a>")
        .arg(QString::fromUtf8(url->toEncoded()).toHtmlEscaped(), text.toHtmlEscaped());
}

void setHyperlinkWithString(QLabel& label, const QString& text, const std::optional<QUrl>& url)
{
    label.setTextFormat(Qt::RichText);
    label.setTextInteractionFlags(Qt::TextBrowserInteraction);
    label.setOpenExternalLinks(true);
    label.setText(hyperlinkFromString(text, url));
}

}  // namespace WNHyperlinkExtension
