#pragma once

#include "KRBaseWidget.h"

#include <QString>

#include <cstdint>

// The base of every number control: the number with its range, increment, default and entry rules.
// Values are cut toward zero to a multiple of the increment (in tenths with allowDecimal, else in
// whole units) and then range-checked by validationValue(). An increment that comes to 0 tenths
// (or 0 units) rounds without snapping. Set the properties, then call awakeFromNib().
class KRNumberControllerView : public KRBaseWidget
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(double min READ min WRITE setMin)
    Q_PROPERTY(double max READ max WRITE setMax)
    Q_PROPERTY(double increment READ increment WRITE setIncrement)
    Q_PROPERTY(double defaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qulonglong inputDigits READ inputDigits WRITE setInputDigits)
    Q_PROPERTY(bool allowDecimal READ allowDecimal WRITE setAllowDecimal)
    Q_PROPERTY(bool unsainedOnly READ unsainedOnly WRITE setUnsainedOnly)

public:
    explicit KRNumberControllerView(QWidget* parent = nullptr);

    double value() const { return mValue; }
    // Rounds, range-checks and stores the value, then valueDidUpdate().
    virtual void setValue(double value);
    // Reads an entry: "0" (either width) is 0; otherwise the leading number of the cleaned text,
    // and an unreadable or zero entry gives defaultValue when neither min nor max is 0.
    void setStringValue(const QString& text);

    double min() const { return mMin; }
    void setMin(double min) { mMin = min; }
    double max() const { return mMax; }
    void setMax(double max) { mMax = max; }
    double increment() const { return mIncrement; }
    void setIncrement(double increment) { mIncrement = increment; }
    double defaultValue() const { return mDefaultValue; }
    void setDefaultValue(double value) { mDefaultValue = value; }
    // Longest entry in characters (0: no limit).
    qulonglong inputDigits() const { return mInputDigits; }
    void setInputDigits(qulonglong digits) { mInputDigits = digits; }
    bool allowDecimal() const { return mAllowDecimal; }
    void setAllowDecimal(bool allow) { mAllowDecimal = allow; }
    bool unsainedOnly() const { return mUnsainedOnly; }
    void setUnsainedOnly(bool only) { mUnsainedOnly = only; }

    // The range rule: clamps to [min, max] (min tested first).
    virtual double validationValue(double value) const;
    // To the nearest tenth (halves up), then toward zero to a multiple of the increment.
    double roundFloatValue(double value) const;
    // Toward zero to a multiple of the whole-number increment.
    int64_t roundIntegerValue(int64_t value) const;

protected:
    // Redraws the control's parts after a change of value.
    virtual void valueDidUpdate() { }
    // " " and the localised unit, or "" without a key.
    static QString unitStringForKey(const QString& key);
    // The value as the entry field shows it: "%.1f" with allowDecimal, else the whole number.
    QString formattedValue() const;

private:
    double mValue = 0;
    double mMin = 0;
    double mMax = 0;
    double mIncrement = 1;
    double mDefaultValue = 0;
    qulonglong mInputDigits = 0;
    bool mAllowDecimal = false;
    bool mUnsainedOnly = false;
};
