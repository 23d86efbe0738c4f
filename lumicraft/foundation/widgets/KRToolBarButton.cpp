/*
 * Shows a press by switching isSelected, for which KRButton is given a transparent and a white
 * background.
 */
#include "KRToolBarButton.h"

#include <QEvent>

KRToolBarButton::KRToolBarButton(QWidget* parent)
    : KRButton(parent)
{
    mCornerRadius = 5.0;
    setBackgroundColor(Qt::transparent, StateNormal);
    setBackgroundColor(Qt::white, StateSelected);
    connect(this, &QPushButton::pressed, this, [this] { setIsSelected(true); });
    connect(this, &QPushButton::released, this, [this] { setIsSelected(false); });
}

void KRToolBarButton::changeEvent(QEvent* event)
{
    // This event also comes on enabling. A button disabled while held need not send released, so
    // the selection is cleared here.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        setIsSelected(false);
    KRButton::changeEvent(event);
}
