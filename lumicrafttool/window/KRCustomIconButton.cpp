/*
 * Paints a flat button from its own colours, icon, title and optional bezel, without the
 * platform's style. The setters store a value and ask for a repaint; paintEvent() then derives
 * everything from the stored state, so nothing is laid out in advance. Enter, leave and
 * enabled-change events maintain one hover flag, which together with isEnabled() picks the
 * colours. The two static frame methods compute where image and title go from the button's bounds
 * alone.
 */
#include "KRCustomIconButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kImageOnlyInset = 15;
constexpr qreal kBesideTitleInset = 5;

}  // namespace

KRCustomIconButton::KRCustomIconButton(QWidget* parent)
    : QAbstractButton(parent)
    , mEnableTitleColor(Qt::black)
    , mDisableTitleColor(palette().color(QPalette::Disabled, QPalette::WindowText))
    , mMouseEnterdTitleColor(Qt::black)
    , mEnableBackgroundColor(palette().color(QPalette::Base))
    , mDisableBackgroundColor(palette().color(QPalette::Mid))
    , mMouseEnterdBackgroundColor(QColor::fromRgbF(0.7f, 0.7f, 0.7f))
    , mTitleFontSize(QApplication::font().pointSizeF())
{
    setAttribute(Qt::WA_Hover);
}

// Red, green and blue run from 0 to 255 and are scaled, so 51 becomes 0.2; alpha is passed on as
// it is and must already lie between 0 and 1.
QColor KRCustomIconButton::colorWithR(int red, int green, int blue, qreal alpha)
{
    return QColor::fromRgbF(red / 255.0f, green / 255.0f, blue / 255.0f, float(alpha));
}

void KRCustomIconButton::setColor(QColor& field, const QColor& color)
{
    field = color;
    update();
}

void KRCustomIconButton::setEnableTitleColor(const QColor& color)
{
    setColor(mEnableTitleColor, color);
}
void KRCustomIconButton::setDisableTitleColor(const QColor& color)
{
    setColor(mDisableTitleColor, color);
}
void KRCustomIconButton::setMouseEnterdTitleColor(const QColor& color)
{
    setColor(mMouseEnterdTitleColor, color);
}
void KRCustomIconButton::setEnableBackgroundColor(const QColor& color)
{
    setColor(mEnableBackgroundColor, color);
}
void KRCustomIconButton::setDisableBackgroundColor(const QColor& color)
{
    setColor(mDisableBackgroundColor, color);
}
void KRCustomIconButton::setMouseEnterdBackgroundColor(const QColor& color)
{
    setColor(mMouseEnterdBackgroundColor, color);
}

void KRCustomIconButton::setCornerRadius(qreal radius)
{
    mCornerRadius = radius;
    update();
}

void KRCustomIconButton::setBezelShown(bool isShow)
{
    mBezel.isShow = isShow;
    update();
}

void KRCustomIconButton::setImagePosition(ImagePosition position)
{
    mImagePosition = position;
    update();
}

void KRCustomIconButton::setTitleWithAttribut(const QString& title, qreal fontSize)
{
    mTitleFontSize = fontSize;
    setText(title);
}

void KRCustomIconButton::resetStatus()
{
    mIsMouseInside = false;
    update();
}

QColor KRCustomIconButton::currentBackgroundColor() const
{
    // Being disabled outranks hovering, here and for the title colour.
    if (!isEnabled())
        return mDisableBackgroundColor;
    return mIsMouseInside ? mMouseEnterdBackgroundColor : mEnableBackgroundColor;
}

QColor KRCustomIconButton::currentTitleColor() const
{
    if (!isEnabled())
        return mDisableTitleColor;
    return mIsMouseInside ? mMouseEnterdTitleColor : mEnableTitleColor;
}

