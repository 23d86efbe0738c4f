#include "KRNameSet.h"

#include "KRImportFieldCut.h"

namespace {

using KRStoreColumns::text;

// The name columns: main family name, name and honorific, then those of joint names 1..5.
const QString& familyNameColumn(int n)
{
    return KRStoreColumns::nameColumns().at(n == 0 ? 0 : 2 + n);
}

const QString& nameColumn(int n)
{
    return KRStoreColumns::nameColumns().at(n == 0 ? 1 : 7 + n);
}

const QString& titleColumn(int n)
{
    return KRStoreColumns::nameColumns().at(n == 0 ? 2 : 12 + n);
}

}  // namespace

KRNameSet::KRNameSet()
{
    for (int n = 1; n <= 5; ++n)
        mJointNames.at(std::size_t(n - 1)).setNameType(unsigned(n));
}

KRNameSet KRNameSet::initWithAddressData(const KRStoreRow& row)
{
    KRNameSet set;
    set.mNameKana = text(row, QStringLiteral("namekana"));
    for (int n = 0; n <= 5; ++n) {
        const KRNameItemSet item(unsigned(n), text(row, familyNameColumn(n)), text(row, nameColumn(n)),
                                 text(row, titleColumn(n)));
        if (n == 0)
            set.mGivenName = item;
        else
            set.setJointName(n, item);
    }
    return set;
}

void KRNameSet::appendStoredValues(KRStoreValues& values) const
{
    values.append(KRStoreColumns::value(mNameKana));
    values.append(mGivenName.familyName());
    values.append(mGivenName.name());
    values.append(mGivenName.title());
    for (const KRNameItemSet& item : mJointNames)
        values.append(item.familyName());
    for (const KRNameItemSet& item : mJointNames)
        values.append(item.name());
    for (const KRNameItemSet& item : mJointNames)
        values.append(item.title());
}

QList<KRNameItemSet> KRNameSet::jointNameList() const
{
    QList<KRNameItemSet> list;
    for (const KRNameItemSet& item : mJointNames) {
        if (!item.familyName().isEmpty() || !item.name().isEmpty())
            list.append(item);
    }
    return list;
}

std::optional<KRNameSet> KRNameSet::initWithCSVData(const KRCSVRow& row, const KRImportAddressHeaderInfo& headerInfo)
{
    KRNameSet set;
    set.mNameKana = cutImportField(row.value(headerInfo.nameKana()).toString(), 30);
    set.mGivenName.setImportNameData(row.value(headerInfo.familyName()), row.value(headerInfo.givenName()),
                                     row.value(headerInfo.givenNameTitle()),
                                     headerInfo.familyName().isNull() || headerInfo.givenName().isNull());
    for (int n = 1; n <= 5; ++n) {
        set.jointName(n).setImportNameData(row.value(headerInfo.jointFamilyName(n)), row.value(headerInfo.jointName(n)),
                                           row.value(headerInfo.jointNameTitle(n)),
                                           headerInfo.jointFamilyName(n).isNull() || headerInfo.jointName(n).isNull());
    }
    if (set.mGivenName.familyName().isEmpty() && set.mGivenName.name().isEmpty())
        return std::nullopt;
    return set;
}
