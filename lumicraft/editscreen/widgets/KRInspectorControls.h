#pragma once

#include "KRColor.h"

#include <QColor>
#include <QWidget>

// Small pieces the object inspectors share.

// The colour a colour button picked, as the model keeps it.
inline KRColor KRModelColor(const QColor& color)
{
    return KRColor::fromQColor(color);
}

// Shows a group at its height, or collapses it to height 0 and hides it.
inline void KRSetGroupHeight(QWidget* group, int height)
{
    group->setFixedHeight(height);
    group->setVisible(height > 0);
}

#include <QIcon>
#include <QImageReader>
#include <QPixmap>

// An icon drawn from the application's SVG image of that name (":/images/<name>.svg") at size,
// for screens of ratio 1 and 2, by Qt's SVG image plugin (loaded with the first image). A missing
// image gives an empty icon.
inline QPixmap KRSvgPixmap(const QString& name, const QSize& size, qreal ratio = 1.0)
{
    QImageReader reader(QStringLiteral(":/images/%1.svg").arg(name));
    reader.setScaledSize(size * ratio);
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// An on/off icon: the "off" image, and the "on" image for the checked state.
inline QIcon KRSvgIcon(const QString& offName, const QString& onName, const QSize& size)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(KRSvgPixmap(offName, size, ratio), QIcon::Normal, QIcon::Off);
        if (!onName.isEmpty())
            icon.addPixmap(KRSvgPixmap(onName, size, ratio), QIcon::Normal, QIcon::On);
    }
    return icon;
}
