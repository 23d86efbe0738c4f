#include "KRMultiLineTextButton.h"

#include "KRDisableView.h"
#include "KRLocalization.h"
#include "KRMinimumLineSpaceLabel.h"
#include "ui_KRMultiLineTextButton.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

KRMultiLineTextButton::KRMultiLineTextButton(QWidget* parent)
    : QWidget(parent)
{
    Ui::KRMultiLineTextButton ui;
    ui.setupUi(this);
    mTitleLabel = ui.titleLabel;
    mDisableView = ui.disableView;
}

void KRMultiLineTextButton::awakeFromNib()
{
    if (!mLocalizable.isEmpty())
        mTitleLabel->setStringValue(KRLocalizedString(mLocalizable));
    if (!mToolTipLocalizable.isEmpty())
        setToolTip(KRLocalizedString(mToolTipLocalizable));
    if (mTextColor.isValid()) {
        QPalette palette = mTitleLabel->palette();
        palette.setColor(QPalette::WindowText, mTextColor);
        mTitleLabel->setPalette(palette);
    }
    setEnabled(true);
    updateBackground();
}

void KRMultiLineTextButton::updateBackground()
{
    if (isEnabled() && mIsMouseEnderd && mHighlightColor.isValid())
        mCurrentBackground = mHighlightColor;
    else
        mCurrentBackground = mBackgroundColor.isValid() ? mBackgroundColor : QColor(Qt::transparent);
    update();
}

void KRMultiLineTextButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        mDisableView->setVisible(!isEnabled());
        mDisableView->raise();
        updateBackground();
    }
}

void KRMultiLineTextButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    mIsMouseEnderd = true;
    updateBackground();
}

void KRMultiLineTextButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    mIsMouseEnderd = false;
    updateBackground();
}

void KRMultiLineTextButton::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (isEnabled())
        emit didClick(this);
}

void KRMultiLineTextButton::paintEvent(QPaintEvent*)
{
    if (mCurrentBackground.alpha() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), mCornerRadius, mCornerRadius);
    painter.fillPath(path, mCurrentBackground);
}

void KRMultiLineTextButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mDisableView->setGeometry(rect());
}
