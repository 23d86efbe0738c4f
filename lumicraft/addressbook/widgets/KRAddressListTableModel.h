#pragma once

#include "KRAddressDataInfo.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QString>

class KRAddressDataManager;

// The rows of the address list window: every stored address in the store's order, read from the
// store once per reload(). Columns "Number", "Select" (a check box of the print selection),
// "PrintLog" (a pop-up of the print log), "Prefix" (the index head), then the name, address and
// joint-name columns. Ticking a check box or choosing a print log changes nothing here: the model
// reports the wish and the window decides.
class KRAddressListTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString identifier;
        QString headerKey;
        int width = 0;  // points; 0 keeps the view's width
    };

    explicit KRAddressListTableModel(KRAddressDataManager& book, QObject* parent = nullptr);

    // The 22 columns in order.
    static const QList<Column>& columns();
    static int columnOf(const QString& identifier);

    // Reads the list and the index heads from the store again.
    void reload();
    const KRAddressDataInfo& record(int row) const { return mRecords.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A tick of "Select" becomes selectToggled, an edit of "PrintLog" printLogChosen; answers false
    // (the window reloads the model once it has acted).
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The title and colour of a print log's pop-up item.
    static QString printLogTitle(KRPrintLog printLog);
    static QColor printLogColor(KRPrintLog printLog);

signals:
    void selectToggled(int row);
    void printLogChosen(int row, KRPrintLog printLog);

private:
    QString displayText(const KRAddressDataInfo& record, int row, const QString& identifier) const;

    KRAddressDataManager& mBook;
    QList<KRAddressDataInfo> mRecords;
    QMap<QString, QString> mPrefix;
};
