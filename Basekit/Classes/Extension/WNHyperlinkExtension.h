#pragma once

#include <QLabel>
#include <QUrl>

#include <optional>

// Link texts in labels. Header-only, so Basekit itself needs no widget library; users link Qt6::Widgets.
namespace WNHyperlinkExtension {

// The text as rich text: blue, underlined, and linked to the URL when one is given. The text is
// escaped, so it always shows as written.
inline QString hyperlinkFromString(const QString& text, const std::optional<QUrl>& url)
{
    const QString styled
        = QStringLiteral("<span style=\"color: blue; text-decoration: underline;\">%1</span>").arg(text.toHtmlEscaped());
    if (!url)
        return styled;
    return QStringLiteral("<a href=\"%1\" style=\"color: blue; text-decoration: underline;\">%2</a>")
        .arg(QString::fromUtf8(url->toEncoded()).toHtmlEscaped(), text.toHtmlEscaped());
}

// Lets the label show the link, be selectable and open it in the browser when clicked.
inline void setHyperlinkWithString(QLabel& label, const QString& text, const std::optional<QUrl>& url)
{
    label.setTextFormat(Qt::RichText);
    label.setTextInteractionFlags(Qt::TextBrowserInteraction);
    label.setOpenExternalLinks(true);
    label.setText(hyperlinkFromString(text, url));
}

}  // namespace WNHyperlinkExtension
