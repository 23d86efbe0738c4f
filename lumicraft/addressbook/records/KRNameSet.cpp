/*
 * Moves an address's names between a stored row keyed by column, a positional value list and a CSV
 * row. The main name is always held directly, while the five joint names sit in an array that is
 * allocated on first need. Const reads fall back to one shared array of empty names, and changes
 * go through jointNames(), which makes the array. Stored rows and value lists depend on the column
 * order of KRStoreColumns::nameColumns().
 */
#include "KRNameSet.h"

#include "KRImportFieldCut.h"

namespace {

using KRStoreColumns::text;

// The name columns: main family name, name and honorific, then those of joint names 1..5.
const QString& familyNameColumn(int n)
{
    // The column list holds the main name at 0 to 2 and then five columns per field, so joint
    // family names are at 3 to 7: n = 1 gives 3 and n = 5 gives 7.
    return KRStoreColumns::nameColumns().at(n == 0 ? 0 : 2 + n);
}

const QString& nameColumn(int n)
{
    // Joint names follow at 8 to 12: n = 1 gives 8.
    return KRStoreColumns::nameColumns().at(n == 0 ? 1 : 7 + n);
}

const QString& titleColumn(int n)
{
    // Joint honorifics end the list at 13 to 17: n = 5 gives 17, the last of the 18 columns.
    return KRStoreColumns::nameColumns().at(n == 0 ? 2 : 12 + n);
}

// Joint names 1..5 with nothing set.
const std::array<KRNameItemSet, 5>& emptyJointNames()
{
    static const std::array<KRNameItemSet, 5> names = [] {
        std::array<KRNameItemSet, 5> made;
        for (int n = 1; n <= 5; ++n)
            made.at(std::size_t(n - 1)).setNameType(unsigned(n));
        return made;
    }();
    return names;
}

}  // namespace

// Copies the array itself, so the two sets never share joint names; a set without the array yields
// a copy without it.
KRNameSet::KRNameSet(const KRNameSet& other)
    : mNameKana(other.mNameKana)
    , mGivenName(other.mGivenName)
    , mJointNames(other.mJointNames ? std::make_unique<JointNames>(*other.mJointNames) : nullptr)
{
}

KRNameSet& KRNameSet::operator=(const KRNameSet& other)
{
    // Builds a full copy first and then moves it in, so this set stays as it was if the copy
    // throws.
    if (this != &other)
        *this = KRNameSet(other);
    return *this;
}

bool operator==(const KRNameSet& a, const KRNameSet& b)
{
    if (a.mNameKana != b.mNameKana || a.mGivenName != b.mGivenName)
        return false;
    // Compares through jointName(), so a set without the array equals one whose array holds only
    // empty names.
    for (int n = 1; n <= 5; ++n) {
        if (a.jointName(n) != b.jointName(n))
            return false;
    }
    return true;
}

const KRNameItemSet& KRNameSet::jointName(int n) const
{
    // The index n - 1 is checked by at(), which throws for n outside 1 to 5.
    return (mJointNames ? *mJointNames : emptyJointNames()).at(std::size_t(n - 1));
}

KRNameItemSet& KRNameSet::jointName(int n)
{
    // Makes the array even when the caller only reads through the returned reference.
    return jointNames().at(std::size_t(n - 1));
}

void KRNameSet::setJointName(int n, const KRNameItemSet& item)
{
    // Storing an empty name of type n where nothing is set would change nothing, so no array is
    // made for it.
    if (!mJointNames && item == emptyJointNames().at(std::size_t(n - 1)))
        return;
    jointNames().at(std::size_t(n - 1)) = item;
}

KRNameSet::JointNames& KRNameSet::jointNames()
{
    if (!mJointNames)
        mJointNames = std::make_unique<JointNames>(emptyJointNames());
    return *mJointNames;
}

KRNameSet KRNameSet::initWithAddressData(const KRStoreRow& row)
{
    KRNameSet set;
    // An absent reading stays null here, which the list order and the stored value keep distinct
    // from "".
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
    // Values go out field by field, not person by person, because they are matched to the columns
    // by position alone.
    for (int n = 1; n <= 5; ++n)
        values.append(jointName(n).familyName());
    for (int n = 1; n <= 5; ++n)
        values.append(jointName(n).name());
    for (int n = 1; n <= 5; ++n)
        values.append(jointName(n).title());
}

QList<KRNameItemSet> KRNameSet::jointNameList() const
{
    QList<KRNameItemSet> list;
    for (int n = 1; n <= 5; ++n) {
        const KRNameItemSet& item = jointName(n);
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
        KRNameItemSet joint(unsigned(n), {}, {}, {});
        joint.setImportNameData(row.value(headerInfo.jointFamilyName(n)), row.value(headerInfo.jointName(n)),
                                row.value(headerInfo.jointNameTitle(n)),
                                headerInfo.jointFamilyName(n).isNull() || headerInfo.jointName(n).isNull());
        set.setJointName(n, joint);
    }
    // Joint names alone do not make an address: without a main name the whole row is dropped.
    if (set.mGivenName.familyName().isEmpty() && set.mGivenName.name().isEmpty())
        return std::nullopt;
    return set;
}
