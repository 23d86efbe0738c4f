/*
 * Picks the postcode and address out of one split record by field position.
 */
#include "KRPostcodeData.h"

namespace {

const QString placeholder = QStringLiteral("以下に掲載がない場合");

}  // namespace

KRPostcodeData KRPostcodeData::initWithCSVInfo(const QStringList& fields)
{
    KRPostcodeData data;
    // Field 8 is read below, so nine fields are needed.
    if (fields.size() <= 8)
        return data;
    data.mPostcode = fields.at(2);
    data.mAddress = fields.at(6) + fields.at(7);
    if (fields.at(8) != placeholder)
        data.mAddress += fields.at(8);
    return data;
}
