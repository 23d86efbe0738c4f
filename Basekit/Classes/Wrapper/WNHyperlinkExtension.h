#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class QLabel;

// Link texts in labels.
namespace WNHyperlinkExtension {

// The text as rich text: blue, underlined, and linked to the URL when one is given. The text is
// escaped, so it always shows as written.
QString hyperlinkFromString(const QString& text, const std::optional<QUrl>& url);

// Lets the label show the link, be selectable and open it in the browser when clicked.
void setHyperlinkWithString(QLabel& label, const QString& text, const std::optional<QUrl>& url);

}  // namespace WNHyperlinkExtension
