/*
 * Shows a grid of shape buttons and reports the kind picked through a callback. The constructor
 * builds the buttons from one table, drawing each icon with the same path code that KRShapePath
 * offers for shapes. A click stores the kind and closes the popover; the closing, not the click,
 * runs the callback, so a dismissal without a choice is reported too.
 */
#include "KRSelectShapeViewController.h"

#include "KRLocalization.h"
#include "KRShapePath.h"

#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <utility>

namespace {
constexpr int iconSide = 32;
constexpr int columns = 3;
// The outline and fill of the pictures, the colours of a new shape.
const QColor pictureLine(64, 64, 64);
const QColor pictureFill(120, 215, 255);
// The buttons in the order they are laid out, with the localisation keys of their tool tips.
struct ShapeButton
{
    KRShapeType type;
    const char* titleKey;
};
constexpr ShapeButton shapeButtons[] = {{KRShapeType::square, "shape_square"}, {KRShapeType::roundSquare, "shape_round_square"},
                                        {KRShapeType::circle, "shape_circle"}, {KRShapeType::line, "shape_line"},
                                        {KRShapeType::heart, "shape_heart"},   {KRShapeType::star, "shape_star"}};

// The figure of the kind as a new shape draws it, for screens of ratio 1 and 2.
QIcon shapeIcon(KRShapeType type)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        // 32 pixels a side for ratio 1 and 64 for ratio 2. With the device pixel ratio set, the
        // drawing below uses the same 32-unit coordinates for both.
        QPixmap pixmap(QSize(iconSide, iconSide) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The margin of 3 on each side leaves a 26 by 26 area, so the outline is not cut off at
        // the edge.
        const QRectF area(3, 3, iconSide - 6, iconSide - 6);
        // A kind without a path gives a fully transparent icon.
        if (const auto path = KRShapePath::shapePathWithType(type, area, 5.0)) {
            painter.setPen(QPen(pictureLine, type == KRShapeType::line ? 2.0 : 1.0));
            painter.setBrush(type == KRShapeType::line ? Qt::NoBrush : QBrush(pictureFill));
            painter.drawPath(*path);
        }
        // The painter must let go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
}  // namespace

KRSelectShapeViewController::KRSelectShapeViewController(QWidget* parent)
    : KRPopoverViewController(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(4);
    int index = 0;
    for (const ShapeButton& item : shapeButtons) {
        auto* button = new QToolButton(this);
        button->setIcon(shapeIcon(item.type));
        button->setIconSize(QSize(iconSide, iconSide));
        button->setAutoRaise(true);
        button->setToolTip(KRLocalizedString(QString::fromLatin1(item.titleKey)));
        // Fills row by row: index 4, the heart, lands in row 1, column 1.
        grid->addWidget(button, index / columns, index % columns);
        ++index;
        connect(button, &QToolButton::clicked, this, [this, type = item.type] { shapeButtonDidClick(type); });
        mShapeButtons.emplace(item.type, button);
    }
}

KRSelectShapeViewController::~KRSelectShapeViewController() = default;

void KRSelectShapeViewController::showSelectShapeToView(QWidget* view, std::function<void(KRShapeType)> didClose)
{
    mDidClose = std::move(didClose);
    showPopoverToView(view);
}

void KRSelectShapeViewController::shapeButtonDidClick(KRShapeType type)
{
    // Must be set before closing, because popoverViewDidClose() passes it to the callback.
    mSelectedType = type;
    closePopover();
}

QToolButton* KRSelectShapeViewController::shapeButton(KRShapeType type) const
{
    const auto button = mShapeButtons.find(type);
    return button != mShapeButtons.end() ? button->second : nullptr;
}

void KRSelectShapeViewController::popoverViewDidClose()
{
    // Once, even when the popover is shown and closed again.
    if (auto didClose = std::exchange(mDidClose, nullptr))
        didClose(mSelectedType);
}
