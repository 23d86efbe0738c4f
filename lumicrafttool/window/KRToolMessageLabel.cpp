/*
 * Builds a message label from a localisation key; a parent, when given, owns it.
 */
#include "KRToolMessageLabel.h"

#include "KRLocalization.h"
#include "KRToolColors.h"

#include <QLabel>

QLabel* KRToolMessageLabel::create(const QString& key, QWidget* parent)
{
    auto* label = new QLabel(KRLocalizedString(key), parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // A changed copy of the label's palette keeps its other colours.
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, KRToolColors::message());
    label->setPalette(colours);
    return label;
}
