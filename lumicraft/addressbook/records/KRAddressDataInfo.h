#pragma once

#include "KRAdjustData.h"
#include "KRCSVRow.h"
#include "KRImportAddressHeaderInfo.h"
#include "KRNameSet.h"
#include "KRStoreRow.h"

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

// One recipient of the address book, a value: copies are deep. Null strings are absent values.
// The print selection flag lives only in memory and is never stored.
class KRAddressDataInfo
{
public:
    KRAddressDataInfo() = default;

    // From a stored row and its identity string.
    static KRAddressDataInfo initWithAddressData(const QString& addressId, const KRStoreRow& row);
    // Writes every stored attribute into the row, absent values included.
    void overwriteToAddressData(KRStoreRow& row) const;

    // ---- CSV
    // From a CSV row: postcode through validatePostcode(), address lines joined from their columns
    // and cut to 30 units, company, department and job title cut to 50, the print log from its
    // leading integer, the names through KRNameSet::initWithCSVData. None when the row has no name.
    static std::optional<KRAddressDataInfo> initWithCSVData(const KRCSVRow& row, const KRImportAddressHeaderInfo& headerInfo);
    // The row's values of the headers joined without separator ("" for no headers).
    static QString getConcatenatedField(const KRCSVRow& row, const QStringList& fieldHeaders);
    // Half width, then only the ASCII digits, at most 7.
    static QString validatePostcode(const QString& text);
    // The record's 33 export columns joined by commas, without a line end.
    QString exportCSVData() const;

    // ---- Fields
    const QString& addressId() const { return mAddressId; }
    void setAddressId(const QString& addressId) { mAddressId = addressId; }
    const QString& postCode() const { return mPostCode; }
    void setPostCode(const QString& postCode) { mPostCode = postCode; }
    const QString& address1() const { return mAddress1; }
    void setAddress1(const QString& address1) { mAddress1 = address1; }
    const QString& address2() const { return mAddress2; }
    void setAddress2(const QString& address2) { mAddress2 = address2; }
    const QString& company() const { return mCompany; }
    void setCompany(const QString& company) { mCompany = company; }
    const QString& department() const { return mDepartment; }
    void setDepartment(const QString& department) { mDepartment = department; }
    const QString& title() const { return mTitle; }  // job title
    void setTitle(const QString& title) { mTitle = title; }
    const KRNameSet& nameSet() const { return mNameSet; }
    KRNameSet& nameSet() { return mNameSet; }
    void setNameSet(const KRNameSet& nameSet) { mNameSet = nameSet; }
    const QString& contact1() const { return mContact1; }
    void setContact1(const QString& contact1) { mContact1 = contact1; }
    const QString& contact2() const { return mContact2; }
    void setContact2(const QString& contact2) { mContact2 = contact2; }
    // 0 not printed, 1 printed, 2 mourning.
    uint16_t printLog() const { return mPrintLog; }
    void setPrintLog(uint16_t printLog) { mPrintLog = printLog; }
    const KRAdjustData& adjustData() const { return mAdjustData; }
    void setAdjustDataRecord(const KRAdjustData& adjustData) { mAdjustData = adjustData; }
    bool isSelected() const { return mIsSelected; }
    void setIsSelected(bool isSelected) { mIsSelected = isSelected; }

    // ---- Operations
    // True when the company, the department or the job title is not empty.
    bool isCompanyDataNotEmpty() const;
    // The addressee block's adjustments under save ID "address" of a direction (1 vertical, any
    // other value horizontal).
    void setAdjustData(int direction, const QJsonObject& data);
    std::optional<QJsonObject> getAdjustData(int direction) const;
    void resetAllAdjustData() { mAdjustData = KRAdjustData(); }
    void resetAdjustData(int direction);

    friend bool operator==(const KRAddressDataInfo&, const KRAddressDataInfo&) = default;

protected:
    // The adjustments of a direction under a save ID; none when absent or not an object.
    std::optional<QJsonObject> adjustDataWithSaveID(int direction, const QString& saveID) const;
    void setAdjustDataWithSaveID(int direction, const QString& saveID, const QJsonObject& data);
    // Reads and writes the fields shared with the sender (all but the print log and the names).
    void readCommonFields(const KRStoreRow& row);
    void writeCommonFields(KRStoreRow& row) const;

private:
    QString mAddressId;
    QString mPostCode;
    QString mAddress1;
    QString mAddress2;
    QString mCompany;
    QString mDepartment;
    QString mTitle;
    KRNameSet mNameSet;
    QString mContact1;
    QString mContact2;
    uint16_t mPrintLog = 0;
    KRAdjustData mAdjustData;
    bool mIsSelected = false;
};
