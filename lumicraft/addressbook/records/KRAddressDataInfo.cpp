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

KRAddressDataInfo KRAddressDataInfo::initWithAddressData(const QString& addressId, const KRStoreRow& row)
{
    KRAddressDataInfo info;
    info.mAddressId = addressId;
    info.readCommonFields(row);
    info.mPrintLog = uint16_t(row.value(QStringLiteral("printLog")).toUInt());
    info.mNameSet = KRNameSet::initWithAddressData(row);
    return info;
}

void KRAddressDataInfo::overwriteToAddressData(KRStoreRow& row) const
{
    writeCommonFields(row);
    row.insert(QStringLiteral("printLog"), mPrintLog);
    mNameSet.overwriteToAddressData(row);
}

void KRAddressDataInfo::readCommonFields(const KRStoreRow& row)
{
    mPostCode = text(row, QStringLiteral("postcode"));
    mAddress1 = text(row, QStringLiteral("address1"));
    mAddress2 = text(row, QStringLiteral("address2"));
    mCompany = text(row, QStringLiteral("company"));
    mDepartment = text(row, QStringLiteral("department"));
    mTitle = text(row, QStringLiteral("title"));
    mContact1 = text(row, QStringLiteral("contact1"));
    mContact2 = text(row, QStringLiteral("contact2"));
    mAdjustData = KRAdjustData::initWithJsonData(text(row, QStringLiteral("adjustData")));
}

void KRAddressDataInfo::writeCommonFields(KRStoreRow& row) const
{
    row.insert(QStringLiteral("postcode"), value(mPostCode));
    row.insert(QStringLiteral("address1"), value(mAddress1));
    row.insert(QStringLiteral("address2"), value(mAddress2));
    row.insert(QStringLiteral("company"), value(mCompany));
    row.insert(QStringLiteral("department"), value(mDepartment));
    row.insert(QStringLiteral("title"), value(mTitle));
    row.insert(QStringLiteral("contact1"), value(mContact1));
    row.insert(QStringLiteral("contact2"), value(mContact2));
    row.insert(QStringLiteral("adjustData"), mAdjustData.saveString());
}

bool KRAddressDataInfo::isCompanyDataNotEmpty() const
{
    return !mCompany.isEmpty() || !mDepartment.isEmpty() || !mTitle.isEmpty();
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
        mAdjustData.setVerticalData({});
    else
        mAdjustData.setHorizontalData({});
}

std::optional<QJsonObject> KRAddressDataInfo::adjustDataWithSaveID(int direction, const QString& saveID) const
{
    const QJsonObject& data = direction == verticalDirection ? mAdjustData.verticalData() : mAdjustData.horizontalData();
    const QJsonValue entry = data.value(saveID);
    if (!entry.isObject())
        return std::nullopt;
    return entry.toObject();
}

void KRAddressDataInfo::setAdjustDataWithSaveID(int direction, const QString& saveID, const QJsonObject& data)
{
    if (direction == verticalDirection)
        mAdjustData.updateVerticalDataWithSaveID(saveID, data);
    else
        mAdjustData.updateHorizontalDataWithSaveID(saveID, data);
}

std::optional<KRAddressDataInfo> KRAddressDataInfo::initWithCSVData(const KRCSVRow& row,
                                                                    const KRImportAddressHeaderInfo& headerInfo)
{
    const auto value = [&row](const QString& header) { return header.isNull() ? QStringLiteral("") : row.value(header); };
    std::optional<KRNameSet> names = KRNameSet::initWithCSVData(row, headerInfo);
    if (!names)
        return std::nullopt;
    KRAddressDataInfo info;
    info.mPostCode = validatePostcode(value(headerInfo.postcode()));
    info.mAddress1 = cutImportField(getConcatenatedField(row, headerInfo.address1()), addressLength);
    info.mAddress2 = cutImportField(getConcatenatedField(row, headerInfo.address2()), addressLength);
    info.mCompany = cutImportField(value(headerInfo.company()), companyLength);
    info.mDepartment = cutImportField(value(headerInfo.department()), companyLength);
    info.mTitle = cutImportField(value(headerInfo.title()), companyLength);
    info.mPrintLog = uint16_t(KRCustom::leadingIntegerValue(value(headerInfo.printLog())));
    info.mNameSet = *names;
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
    const KRNameItemSet& main = mNameSet.givenName();
    QString line;
    const QStringList leading{
        main.familyName(), main.name(), mNameSet.nameKana(),       main.title(), mPostCode, mAddress1, mAddress2, mCompany,
        mDepartment,       mTitle,      QString::number(mPrintLog)};
    for (const QString& field : leading) {
        addCSVString(line, field);
        line += u',';
    }
    // The seven year columns stay empty.
    line += QStringLiteral(",,,,,,,");
    QStringList joint;
    for (int n = 1; n <= 5; ++n)
        joint << mNameSet.jointName(n).familyName();
    for (int n = 1; n <= 5; ++n)
        joint << mNameSet.jointName(n).name();
    for (int n = 1; n <= 5; ++n)
        joint << mNameSet.jointName(n).title();
    for (qsizetype i = 0; i < joint.size(); ++i) {
        if (i > 0)
            line += u',';
        addCSVString(line, joint.at(i));
    }
    return line;
}