// The result may be empty or have a negative size on a small button: ImageOnly takes 30 off both
// sides, so a width of 30 or less leaves nothing. paintEvent() tests for that before drawing.
QRectF KRCustomIconButton::imageFrame(ImagePosition position, const QRectF& frame)
{
    const qreal x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    // The share of the height kept for the title. At a height of 64 it is 21.3 + 10 = 31.3, so an
    // image above the title is 32.7 high and ends at 37.7, clear of the lowest third, which starts
    // at 42.7.
    const qreal m = h / 3 + 10;
    switch (position) {
    case ImagePosition::ImageOnly:
        return frame.adjusted(kImageOnlyInset, kImageOnlyInset, -kImageOnlyInset, -kImageOnlyInset);
    case ImagePosition::ImageLeft:
    case ImagePosition::ImageRight:
        return frame.adjusted(kBesideTitleInset, kBesideTitleInset, -kBesideTitleInset, -kBesideTitleInset);
    case ImagePosition::ImageAbove:
        return QRectF(x + m / 2, y + 5, w - m, h - m);
    case ImagePosition::ImageBelow:
        // Ends 5 above the bottom edge, since m - 5 + h - m = h - 5. This y and those of
        // titleFrame() leave out the frame's own y, so they fit a frame that starts at 0, as
        // rect() does.
        return QRectF(x + m / 2, m - 5, w - m, h - m);
    case ImagePosition::NoImage:
        break;
    }
    return QRectF();
}

QRectF KRCustomIconButton::titleFrame(ImagePosition position, const QRectF& frame, qreal titleHeight)
{
    const qreal h = frame.height();
    // Above means the title is centred in the lowest third: with height 64 and a title of 15 it
    // starts at 3.2 + 42.7 = 45.8. All other positions centre it in the whole height, here at
    // 24.5.
    const qreal y = position == ImagePosition::ImageAbove ? (h / 3 - titleHeight) / 2 + 2 * h / 3 : (h - titleHeight) / 2;
    return QRectF(frame.x(), y, frame.width(), titleHeight);
}

QFont KRCustomIconButton::titleFont() const
{
    // Starts from the application's font on every call, so a font set on the widget has no effect
    // on the title.
    QFont font = QApplication::font();
    font.setPointSizeF(mTitleFontSize);
    return font;
}

QSize KRCustomIconButton::sizeHint() const
{
    return QSize(64, 64);
}

void KRCustomIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();

    QPainterPath shape;
    shape.addRoundedRect(bounds, mCornerRadius, mCornerRadius);
    painter.fillPath(shape, currentBackgroundColor());

    const QRectF image = imageFrame(mImagePosition, bounds);
    if (!icon().isNull() && !image.isEmpty())
        icon().paint(&painter, image.toAlignedRect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);

    // With ImageOnly a text may be set but is not drawn.
    if (!text().isEmpty() && mImagePosition != ImagePosition::ImageOnly) {
        const QFont font = titleFont();
        painter.setFont(font);
        painter.setPen(currentTitleColor());
        const QRectF title = titleFrame(mImagePosition, bounds, QFontMetricsF(font).height());
        painter.drawText(title, Qt::AlignHCenter | Qt::AlignVCenter, text());
    }

    if (mBezel.isShow) {
        QPen pen(mBezel.color, mBezel.width);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so half of it would fall outside the widget and be cut
        // off. Moving the path in by half the width, 1 for a width of 2, keeps the whole line
        // visible.
        const qreal half = mBezel.width / 2;
        painter.drawRoundedRect(bounds.adjusted(half, half, -half, -half), mCornerRadius, mCornerRadius);
    }
}

void KRCustomIconButton::enterEvent(QEnterEvent* event)
{
    if (isEnabled()) {
        mIsMouseInside = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void KRCustomIconButton::leaveEvent(QEvent* event)
{
    // Nothing is missed while disabled, as changeEvent() has already cleared the flag.
    if (isEnabled()) {
        mIsMouseInside = false;
        update();
    }
    QAbstractButton::leaveEvent(event);
}

void KRCustomIconButton::changeEvent(QEvent* event)
{
    // Runs on enabling as well as disabling, so a button enabled under a resting pointer shows its
    // normal colours until the pointer enters again.
    if (event->type() == QEvent::EnabledChange)
        resetStatus();
    QAbstractButton::changeEvent(event);
}
