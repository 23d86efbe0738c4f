/*
 * Loads a row's icon from the tool's built-in images at 24 by 24 and keeps the item number by
 * which the row is told apart.
 */
#include "KRToolSettingItemViewController.h"

#include <QIcon>
#include <QPixmap>

namespace {

constexpr int kIconSide = 24;

}  // namespace

KRToolSettingItemViewController::KRToolSettingItemViewController(int item, QWidget* parent)
    : QWidget(parent)
    , mItem(item)
{
}

QPixmap KRToolSettingItemViewController::iconWithName(const QString& name)
{
    const QIcon icon(QStringLiteral(":/tool/images/%1.svg").arg(name));
    return icon.isNull() ? QPixmap() : icon.pixmap(kIconSide, kIconSide);
}
