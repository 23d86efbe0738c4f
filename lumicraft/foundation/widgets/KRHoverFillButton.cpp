/*
 * Keeps hover and press flags from pointer events and paints the fill that a subclass picks from
 * them. The handlers update their flag first and then call updateBackground(), where the subclass
 * passes its colour to setCurrentBackground(), which schedules the repaint. The cover view is used
 * here but not created, so a subclass has to set mDisableView before the first resize or enabled
 * change.
 */
#include "KRHoverFillButton.h"

#include "KRDisableView.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

KRHoverFillButton::KRHoverFillButton(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
}

void KRHoverFillButton::setCurrentBackground(const QColor& color)
{
    mCurrentBackground = color;
    update();
}

void KRHoverFillButton::clearPointerState()
{
    // Changes the flags alone; the painted fill stays as it is until updateBackground() runs
    // again.
    mIsMouseEnderd = false;
    mIsMouseClicked = false;
}

void KRHoverFillButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        mDisableView->setVisible(!isEnabled());
        // Siblings created after the cover would otherwise lie above it.
        mDisableView->raise();
        updateBackground();
    }
}

void KRHoverFillButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    mIsMouseEnderd = true;
    updateBackground();
}

void KRHoverFillButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    mIsMouseEnderd = false;
    updateBackground();
}

void KRHoverFillButton::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    mIsMouseClicked = true;
    updateBackground();
}

void KRHoverFillButton::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    mIsMouseClicked = false;
    updateBackground();
    // Comes last, so the press flag and the fill are already reset when the subclass reacts to the
    // click.
    released();
}

void KRHoverFillButton::paintEvent(QPaintEvent*)
{
    if (mCurrentBackground.alpha() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), mCornerRadius, mCornerRadius);
    painter.fillPath(path, mCurrentBackground);
}

void KRHoverFillButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mDisableView->setGeometry(rect());
}
