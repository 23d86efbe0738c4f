#include "WNDecimal.h"

#include <QVariant>

#include <algorithm>
#include <limits>

namespace {

using u128 = unsigned __int128;

// Exponents are collected up to this size; anything larger is out of range either way.
constexpr int kExponentCap = 100000;

QString mantissaDigits(u128 mantissa)
{
    if (mantissa == 0)
        return QStringLiteral("0");
    QString digits;
    while (mantissa != 0) {
        digits.prepend(QChar(u'0' + int(mantissa % 10)));
        mantissa /= 10;
    }
    return digits;
}

// The integer part of mantissa × 10^exponent, or limit when it is larger.
u128 integerMagnitude(u128 mantissa, int exponent, u128 limit)
{
    if (exponent >= 0) {
        // Stopping once past limit keeps the product within 128 bits: the callers' limits are
        // below 2^64, so one more factor of ten still fits.
        for (int i = 0; i < exponent && mantissa <= limit; ++i)
            mantissa *= 10;
    } else {
        for (int i = 0; i < -exponent && mantissa != 0; ++i)
            mantissa /= 10;
    }
    return mantissa > limit ? limit : mantissa;
}

// Registers the conversions once, when the library is loaded.
const bool kConvertersRegistered = [] {
    QMetaType::registerConverter<WNDecimal, double>(&WNDecimal::toDouble);
    QMetaType::registerConverter<WNDecimal, float>([](const WNDecimal& d) { return float(d.toDouble()); });
    QMetaType::registerConverter<WNDecimal, qlonglong>(&WNDecimal::toLongLong);
    QMetaType::registerConverter<WNDecimal, qulonglong>(&WNDecimal::toULongLong);
    QMetaType::registerConverter<WNDecimal, int>([](const WNDecimal& d) {
        return int(std::clamp<qint64>(d.toLongLong(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    });
    QMetaType::registerConverter<WNDecimal, uint>(
        [](const WNDecimal& d) { return uint(qMin<quint64>(d.toULongLong(), std::numeric_limits<uint>::max())); });
    QMetaType::registerConverter<WNDecimal, bool>(&WNDecimal::toBool);
    QMetaType::registerConverter<WNDecimal, QString>(&WNDecimal::toString);
    return true;
}();

}  // namespace

WNDecimal::WNDecimal(qint64 value)
    : mNegative(value < 0)
{
    // Negating the lowest qint64 directly would overflow; adding 1 first gives 2^63 - 1, and the 1
    // is put back in 128 bits.
    mMantissa = value < 0 ? u128(-(value + 1)) + 1 : u128(value);
    normalize();
}

WNDecimal WNDecimal::notANumber()
{
    WNDecimal result;
    result.mIsNaN = true;
    return result;
}

WNDecimal WNDecimal::fromString(QStringView text)
{
    WNDecimal result;
    qsizetype at = 0;
    const qsizetype length = text.size();
    auto isDigit = [&](qsizetype i) { return i < length && text[i] >= u'0' && text[i] <= u'9'; };

    if (at < length && (text[at] == u'-' || text[at] == u'+'))
        result.mNegative = text[at++] == u'-';

    int significant = 0;
    // The power of ten that goes with the digits gathered so far. "0.05" skips the leading 0,
    // counts the 0 after the point as -1 and takes the 5 with another -1: mantissa 5, exponent -2.
    long long exponent = 0;
    bool anyDigit = false;
    for (; isDigit(at); ++at) {
        anyDigit = true;
        const int digit = text[at].unicode() - u'0';
        if (significant == 0 && digit == 0)
            continue;
        if (significant < kMaxDigits) {
            result.mMantissa = result.mMantissa * 10 + digit;
            ++significant;
        } else {
            // A digit past the 38th is lost, but its place still counts, so the magnitude stays
            // right.
            ++exponent;
        }
    }
    if (at < length && text[at] == u'.') {
        ++at;
        for (; isDigit(at); ++at) {
            anyDigit = true;
            const int digit = text[at].unicode() - u'0';
            if (significant == 0 && digit == 0) {
                --exponent;
                continue;
            }
            if (significant < kMaxDigits) {
                result.mMantissa = result.mMantissa * 10 + digit;
                ++significant;
                --exponent;
            }
        }
    }
    if (!anyDigit)
        return notANumber();
    if (at < length && (text[at] == u'e' || text[at] == u'E')) {
        qsizetype markAt = at + 1;
        bool negativeExponent = false;
        if (markAt < length && (text[markAt] == u'-' || text[markAt] == u'+'))
            negativeExponent = text[markAt++] == u'-';
        long long written = 0;
        // The cap is applied at each digit, so a written exponent of any length cannot overflow.
        for (; isDigit(markAt); ++markAt)
            written = qMin<long long>(written * 10 + (text[markAt].unicode() - u'0'), kExponentCap);
        exponent += negativeExponent ? -written : written;
    }
    // Returned before the range checks, so "0e999" is zero rather than not-a-number, and "-0"
    // loses its sign.
    if (result.mMantissa == 0)
        return WNDecimal();
    exponent = qBound<long long>(-2LL * kExponentCap, exponent, 2LL * kExponentCap);
    result.mExponent = int(exponent);
    result.normalize();
    return result;
}

void WNDecimal::normalize()
{
    if (mIsNaN)
        return;
    // Strips trailing zeros, so 1500 and "15e2" both end as 15 with exponent 2. At kMaxExponent a
    // zero stays, as removing it would push the exponent out of range.
    while (mMantissa != 0 && mMantissa % 10 == 0 && mExponent < kMaxExponent) {
        mMantissa /= 10;
        ++mExponent;
    }
    // Digits below 10^-128 are cut off without rounding: 15 with exponent -129 becomes 1 with
    // -128, and 5 with -129 becomes zero.
    while (mMantissa != 0 && mExponent < kMinExponent) {
        mMantissa /= 10;
        ++mExponent;
    }
    if (mMantissa == 0) {
        mExponent = 0;
        mNegative = false;
        return;
    }
    if (mExponent > kMaxExponent)
        *this = notANumber();
}

QString WNDecimal::toString() const
{
    if (mIsNaN)
        return QStringLiteral("NaN");
    QString digits = mantissaDigits(mMantissa);
    if (mExponent >= 0) {
        digits += QString(mExponent, u'0');
    } else {
        // 15 with exponent -1 gets its point inserted and gives "1.5"; 5 with exponent -2 has too
        // few digits and is padded to "0.05".
        const qsizetype fraction = -mExponent;
        if (digits.size() <= fraction)
            digits = QStringLiteral("0.") + QString(fraction - digits.size(), u'0') + digits;
        else
            digits.insert(digits.size() - fraction, u'.');
    }
    return mNegative ? QStringLiteral("-") + digits : digits;
}

double WNDecimal::toDouble() const
{
    if (mIsNaN)
        return std::numeric_limits<double>::quiet_NaN();
    // Parsing the exact text rounds once; scaling by powers of ten in binary could round
    // repeatedly.
    return toString().toDouble();
}

qint64 WNDecimal::toLongLong() const
{
    if (mIsNaN)
        return 0;
    const u128 limit = mNegative ? u128(std::numeric_limits<qint64>::max()) + 1 : u128(std::numeric_limits<qint64>::max());
    const u128 magnitude = integerMagnitude(mMantissa, mExponent, limit);
    // A magnitude of 2^63 does not fit a qint64, so 1 is taken off before the cast and again after
    // negating. Zero, as from -0.5, is kept apart because magnitude - 1 would wrap.
    if (mNegative)
        return magnitude == 0 ? 0 : -qint64(magnitude - 1) - 1;
    return qint64(magnitude);
}

quint64 WNDecimal::toULongLong() const
{
    if (mIsNaN)
        return 0;
    if (mNegative)
        return quint64(toLongLong());
    return quint64(integerMagnitude(mMantissa, mExponent, std::numeric_limits<quint64>::max()));
}
