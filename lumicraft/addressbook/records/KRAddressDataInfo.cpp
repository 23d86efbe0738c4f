/*
 * Carries one address record between its three forms: a store row, a row of an imported CSV file
 * and an exported CSV line. Store rows are read by column name but written as a plain sequence of
 * values, so the append methods must keep to the column order. Import cuts and normalizes the
 * text, while reading from the store takes it as it is. Layout adjustments are kept per direction,
 * under a save ID within each.
 */
#include "KRAddressDataInfo.h"

#include "KRAddressCSV.h"
#include "KRImportFieldCut.h"

#include "KRCustom.h"

#include <algorithm>

namespace {

using KRStoreColumns::text;
using KRStoreColumns::value;

// The save ID under which setAdjustData() and getAdjustData() keep their entry.
const QString addressSaveID = QStringLiteral("address");
// Any other direction value is treated as horizontal throughout.
constexpr int verticalDirection = 1;
// The limits apply to imported CSV fields only; the company limit also serves department and
// title.
constexpr qsizetype addressLength = 30;
constexpr qsizetype companyLength = 50;
constexpr qsizetype postcodeLength = 7;

}  // namespace

KRAddressDataInfo::KRAddressDataInfo()
    : d(new Fields)
{
}

KRAddressDataInfo KRAddressDataInfo::initWithAddressData(const QString& addressId, const KRStoreRow& row)
{
    KRAddressDataInfo info;
    info.mAddressId = addressId;
    info.readCommonFields(row);
    info.d->printLog = static_cast<KRPrintLog>(row.value(QStringLiteral("printLog")).toUInt());
    info.d->nameSet = KRNameSet::initWithAddressData(row);
    return info;
}

void KRAddressDataInfo::overwriteToAddressData(KRStoreRow& row) const
{
    KRStoreValues values;
    appendAddressValues(values);
    // The values carry no column names, so their order alone ties them to addressColumns().
    KRStoreColumns::insertValues(row, KRStoreColumns::addressColumns(), values);
}

void KRAddressDataInfo::appendAddressValues(KRStoreValues& values) const
{
    // The text values come first and the print log last; the order is part of the row's layout.
    appendTextValues(values);
    values.append(static_cast<int>(d->printLog));
}

void KRAddressDataInfo::readCommonFields(const KRStoreRow& row)
{
    // Each column is looked up by name, so the order of these lines does not matter, unlike in
    // appendTextValues().
    d->postCode = text(row, QStringLiteral("postcode"));
    d->address1 = text(row, QStringLiteral("address1"));
    d->address2 = text(row, QStringLiteral("address2"));
    d->company = text(row, QStringLiteral("company"));
    d->department = text(row, QStringLiteral("department"));
    d->title = text(row, QStringLiteral("title"));
    d->contact1 = text(row, QStringLiteral("contact1"));
    d->contact2 = text(row, QStringLiteral("contact2"));
    d->adjustData = KRAdjustData::initWithJsonData(text(row, QStringLiteral("adjustData")));
}

void KRAddressDataInfo::appendTextValues(KRStoreValues& values) const
{
    // A field added or moved here shifts every value after it, so the column list must change in
    // step.
    for (const QString* field :
         {&d->postCode, &d->address1, &d->address2, &d->company, &d->department, &d->title, &d->contact1, &d->contact2})
        values.append(value(*field));
    d->nameSet.appendStoredValues(values);
    values.append(d->adjustData.saveString());
}

bool KRAddressDataInfo::isCompanyDataNotEmpty() const
{
    // Any one of the three fields is enough.
    return !d->company.isEmpty() || !d->department.isEmpty() || !d->title.isEmpty();
}

void KRAddressDataInfo::setAdjustData(int direction, const QJsonObject& data)
{
    setAdjustDataWithSaveID(direction, addressSaveID, data);
}

std::optional<QJsonObject> KRAddressDataInfo::getAdjustData(int direction) const
{
    return adjustDataWithSaveID(direction, addressSaveID);
}

void KRAddressDataInfo::resetAdjustData(int direction)
{
    // Empties the whole direction, so entries under other save IDs go as well, not just the one
    // setAdjustData() writes.
    if (direction == verticalDirection)
        d->adjustData.setVerticalData({});
    else
        d->adjustData.setHorizontalData({});
}

std::optional<QJsonObject> KRAddressDataInfo::adjustDataWithSaveID(int direction, const QString& saveID) const
{
    const QJsonObject& data = direction == verticalDirection ? d->adjustData.verticalData() : d->adjustData.horizontalData();
    const QJsonValue entry = data.value(saveID);
    // A missing entry reads as an undefined value, not an object, and so gives none; a stored
    // empty object is still returned.
    if (!entry.isObject())
        return std::nullopt;
    return entry.toObject();
}

