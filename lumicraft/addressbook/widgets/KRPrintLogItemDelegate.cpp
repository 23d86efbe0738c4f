#include "KRPrintLogItemDelegate.h"

#include "KRAddressListTableModel.h"

#include <QComboBox>
#include <QTimer>

QWidget* KRPrintLogItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* popup = new QComboBox(parent);
    popup->setFrame(false);
    // The items in the order of the print logs' numbers, which setEditorData and setModelData rely on.
    for (const KRPrintLog printLog : {KRPrintLog::notPrinted, KRPrintLog::printed, KRPrintLog::mourning}) {
        const int item = popup->count();
        popup->addItem(KRAddressListTableModel::printLogTitle(printLog), static_cast<int>(printLog));
        popup->setItemData(item, KRAddressListTableModel::printLogColor(printLog), Qt::ForegroundRole);
    }
    // A choice ends the edit at once, as a pop-up cell does.
    connect(popup, &QComboBox::activated, this, [this, popup] {
        auto* self = const_cast<KRPrintLogItemDelegate*>(this);
        emit self->commitData(popup);
        emit self->closeEditor(popup);
    });
    QTimer::singleShot(0, popup, &QComboBox::showPopup);
    return popup;
}

void KRPrintLogItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QComboBox*>(editor)->setCurrentIndex(index.data(Qt::EditRole).toInt());
}

void KRPrintLogItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<QComboBox*>(editor)->currentIndex(), Qt::EditRole);
}
