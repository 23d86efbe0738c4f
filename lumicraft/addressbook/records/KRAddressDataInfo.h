#pragma once

#include "KRAdjustData.h"
#include "KRCSVRow.h"
#include "KRImportAddressHeaderInfo.h"
#include "KRNameSet.h"
#include "KRPrintLog.h"
#include "KRStoreRow.h"

#include <QJsonObject>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>

#include <cstdint>
#include <optional>

// One recipient of the address book, a value. Copies share the attributes until one of them
// changes (so lists of records move cheaply). Null strings are absent values. The print selection flag lives
// only in memory and is never stored.
class KRAddressDataInfo
{
public:
    KRAddressDataInfo();

    // From a stored row and its identity string.
    static KRAddressDataInfo initWithAddressData(const QString& addressId, const KRStoreRow& row);
    // Writes every stored attribute into the row, absent values included.
    void overwriteToAddressData(KRStoreRow& row) const;
    // Appends the same values in the order of KRStoreColumns::addressColumns().
    void appendAddressValues(KRStoreValues& values) const;

    // ---- CSV
    // From a CSV row: postcode through validatePostcode(), address lines joined from their columns
    // and cut to 30 units, company, department and job title cut to 50, the print log from its
    // leading integer, the names through KRNameSet::initWithCSVData. None when the row has no name.
    static std::optional<KRAddressDataInfo> initWithCSVData(const KRCSVRow& row, const KRImportAddressHeaderInfo& headerInfo);
    // The row's values of the headers joined without separator ("" for no headers).
    static QString getConcatenatedField(const KRCSVRow& row, const QStringList& fieldHeaders);
    // Half width, then only the ASCII digits, at most 7.
    static QString validatePostcode(QStringView text);
    // The record's 33 export columns joined by commas, without a line end.
    QString exportCSVData() const;

    // ---- Fields
    const QString& addressId() const { return mAddressId; }
    void setAddressId(const QString& addressId) { mAddressId = addressId; }
    const QString& postCode() const { return d->postCode; }
    void setPostCode(const QString& postCode) { d->postCode = postCode; }
    const QString& address1() const { return d->address1; }
    void setAddress1(const QString& address1) { d->address1 = address1; }
    const QString& address2() const { return d->address2; }
    void setAddress2(const QString& address2) { d->address2 = address2; }
    const QString& company() const { return d->company; }
    void setCompany(const QString& company) { d->company = company; }
    const QString& department() const { return d->department; }
    void setDepartment(const QString& department) { d->department = department; }
    const QString& title() const { return d->title; }  // job title
    void setTitle(const QString& title) { d->title = title; }
    const KRNameSet& nameSet() const { return d->nameSet; }
    KRNameSet& nameSet() { return d->nameSet; }
    void setNameSet(const KRNameSet& nameSet) { d->nameSet = nameSet; }
    const QString& contact1() const { return d->contact1; }
    void setContact1(const QString& contact1) { d->contact1 = contact1; }
    const QString& contact2() const { return d->contact2; }
    void setContact2(const QString& contact2) { d->contact2 = contact2; }
    KRPrintLog printLog() const { return d->printLog; }
    void setPrintLog(KRPrintLog printLog) { d->printLog = printLog; }
    const KRAdjustData& adjustData() const { return d->adjustData; }
    void setAdjustDataRecord(const KRAdjustData& adjustData) { d->adjustData = adjustData; }
    bool isSelected() const { return mIsSelected; }
    void setIsSelected(bool isSelected) { mIsSelected = isSelected; }

    // ---- Operations
    // True when the company, the department or the job title is not empty.
    bool isCompanyDataNotEmpty() const;
    // The addressee block's adjustments under save ID "address" of a direction (1 vertical, any
    // other value horizontal).
    void setAdjustData(int direction, const QJsonObject& data);
    std::optional<QJsonObject> getAdjustData(int direction) const;
    void resetAllAdjustData() { d->adjustData = KRAdjustData(); }
    void resetAdjustData(int direction);

    friend bool operator==(const KRAddressDataInfo& a, const KRAddressDataInfo& b)
    {
        return a.mAddressId == b.mAddressId && a.mIsSelected == b.mIsSelected
            && (a.d == b.d || static_cast<const Values&>(*a.d) == static_cast<const Values&>(*b.d));
    }

protected:
    // The adjustments of a direction under a save ID; none when absent or not an object.
    std::optional<QJsonObject> adjustDataWithSaveID(int direction, const QString& saveID) const;
    void setAdjustDataWithSaveID(int direction, const QString& saveID, const QJsonObject& data);
    // Reads the fields shared with the sender (all but the print log and the names).
    void readCommonFields(const KRStoreRow& row);
    // Appends the values of the text columns shared with the sender, in the order of
    // KRStoreColumns::addressTextColumns().
    void appendTextValues(KRStoreValues& values) const;

private:
    struct Values
    {
        QString postCode;
        QString address1;
        QString address2;
        QString company;
        QString department;
        QString title;
        KRNameSet nameSet;
        QString contact1;
        QString contact2;
        KRPrintLog printLog = KRPrintLog::notPrinted;
        KRAdjustData adjustData;
        friend bool operator==(const Values&, const Values&) = default;
    };
    struct Fields : QSharedData, Values
    {
    };
    QSharedDataPointer<Fields> d;
    // Which stored row the record is, and whether it is selected for printing: kept beside the
    // shared fields, so that giving a copy an identity or a selection copies none of them.
    QString mAddressId;
    bool mIsSelected = false;
};
