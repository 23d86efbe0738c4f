/*
 * A card widget that shows an icon and a title, and lays a sample picture over the icon while the
 * pointer is inside. The icon and title sit in a layout, while the sample area and the disabling
 * overlay are stacked freely over it, so resizeEvent sizes them and the raise calls decide what is
 * in front. The original images are kept, and fitPictures scales from them whenever a picture or
 * the size changes. A press goes to the delegate, if one is set.
 */
#include "KRPurposeSelectionItem.h"

#include "KRCategoryInfo.h"
#include "KRCustom.h"
#include "KRDisableView.h"
#include "KRPurposeSelectionTitleBackView.h"
#include "KRUtil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
const QColor kPlainTitleColor(76, 76, 76);
const QColor kPlainPlateColor(255, 255, 255, 235);
const QColor kCardColor(246, 247, 249);
const QColor kCardBorderColor(220, 223, 228);
constexpr double kCardCornerRadius = 10;
constexpr int kTitleHeight = 40;
constexpr int kTitleBackLeading = 10;
constexpr int kTitleBackTrailing = 10;
constexpr int kRightToLeftTitleBackLeading = 15;
constexpr int kRightToLeftTitleBackTrailing = 7;
constexpr double kPlateCornerRadius = 8;
constexpr int kSampleInset = 6;
// The icon fills this share of the space above the title.
constexpr double kThumbnailShare = 0.8;
}  // namespace

KRPurposeSelectionItem::KRPurposeSelectionItem(QWidget* parent)
    : QWidget(parent)
    , mThumbnail(new QLabel(this))
    , mTitleArea(new QWidget(this))
    , mTitleBackView(new KRPurposeSelectionTitleBackView(mTitleArea))
    , mTitleLabel(new QLabel(mTitleBackView))
    , mSampleImageAreaView(new QWidget(this))
    , mSampleImageView(new QLabel(mSampleImageAreaView))
    , mDisableView(new KRDisableView(this))
{
    setObjectName(QStringLiteral("KRPurposeSelectionItem_Large"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mThumbnail->setAlignment(Qt::AlignCenter);
    mThumbnail->setMinimumSize(1, 1);
    // A label's size hint follows its pixmap; ignoring it keeps the layout from growing with the
    // picture that fitPictures has just scaled to the label, and lets the item shrink again.
    mThumbnail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(mThumbnail, 1);
    auto* titleLayout = new QHBoxLayout(mTitleArea);
    // The lower margin of 8 leaves the plate 32 of the area's fixed height of 40.
    titleLayout->setContentsMargins(kTitleBackLeading, 0, kTitleBackTrailing, 8);
    titleLayout->addWidget(mTitleBackView);
    mTitleArea->setFixedHeight(kTitleHeight);
    layout->addWidget(mTitleArea);
    auto* plateLayout = new QHBoxLayout(mTitleBackView);
    plateLayout->setContentsMargins(8, 0, 8, 4);
    plateLayout->addWidget(mTitleLabel);
    mTitleLabel->setAlignment(Qt::AlignCenter);
    mTitleBackView->setCornerRadius(kPlateCornerRadius);
    mSampleImageView->setAlignment(Qt::AlignCenter);
    // The sample area covers the whole item when shown, so presses must pass through it to reach
    // the item.
    mSampleImageAreaView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Filled, so that the icon does not show beside a picture of other proportions.
    mSampleImageAreaView->setAutoFillBackground(true);
    mDisableView->setAlpha(60);
    mSampleImageAreaView->hide();
    mDisableView->hide();
    changeTitleAttribute(false);
    adjustConstraints();
}

KRPurposeSelectionItem::~KRPurposeSelectionItem() = default;

void KRPurposeSelectionItem::setEnabled(bool enabled)
{
    // QWidget's own enabled state is left alone: mEnabled gates the sample picture, and the
    // overlay covers the item.
    mEnabled = enabled;
    mDisableView->setVisible(!enabled);
    if (!enabled)
        mDisableView->raise();
}

void KRPurposeSelectionItem::setThumbnail(const QImage& image)
{
    mThumbnailImage = image;
    fitPictures();
}

QString KRPurposeSelectionItem::title() const
{
    return mTitleLabel->text();
}

void KRPurposeSelectionItem::setTitle(const QString& title)
{
    mTitleLabel->setText(title);
}

void KRPurposeSelectionItem::setSampleImage(const QImage& image)
{
    mSampleImage = image;
    fitPictures();
}

void KRPurposeSelectionItem::showSampleImage()
{
    if (!mEnabled)
        return;
    mSampleImageAreaView->show();
    // The order matters: the sample area goes over the icon, then the title over the sample area,
    // which would hide it otherwise.
    mSampleImageAreaView->raise();
    mTitleArea->raise();
    changeTitleAttribute(true);
}

void KRPurposeSelectionItem::closeSampleImage()
{
    mSampleImageAreaView->hide();
    changeTitleAttribute(false);
}

bool KRPurposeSelectionItem::isSampleImageShown() const
{
    // isHidden tells only whether the area itself was hidden; isVisible would also be false while
    // the item or its window is not shown.
    return !mSampleImageAreaView->isHidden();
}

void KRPurposeSelectionItem::changeTitleAttribute(bool highlighted)
{
    mTitleHighlighted = highlighted;
    QFont font = mTitleLabel->font();
    font.setBold(highlighted);
    mTitleLabel->setFont(font);
    QPalette palette = mTitleLabel->palette();
    palette.setColor(QPalette::WindowText, highlighted ? QColor(Qt::white) : kPlainTitleColor);
    mTitleLabel->setPalette(palette);
    mTitleBackView->setBackgroundColor(highlighted ? KRCustom::categoryGroupHighlightColor().toQColor() : kPlainPlateColor);
}

void KRPurposeSelectionItem::adjustConstraints()
{
    if (!KRUtil::isUIDirectionRtoL())
        return;
    mTitleArea->layout()->setContentsMargins(kRightToLeftTitleBackLeading, 0, kRightToLeftTitleBackTrailing, 8);
}

double KRPurposeSelectionItem::largeTitleBackLeading() const
{
    return mTitleArea->layout()->contentsMargins().left();
}

double KRPurposeSelectionItem::largeTitleBackTrailing() const
{
    return mTitleArea->layout()->contentsMargins().right();
}

void KRPurposeSelectionItem::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    showSampleImage();
}

void KRPurposeSelectionItem::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    closeSampleImage();
}

