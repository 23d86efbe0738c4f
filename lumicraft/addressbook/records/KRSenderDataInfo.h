#pragma once

#include "KRAddressDataInfo.h"

// The one sender of the address book: an address without a stored print log, with the flag that
// says whether the sender block is printed.
class KRSenderDataInfo : public KRAddressDataInfo
{
public:
    KRSenderDataInfo() = default;

    // From the stored sender row; the print log stays 0.
    static KRSenderDataInfo initWithSenderData(const QString& addressId, const KRStoreRow& row);
    // Writes every stored attribute of the sender into the row: no print log, with "show".
    void overwriteToSenderData(KRStoreRow& row) const;

    bool show() const { return mShow; }
    void setShow(bool show) { mShow = show; }

    // True when the postcode, both address lines, the family names and names of the main and joint
    // names and both contact lines are all empty (company, job, reading and honorifics not looked at).
    bool isDataEmpty() const;

    // The save ID of the sender block's adjustments: the template ID for a postcard address-side
    // template (function 5), else "OtherSender_V2" for stacked postcode boxes (layout 1), else
    // "OtherSender".
    static QString adjustSaveID(int function, const QString& templateID, int postCodeLayout);
    // The template function of a postcard's address side, as the number the records are keyed by.
    static constexpr int addressSideFunction = 5;
    // The adjustments under that save ID of a direction (1 vertical, any other value horizontal);
    // nothing is stored under a null save ID.
    void setAdjustData(int direction, int function, const QString& templateID, const QJsonObject& data, int postCodeLayout);
    std::optional<QJsonObject> getAdjustData(int direction, int function, const QString& templateID, int postCodeLayout) const;

    friend bool operator==(const KRSenderDataInfo&, const KRSenderDataInfo&) = default;

private:
    bool mShow = true;
};
