/*
 * Turns the stored addresses into table cells. reload() copies the records and their index heads
 * from the book, and the view then reads that copy through data(), which finds the column's
 * identifier first and chooses the value by it. Editing goes the other way: setData() leaves the
 * copy alone and emits a signal, so a change becomes visible after the receiver has altered the
 * book and called reload().
 */
#include "KRAddressListTableModel.h"

#include "KRAddressDataManager.h"
#include "KRCustom.h"
#include "KRLocalization.h"

#include <QColor>

namespace {

const QString numberColumn = QStringLiteral("Number");
const QString selectColumn = QStringLiteral("Select");
const QString printLogColumn = QStringLiteral("PrintLog");
const QString prefixColumn = QStringLiteral("Prefix");

QList<KRAddressListTableModel::Column> makeColumns()
{
    // The order here is the column order in the table. Code elsewhere finds a column by its
    // identifier through columnOf, so entries can move without breaking it, but a renamed
    // identifier must also change in displayText and in the callers of columnOf.
    QList<KRAddressListTableModel::Column> columns = {
        {numberColumn, QString(), 40},
        {selectColumn, QStringLiteral("address_title_select"), 40},
        {printLogColumn, QStringLiteral("address_title_printlog"), 80},
        {prefixColumn, QString(), 30},
        {QStringLiteral("Name"), QStringLiteral("address_title_name"), 100},
        {QStringLiteral("NameTitle"), QStringLiteral("address_title_nametitle"), 50},
        {QStringLiteral("Postcode"), QStringLiteral("address_title_postcode"), 70},
        {QStringLiteral("Address1"), QStringLiteral("address_title_address1"), 200},
        {QStringLiteral("Address2"), QStringLiteral("address_title_address2"), 200},
        {QStringLiteral("Company"), QStringLiteral("address_title_company"), 200},
        {QStringLiteral("Department"), QStringLiteral("address_title_department"), 100},
        {QStringLiteral("Title"), QStringLiteral("address_title_position"), 50},
    };
    // Five pairs follow the 12 fixed columns, which gives 12 + 5 * 2 = 22. For n = 2 the
    // identifiers are "JointName2" and "JointNameTitle2"; the title columns share the header key
    // of the main name's title.
    for (int n = 1; n <= 5; ++n) {
        columns.append({QStringLiteral("JointName%1").arg(n), QStringLiteral("address_title_jointname%1").arg(n), 70});
        columns.append({QStringLiteral("JointNameTitle%1").arg(n), QStringLiteral("address_title_nametitle"), 50});
    }
    return columns;
}

QString fullName(const KRNameItemSet& name)
{
    // The family name comes first and nothing is put between the two parts.
    return name.familyName() + name.name();
}

}  // namespace

KRAddressListTableModel::KRAddressListTableModel(KRAddressDataManager& book, QObject* parent)
    : QAbstractTableModel(parent)
    , mBook(book)
{
}

const QList<KRAddressListTableModel::Column>& KRAddressListTableModel::columns()
{
    // Built on the first call and kept until the program ends, so references to a column or its
    // identifier stay valid across a reload().
    static const QList<Column> all = makeColumns();
    return all;
}

int KRAddressListTableModel::columnOf(const QString& identifier)
{
    const QList<Column>& all = columns();
    for (int i = 0; i < all.size(); ++i)
        if (all[i].identifier == identifier)
            return i;
    // -1 tells the caller that no column has this identifier.
    return -1;
}

void KRAddressListTableModel::reload()
{
    // Both members are replaced inside the reset, so a view can't pair new records with old index
    // heads. The reset also makes every index handed out before it invalid.
    beginResetModel();
    mRecords = mBook.registeredAddressList();
    mPrefix = mBook.registeredAddressPrefix();
    endResetModel();
}

int KRAddressListTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table has no child rows, so a valid parent gets 0, as Qt expects of table models.
    return parent.isValid() ? 0 : int(mRecords.size());
}

int KRAddressListTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns().size());
}

QString KRAddressListTableModel::printLogTitle(KRPrintLog printLog)
{
    switch (printLog) {
    case KRPrintLog::printed: return KRLocalizedString(QStringLiteral("address_list_printlog_printed"));
    case KRPrintLog::mourning: return KRLocalizedString(QStringLiteral("address_list_printlog_mourning"));
    default: return QString();
    }
}

