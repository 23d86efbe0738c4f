#pragma once

#include <QString>
#include <QStringList>

// One entry of the postcode table from a record of the postcode list: field 2 is the postcode,
// fields 6, 7 and 8 the parts of the address, joined without separator; field 8 is left out when it
// is the placeholder "以下に掲載がない場合". Records of 8 fields or fewer give no entry.
class KRPostcodeData
{
public:
    static KRPostcodeData initWithCSVInfo(const QStringList& fields);

    // Null strings when the record gives no entry.
    const QString& postcode() const { return mPostcode; }
    const QString& address() const { return mAddress; }

private:
    QString mPostcode;
    QString mAddress;
};
