/*
 * Paints an optional background and keeps fitted controller views as large as the widget, tracking
 * them through guarded pointers because they may be destroyed independently.
 */
#include "KRBaseWidget.h"

#include "KRBaseView.h"
#include "KRBaseViewController.h"
#include "KRLocalization.h"

#include <QPaintEvent>
#include <QPainter>

KRBaseWidget::KRBaseWidget(QWidget* parent)
    : QWidget(parent)
{
}

void KRBaseWidget::setBackgroundColor(const std::optional<KRColor>& color)
{
    mBackgroundColor = color;
    update();
}

void KRBaseWidget::awakeFromNib()
{
    // An unset declared colour leaves a background set earlier in code untouched.
    if (mBackColor)
        setBackgroundColor(mBackColor);
    if (!mToolTipLocalizable.isEmpty())
        setToolTip(KRLocalizedString(mToolTipLocalizable));
}

void KRBaseWidget::addViewControllerView(KRBaseViewController* controller, bool fit)
{
    if (!controller)
        return;
    controller->setParent(this);
    if (fit) {
        controller->setGeometry(rect());
        mFittedViews.append(controller);
    }
    // Changing a widget's parent hides it, so it has to be shown again.
    controller->show();
}

void KRBaseWidget::paintEvent(QPaintEvent* event)
{
    if (!mBackgroundColor)
        return;
    QPainter painter(this);
    KRBaseView::fillBackground(painter, event->rect(), *mBackgroundColor);
}

void KRBaseWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Controllers destroyed since the last resize have become null and must go before the loop
    // dereferences the entries.
    mFittedViews.removeAll(nullptr);
    for (const QPointer<QWidget>& view : mFittedViews) {
        // A view since moved to another parent is left alone.
        if (view->parentWidget() == this)
            view->setGeometry(rect());
    }
}
