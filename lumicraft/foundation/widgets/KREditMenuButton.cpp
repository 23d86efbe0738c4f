#include "KREditMenuButton.h"

#include "KRDisableView.h"
#include "KRLabel.h"
#include "KRLocalization.h"
#include "ui_KREditMenuButton.h"
#include "ui_KREditMultiLineButton.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

KREditMenuButton::KREditMenuButton(QWidget* parent)
    : QWidget(parent)
{
    Ui::KREditMenuButton ui;
    ui.setupUi(this);
    mIconImageView = ui.iconImageView;
    mTitleLabel = ui.titleLabel;
    mDisableView = ui.disableView;
    mTopLine = ui.topLine;
    mBottomLine = ui.bottomLine;
    setAttribute(Qt::WA_Hover);
}

KREditMenuButton::KREditMenuButton(QWidget* parent, OwnInterfaceFile)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
}

void KREditMenuButton::awakeFromNib()
{
    mIsMouseEnderd = false;
    mIsMouseClicked = false;
    if (!mLocalizable.isEmpty())
        mTitleLabel->setStringValue(KRLocalizedString(mLocalizable));
    if (!mToolTipLocalizable.isEmpty())
        setToolTip(KRLocalizedString(mToolTipLocalizable));
    setSelected(false);
}

void KREditMenuButton::setSelected(bool selected)
{
    mSelected = selected;
    const QImage& image = selected ? mAlternateimage : mImage;
    if (!image.isNull())
        mIconImageView->setPixmap(QPixmap::fromImage(image));
    applyTextColor(selected ? mAlternateTextColor : mTextColor);
    updateBackground();
    if (mTopLine)
        mTopLine->setVisible(selected);
    if (mBottomLine)
        mBottomLine->setVisible(selected);
}

void KREditMenuButton::applyTextColor(const QColor& color)
{
    if (!color.isValid())
        return;
    QPalette palette = mTitleLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    mTitleLabel->setPalette(palette);
}

void KREditMenuButton::updateBackground()
{
    if (!isEnabled())
        setCurrentBackground(Qt::transparent);
    else if (mIsMouseClicked && mHighlightColor.isValid())
        setCurrentBackground(mHighlightColor);
    else if (mIsMouseEnderd && mMouseEnderColor.isValid())
        setCurrentBackground(mMouseEnderColor);
    else if (mSelected && mSelectedColor.isValid())
        setCurrentBackground(mSelectedColor);
    else
        setCurrentBackground(Qt::transparent);
}

void KREditMenuButton::setCurrentBackground(const QColor& color)
{
    mCurrentBackground = color;
    update();
}

void KREditMenuButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        mDisableView->setVisible(!isEnabled());
        mDisableView->raise();
        updateBackground();
    }
}

void KREditMenuButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    mIsMouseEnderd = true;
    updateBackground();
}

void KREditMenuButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    mIsMouseEnderd = false;
    updateBackground();
}

void KREditMenuButton::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    mIsMouseClicked = true;
    updateBackground();
}

void KREditMenuButton::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    mIsMouseClicked = false;
    updateBackground();
    emit didClick(this);
}

void KREditMenuButton::paintEvent(QPaintEvent*)
{
    if (mCurrentBackground.alpha() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), mCornerRadius, mCornerRadius);
    painter.fillPath(path, mCurrentBackground);
}

void KREditMenuButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mDisableView->setGeometry(rect());
    if (mTopLine)
        mTopLine->setGeometry(0, 0, width(), 1);
    if (mBottomLine)
        mBottomLine->setGeometry(0, height() - 1, width(), 1);
}

KREditMultiLineButton::KREditMultiLineButton(QWidget* parent)
    : KREditMenuButton(parent, OwnInterfaceFile())
{
    Ui::KREditMultiLineButton ui;
    ui.setupUi(this);
    mIconImageView = ui.iconImageView;
    mTitleLabel = ui.titleLabel;
    mDisableView = ui.disableView;
}
