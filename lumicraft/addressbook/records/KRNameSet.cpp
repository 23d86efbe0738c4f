#include "KRNameSet.h"

#include "KRImportFieldCut.h"

namespace {

using KRStoreColumns::text;

QString joint(const char* column, int n)
{
    return QString::fromLatin1(column) + QString::number(n);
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
    set.mGivenName = KRNameItemSet(0, text(row, QStringLiteral("familyName")), text(row, QStringLiteral("givenName")),
                                   text(row, QStringLiteral("givenNameTitle")));
    for (int n = 1; n <= 5; ++n) {
        set.setJointName(n,
                         KRNameItemSet(unsigned(n), text(row, joint("jointFamilyName", n)), text(row, joint("jointName", n)),
                                       text(row, joint("jointNameTitle", n))));
    }
    return set;
}

void KRNameSet::overwriteToAddressData(KRStoreRow& row) const
{
    row.insert(QStringLiteral("namekana"), KRStoreColumns::value(mNameKana));
    row.insert(QStringLiteral("familyName"), mGivenName.familyName());
    row.insert(QStringLiteral("givenName"), mGivenName.name());
    row.insert(QStringLiteral("givenNameTitle"), mGivenName.title());
    for (int n = 1; n <= 5; ++n) {
        row.insert(joint("jointFamilyName", n), jointName(n).familyName());
        row.insert(joint("jointName", n), jointName(n).name());
        row.insert(joint("jointNameTitle", n), jointName(n).title());
    }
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
    const auto value = [&row](const QString& header) { return header.isNull() ? QStringLiteral("") : row.value(header); };
    KRNameSet set;
    set.mNameKana = cutImportField(value(headerInfo.nameKana()), 30);
    set.mGivenName.setImportNameData(value(headerInfo.familyName()), value(headerInfo.givenName()),
                                     value(headerInfo.givenNameTitle()),
                                     headerInfo.familyName().isNull() || headerInfo.givenName().isNull());
    for (int n = 1; n <= 5; ++n) {
        set.jointName(n).setImportNameData(value(headerInfo.jointFamilyName(n)), value(headerInfo.jointName(n)),
                                           value(headerInfo.jointNameTitle(n)),
                                           headerInfo.jointFamilyName(n).isNull() || headerInfo.jointName(n).isNull());
    }
    if (set.mGivenName.familyName().isEmpty() && set.mGivenName.name().isEmpty())
        return std::nullopt;
    return set;
}
