/*
 * Reads the sender from its stored row and writes it back, adding the "show" flag to the fields
 * shared with addresses. It also chooses the save ID under which the adjustments of the sender
 * block are kept; setting and getting both go through adjustSaveID(), so they agree on the key.
 */
#include "KRSenderDataInfo.h"

namespace {

constexpr int stackedPostcodeLayout = 1;

}  // namespace

KRSenderDataInfo KRSenderDataInfo::initWithSenderData(const QString& addressId, const KRStoreRow& row)
{
    KRSenderDataInfo info;
    info.setAddressId(addressId);
    info.readCommonFields(row);
    info.setNameSet(KRNameSet::initWithSenderData(row));
    // An absent flag reads as false, although a sender built without a row starts with true.
    const QVariant show = row.value(QStringLiteral("show"));
    info.mShow = !show.isNull() && show.toBool();
    return info;
}

void KRSenderDataInfo::overwriteToSenderData(KRStoreRow& row) const
{
    KRStoreValues values;
    appendTextValues(values);
    // Values and columns are paired by position, so appendTextValues() has to follow the order of
    // addressTextColumns().
    KRStoreColumns::insertValues(row, KRStoreColumns::addressTextColumns(), values);
    row.insert(QStringLiteral("show"), mShow);
}

bool KRSenderDataInfo::isDataEmpty() const
{
    if (!postCode().isEmpty() || !address1().isEmpty() || !address2().isEmpty() || !contact1().isEmpty()
        || !contact2().isEmpty())
        return false;
    if (!nameSet().givenName().familyName().isEmpty() || !nameSet().givenName().name().isEmpty())
        return false;
    return nameSet().jointNameList().isEmpty();
}

QString KRSenderDataInfo::adjustSaveID(int function, const QString& templateID, int postCodeLayout)
{
    if (function == addressSideFunction)
        return templateID;
    // The template ID is ignored here, so templates of every other function share one set of
    // adjustments per postcode layout.
    return postCodeLayout == stackedPostcodeLayout ? QStringLiteral("OtherSender_V2") : QStringLiteral("OtherSender");
}

void KRSenderDataInfo::setAdjustData(int direction, int function, const QString& templateID, const QJsonObject& data,
                                     int postCodeLayout)
{
    setAdjustDataWithSaveID(direction, adjustSaveID(function, templateID, postCodeLayout), data);
}

std::optional<QJsonObject> KRSenderDataInfo::getAdjustData(int direction, int function, const QString& templateID,
                                                           int postCodeLayout) const
{
    const QString saveID = adjustSaveID(function, templateID, postCodeLayout);
    if (saveID.isNull())
        return std::nullopt;
    return adjustDataWithSaveID(direction, saveID);
}
