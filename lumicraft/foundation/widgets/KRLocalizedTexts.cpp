/*
 * Replaces the texts of the labels, buttons and group boxes below a widget with localised strings,
 * using the current text as the key. A second run would therefore look up the already localised
 * strings as keys.
 */
#include "KRLocalizedTexts.h"

#include "KRLocalization.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

void KRLocalizedTexts::localize(QWidget* root)
{
    if (!root)
        return;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            label->setText(KRLocalizedString(label->text()));
    }
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty())
            button->setText(KRLocalizedString(button->text()));
    }
    for (QGroupBox* group : root->findChildren<QGroupBox*>()) {
        if (!group->title().isEmpty())
            group->setTitle(KRLocalizedString(group->title()));
    }
}