void KRPurposeSelectionItem::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // Any mouse button counts, and on the press, not the release.
    if (mDelegate)
        mDelegate->purposeSelectionItemDidClicked(this);
}

void KRPurposeSelectionItem::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mSampleImageAreaView->setGeometry(rect());
    // In an item of 300 x 200 the picture gets 288 x 154 from (6, 6), which ends above the title
    // area. This must precede fitPictures, which reads the label's size.
    mSampleImageView->setGeometry(rect().adjusted(kSampleInset, kSampleInset, -kSampleInset, -kTitleHeight));
    mDisableView->setGeometry(rect());
    fitPictures();
}

void KRPurposeSelectionItem::fitPictures()
{
    // A picture given to an item already laid out (a printer switch refills the items) is fitted
    // at once, as one given before the layout is when the item first gets its size.
    mSampleImageView->setPixmap(
        mSampleImage.isNull()
            ? QPixmap()
            : QPixmap::fromImage(mSampleImage.scaled(mSampleImageView->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // With a label of 200 x 100 the icon's box is 160 x 80, so a square icon becomes 80 x 80.
    mThumbnail->setPixmap(mThumbnailImage.isNull()
                              ? QPixmap()
                              : QPixmap::fromImage(mThumbnailImage.scaled(mThumbnail->size() * kThumbnailShare,
                                                                          Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void KRPurposeSelectionItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kCardBorderColor);
    painter.setBrush(kCardColor);
    // The half-pixel inset puts the one-pixel border on pixel centres, so it is sharp and not half
    // cut off at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardCornerRadius, kCardCornerRadius);
}
