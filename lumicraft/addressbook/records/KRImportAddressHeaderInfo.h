#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The columns of one address CSV matched to the record fields through the candidate header texts
// of the resource "AddressHeader.json" (key → candidates in order of preference). A matched header
// is the CSV's own header text, the key of the rows' values; an unmatched field is a null string.
class KRImportAddressHeaderInfo
{
public:
    // Loads the header table and, when it loads, matches every field against the header row.
    static KRImportAddressHeaderInfo initWithHeaders(const QStringList& headers);

    // Reads the resource; false (and no table) when it does not parse.
    bool initHeaderMapping();
    // The first CSV header, for the candidates of the key in order and the headers in column order,
    // that compares equal to a candidate; a null string for none.
    QString getMappingHeader(const QString& key) const;
    // Equal after both texts are turned to half width and cleared of ASCII spaces; case matters.
    static bool comperHeader(const QString& header1, const QString& header2);

    const QJsonObject& headerMapping() const { return mHeaderMapping; }
    const QStringList& supportHeaders() const { return mSupportHeaders; }
    const QString& postcode() const { return mPostcode; }
    // Headers whose values are joined into the first, respectively second, address line.
    const QStringList& address1() const { return mAddress1; }
    const QStringList& address2() const { return mAddress2; }
    const QStringList& hagakiKitAddress1Headers() const { return mHagakiKitAddress1Headers; }
    const QString& company() const { return mCompany; }
    const QString& department() const { return mDepartment; }
    const QString& title() const { return mTitle; }
    const QString& printLog() const { return mPrintLog; }
    const QString& familyName() const { return mFamilyName; }
    const QString& givenName() const { return mGivenName; }
    const QString& givenNameTitle() const { return mGivenNameTitle; }
    const QString& nameKana() const { return mNameKana; }
    // Joint name n, 1..5.
    const QString& jointFamilyName(int n) const { return mJointFamilyNames.at(n - 1); }
    const QString& jointName(int n) const { return mJointNames.at(n - 1); }
    const QString& jointNameTitle(int n) const { return mJointNameTitles.at(n - 1); }

private:
    void setHeaders();
    void setAddress1Headers();
    void setAddress2Headers();
    QStringList candidates(const QString& key) const;

    QJsonObject mHeaderMapping;
    QStringList mSupportHeaders;
    QStringList mComparableHeaders;  // the headers as comperHeader() compares them
    QString mPostcode;
    QStringList mAddress1;
    QStringList mAddress2;
    QStringList mHagakiKitAddress1Headers;
    QString mCompany;
    QString mDepartment;
    QString mTitle;
    QString mPrintLog;
    QString mFamilyName;
    QString mGivenName;
    QString mGivenNameTitle;
    QString mNameKana;
    QStringList mJointFamilyNames = QStringList(5);
    QStringList mJointNames = QStringList(5);
    QStringList mJointNameTitles = QStringList(5);
};
