/*
 * Turns the two borderless margins of a card into a keyed archive and back. Reading checks the
 * archive's class and the type of both values before a record is made, so a caller gets a complete
 * record or none.
 */
#include "KRCardSettings.h"

#include "KRArchivedValue.h"
#include "KRKeyedArchiver.h"

namespace {
const QString cardClass = QStringLiteral("KRCardSettings");
const QString longSideKey = QStringLiteral("LongSideBorderlessMargin");
const QString shortSideKey = QStringLiteral("ShortSideBorderlessMargin");

double throughFloat(const QVariant& value)
{
    // Narrowing rounds to the nearest float: 1.0 stays 1.0, but 0.1 comes back as about
    // 0.1000000015.
    return double(float(value.toDouble()));
}
}  // namespace

std::shared_ptr<KRCardSettings> KRCardSettings::settingWithData(const std::optional<QByteArray>& data)
{
    if (!data)
        return nullptr;
    const auto archived = KRKeyedArchiver::rootObject(*data, {cardClass});
    using namespace KRArchivedValue;
    if (!archived || !isAbsentOr(archived->values, longSideKey, isNumber)
        || !isAbsentOr(archived->values, shortSideKey, isNumber))
        return nullptr;
    auto settings = std::make_shared<KRCardSettings>();
    // An absent key gives an invalid value that converts to 0, replacing the member's default of
    // 1.0.
    settings->mLongSideAdjustment = throughFloat(archived->value(longSideKey));
    settings->mShortSideAdjustment = throughFloat(archived->value(shortSideKey));
    return settings;
}

QByteArray KRCardSettings::data() const
{
    // Values are written as full doubles; the rounding happens only when they are read.
    return KRKeyedArchiver::archivedData(KRArchivedObject(
        {cardClass, QStringLiteral("NSObject")}, {{longSideKey, mLongSideAdjustment}, {shortSideKey, mShortSideAdjustment}}));
}

void KRCardSettings::resetBorderlessAdjustment()
{
    mLongSideAdjustment = defaultAdjustment;
    mShortSideAdjustment = defaultAdjustment;
}
