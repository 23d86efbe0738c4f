/*
 * Lets many buttons share one colour panel, which follows one button at a time. showColorPanel()
 * moves the two file-wide variables, target and connection, to the clicked button; picks then
 * reach its setSelectedColor() and colorDidChange(). The buttons paint their own hover background,
 * frame and swatch around the style's drawing.
 */
#include "KRColorPaletteButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

QPointer<KRColorPaletteButton> gPanelTarget;
QMetaObject::Connection gPanelConnection;

void releasePanel()
{
    QObject::disconnect(gPanelConnection);
    gPanelTarget = nullptr;
}

}  // namespace

KRColorPaletteButton::KRColorPaletteButton(QWidget* parent)
    : QPushButton(parent)
{
    setFlat(true);
    // The private clicked() hides the inherited signal of the same name, so the signal is named
    // through QPushButton.
    connect(this, &QPushButton::clicked, this, &KRColorPaletteButton::clicked);
}

KRColorPaletteButton::~KRColorPaletteButton()
{
    releasePanel();
}

void KRColorPaletteButton::setSelectedColor(const QColor& color)
{
    mSelectedColor = color;
    update();
}

QColor KRColorPaletteButton::highlightColor() const
{
    return isEnabled() && mHighlightColor.isValid() ? mHighlightColor : QColor(Qt::transparent);
}

void KRColorPaletteButton::setToggleType(bool toggle)
{
    mToggleType = toggle;
    setCheckable(toggle);
    setFlat(!toggle);
    update();
}

double KRColorPaletteButton::layerRadius() const
{
    return mToggleType ? 0 : width() / 10.0;
}

QColorDialog* KRColorPaletteButton::sharedColorPanel()
{
    // The guarded pointer turns null if the panel is deleted elsewhere, and the next call makes a
    // new one.
    static QPointer<QColorDialog> panel;
    if (!panel) {
        panel = new QColorDialog;
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
        panel->setOption(QColorDialog::NoButtons);
        panel->setModal(false);
    }
    return panel;
}

void KRColorPaletteButton::showColorPanel()
{
    QColorDialog* panel = sharedColorPanel();
    // The old connection must go before gPanelConnection is overwritten, or the previous button
    // would keep following the panel.
    releasePanel();
    {
        // Loading the button's colour is not a pick, so the panel's signals are held back until it
        // is done.
        const QSignalBlocker blocker(panel);
        panel->setCurrentColor(mSelectedColor);
    }
    gPanelTarget = this;
    gPanelConnection = connect(panel, &QColorDialog::currentColorChanged, this, [this](const QColor& color) {
        setSelectedColor(color);
        emit colorDidChange(color);
    });
    panel->show();
    panel->raise();
    panel->activateWindow();
}

bool KRColorPaletteButton::isPanelTarget() const
{
    // Closing the panel does not change the target, so this can be true while the panel is hidden.
    return gPanelTarget == this;
}

void KRColorPaletteButton::clicked()
{
    // A checkable button has already switched when clicked arrives, so isChecked() is the new
    // state; switching off leaves an open panel alone.
    if (isEnabled() && (!mToggleType || isChecked()))
        showColorPanel();
}

void KRColorPaletteButton::paintEvent(QPaintEvent* event)
{
    if (mHovered) {
        // This painter ends with the block, before the base class opens its own on the same
        // widget.
        QPainter background(this);
        background.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), layerRadius(), layerRadius());
        background.fillPath(path, highlightColor());
    }
    QPushButton::paintEvent(event);
    if (mToggleType)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = layerRadius();
    painter.setPen(QPen(QColor(128, 128, 128), 2));
    // Moving the frame in by 1 keeps the 2-wide pen inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    // Both axes use the width, so the swatch is centred only on a square button. A width of 70
    // gives inset 10, side 50 and radius 7.
    const double inset = width() / 7.0;
    const double side = width() - 2 * inset;
    QPainterPath swatch;
    swatch.addRoundedRect(QRectF(inset, inset, side, side), radius, radius);
    painter.fillPath(swatch, mSelectedColor);
}

void KRColorPaletteButton::enterEvent(QEnterEvent* event)
{
    mHovered = isEnabled();
    update();
    QPushButton::enterEvent(event);
}

void KRColorPaletteButton::leaveEvent(QEvent* event)
{
    mHovered = false;
    update();
    QPushButton::leaveEvent(event);
}
