/*
 * Finds out which column of an address CSV feeds which record field. The candidate table is loaded
 * first, then the file's headers are stored together with a normalised form, and only then are the
 * fields matched, since each match searches those lists. Most fields take one header, but the
 * address lines may take several, whose values are joined later. Files from a postcard design kit
 * get their own rule for the first address line.
 */
#include "KRImportAddressHeaderInfo.h"

#include "KRCustom.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

const QString headerTablePath = QStringLiteral(":/addressbook/AddressHeader.json");
// The header that marks the export of a postcard design kit.
const QString hagakiKitIdHeader = QStringLiteral("デザインキット住所ID");

QString comparable(const QString& header)
{
    // Pure ASCII text skips the width conversion.
    const bool isAscii = std::all_of(header.begin(), header.end(), [](QChar c) { return c.unicode() < 0x80; });
    QString halfWidth = isAscii ? header : KRCustom::stringToHalfWidth(header);
    // Removed after the conversion, so that ASCII spaces it yields go too.
    return halfWidth.remove(u' ');
}

}  // namespace

KRImportAddressHeaderInfo KRImportAddressHeaderInfo::initWithHeaders(const QStringList& headers)
{
    KRImportAddressHeaderInfo info;
    // Without the table the headers are not stored either, and every field stays unmatched.
    if (info.initHeaderMapping()) {
        info.mSupportHeaders = headers;
        // Runs parallel to mSupportHeaders: getMappingHeader() uses an index found in one list to
        // read the other.
        for (const QString& header : headers)
            info.mComparableHeaders << comparable(header);
        info.setHeaders();
    }
    return info;
}

bool KRImportAddressHeaderInfo::initHeaderMapping()
{
    QFile file(headerTablePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    mHeaderMapping = document.object();
    return true;
}

bool KRImportAddressHeaderInfo::comperHeader(const QString& header1, const QString& header2)
{
    return comparable(header1) == comparable(header2);
}

QStringList KRImportAddressHeaderInfo::candidates(const QString& key) const
{
    QStringList list;
    // A missing key gives an empty array and so no candidates; entries that are not strings are
    // skipped.
    for (const QJsonValue& candidate : mHeaderMapping.value(key).toArray()) {
        if (candidate.isString())
            list << candidate.toString();
    }
    return list;
}

QString KRImportAddressHeaderInfo::getMappingHeader(const QString& key) const
{
    for (const QString& candidate : candidates(key)) {
        // Preference beats column order: with candidates A, B and columns B, A, the result is A.
        const qsizetype column = mComparableHeaders.indexOf(comparable(candidate));
        if (column >= 0)
            return mSupportHeaders.at(column);
    }
    return QString();
}

void KRImportAddressHeaderInfo::setHeaders()
{
    if (mSupportHeaders.isEmpty())
        return;
    mPostcode = getMappingHeader(QStringLiteral("postcode"));
    setAddress1Headers();
    setAddress2Headers();
    mCompany = getMappingHeader(QStringLiteral("company"));
    mDepartment = getMappingHeader(QStringLiteral("department"));
    mTitle = getMappingHeader(QStringLiteral("title"));
    mPrintLog = getMappingHeader(QStringLiteral("printLog"));
    mFamilyName = getMappingHeader(QStringLiteral("familyName"));
    mGivenName = getMappingHeader(QStringLiteral("name"));
    mGivenNameTitle = getMappingHeader(QStringLiteral("nameTitle"));
    mNameKana = getMappingHeader(QStringLiteral("nameKana"));
    // Joint name n is kept at index n - 1, as the accessors expect.
    for (int n = 1; n <= 5; ++n) {
        mJointFamilyNames[n - 1] = getMappingHeader(QStringLiteral("jointFamilyName%1").arg(n));
        mJointNames[n - 1] = getMappingHeader(QStringLiteral("jointName%1").arg(n));
        mJointNameTitles[n - 1] = getMappingHeader(QStringLiteral("jointName%1Title").arg(n));
    }
}

void KRImportAddressHeaderInfo::setAddress1Headers()
{
    mHagakiKitAddress1Headers.clear();
    for (const QString& candidate : candidates(QStringLiteral("addressHagakiKit"))) {
        // Compared exactly, unlike the other fields: a difference in width or spacing means no
        // match here.
        if (mSupportHeaders.contains(candidate))
            mHagakiKitAddress1Headers << candidate;
    }
    // The ID header alone is enough. The first address line then has no headers at all, and the
    // general "address1" candidates are not tried.
    if (mSupportHeaders.contains(hagakiKitIdHeader) || !mHagakiKitAddress1Headers.isEmpty()) {
        mAddress1 = mHagakiKitAddress1Headers;
        return;
    }
    const QString header = getMappingHeader(QStringLiteral("address1"));
    mAddress1 = header.isNull() ? QStringList() : QStringList{header};
}

void KRImportAddressHeaderInfo::setAddress2Headers()
{
    mAddress2.clear();
    // The order matters: values are joined in the order of this list, so "address3" text follows
    // "address2" text.
    for (const QString& key : {QStringLiteral("address2"), QStringLiteral("address3")}) {
        const QString header = getMappingHeader(key);
        if (!header.isNull())
            mAddress2 << header;
    }
}
