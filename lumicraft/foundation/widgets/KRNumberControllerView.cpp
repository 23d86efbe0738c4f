/*
 * Turns numbers and typed text into a value that fits the control's step and range. Text is
 * reduced to its leading number and then takes the same way through setValue(), which rounds,
 * clamps, stores and calls valueDidUpdate() for the subclass to show the result. Clamping follows
 * rounding, so the ends of the range can be reached even when they are not multiples of the
 * increment.
 */
#include "KRNumberControllerView.h"

#include "KRCustom.h"
#include "KRLocalization.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The number of tenths, rounded half up in single precision as the entry fields show them.
int64_t tenths(double value)
{
    return int64_t(std::floor(float((value + 0.05) * 10)));
}

// The leading number of a text ("1.5-2" reads 1.5); 0 when there is none.
double leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured().toDouble() : 0;
}

}  // namespace

KRNumberControllerView::KRNumberControllerView(QWidget* parent)
    : KRBaseWidget(parent)
{
}

void KRNumberControllerView::setValue(double value)
{
    const double rounded = mAllowDecimal ? roundFloatValue(value) : double(roundIntegerValue(int64_t(std::trunc(value))));
    mValue = validationValue(rounded);
    valueDidUpdate();
}

void KRNumberControllerView::setStringValue(const QString& text)
{
    double number = 0;
    // A lone 0, half or full width, is taken as a real zero. Other text that reads as 0 gives the
    // default value instead, provided neither end of the range is 0.
    if (text != QStringLiteral("0") && text != QStringLiteral("０")) {
        const double read = leadingNumber(KRCustom::stringToNumber(KRCustom::stringToHalfWidth(text)));
        number = mAllowDecimal ? double(float(read)) : std::trunc(read);
        if (number == 0 && mMin != 0 && mMax != 0)
            number = mDefaultValue;
    }
    setValue(number);
}

double KRNumberControllerView::validationValue(double value) const
{
    if (value < mMin)
        return mMin;
    if (value > mMax)
        return mMax;
    return value;
}

double KRNumberControllerView::roundFloatValue(double value) const
{
    const int64_t rounded = tenths(value);
    const int64_t step = tenths(mIncrement);
    // With an increment of 0.5, 2.7 is 27 tenths and drops to 25, so 2.5. An increment under 0.05
    // gives step 0, which keeps the tenths and avoids a division by zero.
    const int64_t snapped = step == 0 ? rounded : rounded - rounded % step;
    return double(float(snapped) / 10.0f);
}

int64_t KRNumberControllerView::roundIntegerValue(int64_t value) const
{
    // The increment loses its fraction: 0.5 becomes 0 and leaves the value unsnapped, while 5
    // takes 17 to 15.
    const auto step = int64_t(mIncrement);
    return step == 0 ? value : value - value % step;
}

QString KRNumberControllerView::unitStringForKey(const QString& key)
{
    return key.isEmpty() ? QString() : QStringLiteral(" ") + KRLocalizedString(key);
}

QString KRNumberControllerView::formattedValue() const
{
    // Truncated first because formatting without decimals would round 2.7 to 3.
    return mAllowDecimal ? QString::asprintf("%.1f", mValue) : QString::number(std::trunc(mValue), 'f', 0);
}
