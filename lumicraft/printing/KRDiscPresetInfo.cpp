#include "KRDiscPresetInfo.h"

namespace {
const QString nameKey = QStringLiteral("Name");
const QString innerKey = QStringLiteral("InnerDiameter");
const QString outerKey = QStringLiteral("OuterDiameter");
} // namespace

std::shared_ptr<KRDiscPresetInfo> KRDiscPresetInfo::initWithDictionary(const QVariantMap& dictionary)
{
    if (!dictionary.contains(nameKey) || !dictionary.contains(innerKey) || !dictionary.contains(outerKey))
        return nullptr;
    const QVariant name = dictionary.value(nameKey);
    return std::make_shared<KRDiscPresetInfo>(name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt,
                                              qint64(dictionary.value(innerKey).toDouble()),
                                              qint64(dictionary.value(outerKey).toDouble()));
}

QVariantMap KRDiscPresetInfo::dictionaryRepresentation() const
{
    QVariantMap dictionary{{innerKey, mInnerDiameter}, {outerKey, mOuterDiameter}};
    if (mName)
        dictionary.insert(nameKey, *mName);
    return dictionary;
}
