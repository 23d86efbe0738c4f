#include "KRAddressDataInfo.h"

#include "KRAddressCSV.h"
#include "KRImportFieldCut.h"

#include "KRCustom.h"

#include <algorithm>

namespace {

using KRStoreColumns::text;
using KRStoreColumns::value;

const QString addressSaveID = QStringLiteral("address");
constexpr int verticalDirection = 1;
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
    info.d->printLog = uint16_t(row.value(QStringLiteral("printLog")).toUInt());
    info.d->nameSet = KRNameSet::initWithAddressData(row);
    return info;
}

void KRAddressDataInfo::overwriteToAddressData(KRStoreRow& row) const
{
    writeCommonFields(row);
    row.insert(QStringLiteral("printLog"), d->printLog);
    d->nameSet.overwriteToAddressData(row);
}

void KRAddressDataInfo::readCommonFields(const KRStoreRow& row)
{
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

void KRAddressDataInfo::writeCommonFields(KRStoreRow& row) const
{
    row.insert(QStringLiteral("postcode"), value(d->postCode));
    row.insert(QStringLiteral("address1"), value(d->address1));
    row.insert(QStringLiteral("address2"), value(d->address2));
    row.insert(QStringLiteral("company"), value(d->company));
    row.insert(QStringLiteral("department"), value(d->department));
    row.insert(QStringLiteral("title"), value(d->title));
    row.insert(QStringLiteral("contact1"), value(d->contact1));
    row.insert(QStringLiteral("contact2"), value(d->contact2));
    row.insert(QStringLiteral("adjustData"), d->adjustData.saveString());
}

bool KRAddressDataInfo::isCompanyDataNotEmpty() const
{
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
    if (direction == verticalDirection)
        d->adjustData.setVerticalData({});
    else
        d->adjustData.setHorizontalData({});
}

std::optional<QJsonObject> KRAddressDataInfo::adjustDataWithSaveID(int direction, const QString& saveID) const
{
    const QJsonObject& data = direction == verticalDirection ? d->adjustData.verticalData() : d->adjustData.horizontalData();
    const QJsonValue entry = data.value(saveID);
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
    const auto value = [&row](const QString& header) { return header.isNull() ? QStringLiteral("") : row.value(header); };
    std::optional<KRNameSet> names = KRNameSet::initWithCSVData(row, headerInfo);
    if (!names)
        return std::nullopt;
    KRAddressDataInfo info;
    info.d->postCode = validatePostcode(value(headerInfo.postcode()));
    info.d->address1 = cutImportField(getConcatenatedField(row, headerInfo.address1()), addressLength);
    info.d->address2 = cutImportField(getConcatenatedField(row, headerInfo.address2()), addressLength);
    info.d->company = cutImportField(value(headerInfo.company()), companyLength);
    info.d->department = cutImportField(value(headerInfo.department()), companyLength);
    info.d->title = cutImportField(value(headerInfo.title()), companyLength);
    info.d->printLog = uint16_t(KRCustom::leadingIntegerValue(value(headerInfo.printLog())));
    info.d->nameSet = std::move(*names);
    return info;
}

QString KRAddressDataInfo::getConcatenatedField(const KRCSVRow& row, const QStringList& fieldHeaders)
{
    QString joined = QStringLiteral("");
    for (const QString& header : fieldHeaders)
        joined += row.value(header);
    return joined;
}

QString KRAddressDataInfo::validatePostcode(const QString& text)
{
    // ASCII text is its own half-width form: the transform is skipped for it.
    const bool isAscii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    QString digits;
    for (const QChar c : isAscii ? text : KRCustom::stringToNumber(text)) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits.left(postcodeLength);
}

QString KRAddressDataInfo::exportCSVData() const
{
    using KRAddressCSV::addCSVString;
    const KRNameItemSet& main = d->nameSet.givenName();
    QString line;
    const QStringList leading{
        main.familyName(), main.name(), d->nameSet.nameKana(),       main.title(), d->postCode, d->address1, d->address2, d->company,
        d->department,       d->title,      QString::number(d->printLog)};
    for (const QString& field : leading) {
        addCSVString(line, field);
        line += u',';
    }
    // The seven year columns stay empty.
    line += QStringLiteral(",,,,,,,");
    QStringList joint;
    for (int n = 1; n <= 5; ++n)
        joint << d->nameSet.jointName(n).familyName();
    for (int n = 1; n <= 5; ++n)
        joint << d->nameSet.jointName(n).name();
    for (int n = 1; n <= 5; ++n)
        joint << d->nameSet.jointName(n).title();
    for (qsizetype i = 0; i < joint.size(); ++i) {
        if (i > 0)
            line += u',';
        addCSVString(line, joint.at(i));
    }
    return line;
}
