#pragma once

#include <QStyledItemDelegate>

// The pop-up of the address list's print-log column: three items (none, printed, mourning), each
// titled in its own colour, whose index is the print log they stand for.
class KRPrintLogItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
