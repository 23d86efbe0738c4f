#pragma once

#include "KRCSVRow.h"
#include "KRImportAddressHeaderInfo.h"
#include "KRNameItemSet.h"
#include "KRStoreRow.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The names of an address or of the sender: the reading by which the list is ordered, the main
// name (type 0) and the joint names 1..5 (further people at the same address).
class KRNameSet
{
public:
    KRNameSet();
    // From a stored row: "namekana" and the 18 name columns.
    static KRNameSet initWithAddressData(const KRStoreRow& row);
    static KRNameSet initWithSenderData(const KRStoreRow& row) { return initWithAddressData(row); }
    // Appends the values of "namekana" and the 18 name columns, in that order.
    void appendStoredValues(KRStoreValues& values) const;

    // From a CSV row: the reading cut to 30 units, the main and joint names through
    // KRNameItemSet::setImportNameData (split when the family-name or the name column is unmatched).
    // None when the main name has neither a family name nor a name.
    static std::optional<KRNameSet> initWithCSVData(const KRCSVRow& row, const KRImportAddressHeaderInfo& headerInfo);

    const QString& nameKana() const { return mNameKana; }
    void setNameKana(const QString& nameKana) { mNameKana = nameKana; }
    const KRNameItemSet& givenName() const { return mGivenName; }
    KRNameItemSet& givenName() { return mGivenName; }
    void setGivenName(const KRNameItemSet& item) { mGivenName = item; }
    // Joint name n, 1..5.
    const KRNameItemSet& jointName(int n) const { return mJointNames.at(std::size_t(n - 1)); }
    KRNameItemSet& jointName(int n) { return mJointNames.at(std::size_t(n - 1)); }
    void setJointName(int n, const KRNameItemSet& item) { mJointNames.at(std::size_t(n - 1)) = item; }

    // The joint names, 1..5 in order, whose family name or name is not empty.
    QList<KRNameItemSet> jointNameList() const;

    friend bool operator==(const KRNameSet&, const KRNameSet&) = default;

private:
    QString mNameKana = QStringLiteral("");
    KRNameItemSet mGivenName;
    std::array<KRNameItemSet, 5> mJointNames;
};
