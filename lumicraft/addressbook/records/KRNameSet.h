#pragma once

#include "KRCSVRow.h"
#include "KRImportAddressHeaderInfo.h"
#include "KRNameItemSet.h"
#include "KRStoreRow.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>

// The names of an address or of the sender: the reading by which the list is ordered, the main
// name (type 0) and the joint names 1..5 (further people at the same address). Most addresses have
// no joint name: their storage is made when one is first set or changed.
class KRNameSet
{
public:
    KRNameSet() = default;
    KRNameSet(const KRNameSet& other);
    KRNameSet& operator=(const KRNameSet& other);
    KRNameSet(KRNameSet&&) noexcept = default;
    KRNameSet& operator=(KRNameSet&&) noexcept = default;
    ~KRNameSet() = default;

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
    // Joint name n, 1..5: an empty name of type n until one is set.
    const KRNameItemSet& jointName(int n) const;
    KRNameItemSet& jointName(int n);
    void setJointName(int n, const KRNameItemSet& item);

    // The joint names, 1..5 in order, whose family name or name is not empty.
    QList<KRNameItemSet> jointNameList() const;

    friend bool operator==(const KRNameSet& a, const KRNameSet& b);

private:
    using JointNames = std::array<KRNameItemSet, 5>;
    // The joint names, made when missing.
    JointNames& jointNames();

    QString mNameKana = QStringLiteral("");
    KRNameItemSet mGivenName;
    std::unique_ptr<JointNames> mJointNames;  // none: every joint name empty
};
