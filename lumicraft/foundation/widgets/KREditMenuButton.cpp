#include "KREditMenuButton.h"

#include "KRDisableView.h"
#include "KRLocalization.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

KREditMenuButton::KREditMenuButton(QWidget* parent)
    : QWidget(parent)
    , mIconImageView(new QLabel(this))
    , mTitleLabel(new QLabel(this))
    , mDisableView(new KRDisableView(this))
    , mTopLine(new QFrame(this))
    , mBottomLine(new QFrame(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(mIconImageView, 1, Qt::AlignHCenter);
    layout->addWidget(mTitleLabel, 0, Qt::AlignHCenter);
    mTitleLabel->setWordWrap(true);
    mTitleLabel->setAlignment(Qt::AlignCenter);
    for (QFrame* line : {mTopLine, mBottomLine}) {
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setStyleSheet(QStringLiteral("color: #c8c8c8"));
        line->hide();
    }
    mDisableView->setBackColor(Qt::white);
    mDisableView->setAlpha(50);
    mDisableView->hide();
    setAttribute(Qt::WA_Hover);
}

void KREditMenuButton::awakeFromNib()
{
    mIsMouseEnderd = false;
    mIsMouseClicked = false;
    if (!mLocalizable.isEmpty())
        mTitleLabel->setText(KRLocalizedString(mLocalizable));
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
    mTopLine->setVisible(selected);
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
    mTopLine->setGeometry(0, 0, width(), 1);
    mBottomLine->setGeometry(0, height() - 1, width(), 1);
}

KREditMultiLineButton::KREditMultiLineButton(QWidget* parent)
    : KREditMenuButton(parent)
{
}

void KREditMultiLineButton::setSelected(bool selected)
{
    KREditMenuButton::setSelected(selected);
    mTopLine->hide();
    mBottomLine->hide();
}
