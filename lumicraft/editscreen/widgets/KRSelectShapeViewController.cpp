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
const char* const shapeTitleKeys[]
    = {"shape_square", "shape_round_square", "shape_circle", "shape_line", "shape_heart", "shape_star"};

// The figure of the kind as a new shape draws it, for screens of ratio 1 and 2.
QIcon shapeIcon(quint64 type)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(iconSide, iconSide) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area(3, 3, iconSide - 6, iconSide - 6);
        if (const auto path = KRShapePath::shapePathWithType(type, area, 5.0)) {
            painter.setPen(QPen(pictureLine, type == KRShapeTypeLine ? 2.0 : 1.0));
            painter.setBrush(type == KRShapeTypeLine ? Qt::NoBrush : QBrush(pictureFill));
            painter.drawPath(*path);
        }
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
    for (int tag = 1; tag <= shapeButtonCount; ++tag) {
        auto* button = new QToolButton(this);
        button->setIcon(shapeIcon(quint64(tag)));
        button->setIconSize(QSize(iconSide, iconSide));
        button->setAutoRaise(true);
        button->setToolTip(KRLocalizedString(QString::fromLatin1(shapeTitleKeys[tag - 1])));
        grid->addWidget(button, (tag - 1) / columns, (tag - 1) % columns);
        connect(button, &QToolButton::clicked, this, [this, tag] { shapeButtonDidClick(tag); });
        mShapeButtons.append(button);
    }
}

KRSelectShapeViewController::~KRSelectShapeViewController() = default;

void KRSelectShapeViewController::showSelectShapeToView(QWidget* view, std::function<void(quint64)> didClose)
{
    mDidClose = std::move(didClose);
    showPopoverToView(view);
}

void KRSelectShapeViewController::shapeButtonDidClick(int tag)
{
    mSelectedType = quint64(tag);
    closePopover();
}

QToolButton* KRSelectShapeViewController::shapeButton(int tag) const
{
    return tag >= 1 && tag <= mShapeButtons.size() ? mShapeButtons.at(tag - 1) : nullptr;
}

void KRSelectShapeViewController::popoverViewDidClose()
{
    // Once, even when the popover is shown and closed again.
    if (auto didClose = std::exchange(mDidClose, nullptr))
        didClose(mSelectedType);
}
