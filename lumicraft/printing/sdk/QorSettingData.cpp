/*
 * Converts a setting choice to and from a QVariantMap, both directions using the same two keys so
 * that a written dictionary reads back as an equal choice.
 */
#include "QorSettingData.h"

namespace {
const QString kDisplayNameKey = QStringLiteral("DisplayName");
const QString kValueKey = QStringLiteral("Value");
}  // namespace

QorSettingData::QorSettingData(const QString& displayName, int64_t value)
    : mDisplayName(displayName)
    , mValue(value)
{
}

QorSettingData::QorSettingData(const QVariantMap& dictionary)
    : mDisplayName(dictionary.contains(kDisplayNameKey) ? dictionary.value(kDisplayNameKey).toString() : QString())
    , mValue(dictionary.value(kValueKey).toLongLong())
{
}

QVariantMap QorSettingData::dictionaryRepresentation() const
{
    QVariantMap dictionary;
    // Tests isNull, not isEmpty: an empty but non-null caption is still written and so stays
    // distinct from no caption.
    if (!mDisplayName.isNull())
        dictionary.insert(kDisplayNameKey, mDisplayName);
    dictionary.insert(kValueKey, QVariant::fromValue<qint64>(mValue));
    return dictionary;
}