void KRAddressDataInfo::setAdjustDataWithSaveID(int direction, const QString& saveID, const QJsonObject& data)
{
    if (direction == verticalDirection)
        d->adjustData.updateVerticalDataWithSaveID(saveID, data);
    else
        d->adjustData.updateHorizontalDataWithSaveID(saveID, data);
}

std::optional<KRAddressDataInfo> KRAddressDataInfo::initWithCSVData(const KRCSVRow& row,
                                                                    const KRImportAddressHeaderInfo& headerInfo)
{
    // Read first because a row without usable names makes no record, and the other fields need not
    // be built for it.
    std::optional<KRNameSet> names = KRNameSet::initWithCSVData(row, headerInfo);
    if (!names)
        return std::nullopt;
    // The address ID, both contacts and the adjustments are not taken from the CSV row and keep
    // their initial state.
    KRAddressDataInfo info;
    info.d->postCode = validatePostcode(row.value(headerInfo.postcode()));
    // An address line may be spread over several columns, so the cells are joined before the cut:
    // the limit applies to the whole line, not to each column.
    info.d->address1 = cutImportField(getConcatenatedField(row, headerInfo.address1()), addressLength);
    info.d->address2 = cutImportField(getConcatenatedField(row, headerInfo.address2()), addressLength);
    info.d->company = cutImportField(row.value(headerInfo.company()).toString(), companyLength);
    info.d->department = cutImportField(row.value(headerInfo.department()).toString(), companyLength);
    info.d->title = cutImportField(row.value(headerInfo.title()).toString(), companyLength);
    info.d->printLog = static_cast<KRPrintLog>(KRCustom::leadingIntegerValue(row.value(headerInfo.printLog()).toString()));
    info.d->nameSet = std::move(*names);
    return info;
}

QString KRAddressDataInfo::getConcatenatedField(const KRCSVRow& row, const QStringList& fieldHeaders)
{
    // Made in one allocation of the joined size: records keep these strings.
    qsizetype length = 0;
    // Two cells of 3 and 2 characters reserve 5, so appending them below needs no further
    // allocation.
    for (const QString& header : fieldHeaders)
        length += row.value(header).size();
    if (length == 0)
        return QStringLiteral("");
    QString joined;
    joined.reserve(length);
    for (const QString& header : fieldHeaders)
        joined += row.value(header);
    return joined;
}

QString KRAddressDataInfo::validatePostcode(QStringView text)
{
    // ASCII text is its own half-width form: the transform is skipped for it.
    const bool isAscii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    // Without this step full-width digits would fail the range test below. The result is a named
    // variable because the loop only views it, and it must outlive that view.
    const QString halfWidth = isAscii ? QString() : KRCustom::stringToNumber(text.toString());
    QChar digits[postcodeLength];
    qsizetype count = 0;
    for (const QChar c : isAscii ? text : QStringView(halfWidth)) {
        // Other characters are skipped and digits past the seventh are dropped: "123-4567" gives
        // "1234567", "123-4567-89" gives the same, and "123" stays "123".
        if (count < postcodeLength && c >= u'0' && c <= u'9')
            digits[count++] = c;
    }
    // Without a digit the postcode is absent.
    return count == 0 ? QString() : QString(digits, count);
}

QString KRAddressDataInfo::exportCSVData() const
{
    using KRAddressCSV::addCSVString;
    // The main person's names; the joint names follow at the end of the line.
    const KRNameItemSet& main = d->nameSet.givenName();
    QString line;
    // Written as a plain number, the form initWithCSVData() reads back with leadingIntegerValue().
    const QString printLog = QString::number(static_cast<uint16_t>(d->printLog));
    const QStringList leading{
        main.familyName(), main.name(), d->nameSet.nameKana(),       main.title(), d->postCode, d->address1, d->address2, d->company,
        d->department,       d->title,      printLog};
    // The comma is added even after an empty field, since a column is known only by its position.
    for (const QString& field : leading) {
        addCSVString(line, field);
        line += u',';
    }
    // The seven year columns stay empty.
    line += QStringLiteral(",,,,,,,");
    // Grouped by kind, not by person: all five family names, then all five names, then all five
    // titles, as in exportHeaders(). jointName() is counted from 1.
    QStringList joint;
    for (int n = 1; n <= 5; ++n)
        joint << d->nameSet.jointName(n).familyName();
    for (int n = 1; n <= 5; ++n)
        joint << d->nameSet.jointName(n).name();
    for (int n = 1; n <= 5; ++n)
        joint << d->nameSet.jointName(n).title();
    for (qsizetype i = 0; i < joint.size(); ++i) {
        // Commas go between these fields only, so the line has 11 + 7 + 14 = 32 commas for 33
        // columns. The line break is left to the caller.
        if (i > 0)
            line += u',';
        addCSVString(line, joint.at(i));
    }
    return line;
}
