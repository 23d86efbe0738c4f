#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>

// An exact decimal number: up to 38 significant decimal digits times a power of ten from -128 to 127,
// or the not-a-number value. Parsed from decimal text, never through binary floating point.
// Held in a QVariant, it converts to int, uint, qlonglong, qulonglong, double, float, bool and QString
// (integers truncate toward zero and saturate; not-a-number converts to 0 and to a NaN double).
class WNDecimal
{
public:
    static constexpr int kMaxDigits = 38;
    static constexpr int kMinExponent = -128;
    static constexpr int kMaxExponent = 127;

    // Zero.
    WNDecimal() = default;
    WNDecimal(qint64 value);

    // The longest number at the start of text: an optional "-" or "+", digits, an optional "." with
    // digits, an optional "e" or "E" with an optional sign and digits (a marker without digits is
    // ignored). Digits beyond the 38th are dropped. No digit at all, or a value too large, gives
    // not-a-number; a value too small becomes zero.
    static WNDecimal fromString(QStringView text);
    static WNDecimal notANumber();

    bool isNaN() const { return mIsNaN; }
    bool isNegative() const { return mNegative; }
    bool isInteger() const { return !mIsNaN && mExponent >= 0; }

    // Positional text without exponent: "100000", "0.0000001", "-1.5"; "NaN" for not-a-number.
    QString toString() const;
    double toDouble() const;
    qint64 toLongLong() const;
    quint64 toULongLong() const;
    bool toBool() const { return !mIsNaN && mMantissa != 0; }

    friend bool operator==(const WNDecimal& a, const WNDecimal& b)
    {
        return a.mIsNaN == b.mIsNaN && a.mNegative == b.mNegative && a.mMantissa == b.mMantissa && a.mExponent == b.mExponent;
    }

private:
    void normalize();

    // Eight-byte aligned, so a decimal (24 bytes) fits inside a QVariant without an allocation.
    typedef unsigned __int128 Mantissa __attribute__((aligned(8)));
    Mantissa mMantissa = 0;
    int mExponent = 0;
    bool mNegative = false;
    bool mIsNaN = false;
};

static_assert(sizeof(WNDecimal) <= 3 * sizeof(void*) && alignof(WNDecimal) <= alignof(double),
              "a decimal is held inside a QVariant");

Q_DECLARE_METATYPE(WNDecimal)