QColor KRAddressListTableModel::printLogColor(KRPrintLog printLog)
{
    switch (printLog) {
    case KRPrintLog::printed: return KRCustom::colorWithR(45, 153, 205, 1).toQColor();
    case KRPrintLog::mourning: return QColor(Qt::lightGray);
    default: return QColor(Qt::black);
    }
}

QString KRAddressListTableModel::displayText(const KRAddressDataInfo& record, int row, const QString& identifier) const
{
    const KRNameSet& names = record.nameSet();
    if (identifier == numberColumn)
        return QString::number(row + 1);
    if (identifier == printLogColumn)
        return printLogTitle(record.printLog());
    // The index heads are keyed by the zero-based row as text: the first row looks up "0" although
    // its "Number" cell shows 1. A row without an entry gets an empty string.
    if (identifier == prefixColumn)
        return mPrefix.value(QString::number(row));
    if (identifier == QLatin1String("Name"))
        return fullName(names.givenName());
    if (identifier == QLatin1String("NameTitle"))
        return names.givenName().title();
    if (identifier == QLatin1String("Postcode"))
        return record.postCode();
    if (identifier == QLatin1String("Address1"))
        return record.address1();
    if (identifier == QLatin1String("Address2"))
        return record.address2();
    if (identifier == QLatin1String("Company"))
        return record.company();
    if (identifier == QLatin1String("Department"))
        return record.department();
    if (identifier == QLatin1String("Title"))
        return record.title();
    // Builds the same identifiers as makeColumns, so the range 1 to 5 must match in both places.
    for (int n = 1; n <= 5; ++n) {
        if (identifier == QStringLiteral("JointName%1").arg(n))
            return fullName(names.jointName(n));
        if (identifier == QStringLiteral("JointNameTitle%1").arg(n))
            return names.jointName(n).title();
    }
    return QString();
}

QVariant KRAddressListTableModel::data(const QModelIndex& index, int role) const
{
    // An index kept from before a reload to a shorter list can point past the end; it gets an
    // empty value instead of reaching at().
    if (!index.isValid() || index.row() >= mRecords.size() || index.column() >= columns().size())
        return {};
    const KRAddressDataInfo& record = mRecords.at(index.row());
    const QString& identifier = columns().at(index.column()).identifier;
    // The tick box is the cell's whole content. All other roles get an empty value, so no text
    // appears beside it.
    if (identifier == selectColumn)
        return role == Qt::CheckStateRole ? QVariant(record.isSelected() ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (identifier == printLogColumn) {
        // The editor receives the print log as its number, the same form in which setData takes
        // the choice back.
        if (role == Qt::EditRole)
            return static_cast<int>(record.printLog());
        if (role == Qt::ForegroundRole)
            return printLogColor(record.printLog());
    }
    if (role == Qt::DisplayRole)
        return displayText(record, index.row(), identifier);
    return {};
}

QVariant KRAddressListTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers, other roles and sections out of range keep Qt's default answer.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns().size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column& column = columns().at(section);
    // Columns without a header key, "Number" and "Prefix", get a blank title instead of a lookup
    // with an empty key.
    return column.headerKey.isEmpty() ? QString() : KRLocalizedString(column.headerKey);
}

Qt::ItemFlags KRAddressListTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return flags;
    const QString& identifier = columns().at(index.column()).identifier;
    // Qt's delegate toggles a check box when the item is user-checkable, and a view opens an
    // editor when it is editable. Each flag goes to the one column whose change setData handles.
    if (identifier == selectColumn)
        flags |= Qt::ItemIsUserCheckable;
    else if (identifier == printLogColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool KRAddressListTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= mRecords.size())
        return false;
    const QString& identifier = columns().at(index.column()).identifier;
    // The window's slot reloads the model before emit returns, so index is stale afterwards and
    // must not be used again.
    if (identifier == selectColumn && role == Qt::CheckStateRole)
        emit selectToggled(index.row());
    else if (identifier == printLogColumn && role == Qt::EditRole) {
        // The pop-up's items are the print logs in the order of their numbers.
        const int chosen = value.toInt();
        // A number outside notPrinted to mourning is dropped before the cast, so no signal carries
        // a value that isn't a print log in that range.
        if (chosen >= static_cast<int>(KRPrintLog::notPrinted) && chosen <= static_cast<int>(KRPrintLog::mourning))
            emit printLogChosen(index.row(), static_cast<KRPrintLog>(chosen));
    }
    return false;
}
