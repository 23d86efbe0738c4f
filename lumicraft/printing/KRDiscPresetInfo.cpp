/*
 * Converts one disc preset to and from the three-key dictionary in which it is saved, checking key
 * presence and types before building the object.
 */
#include "KRDiscPresetInfo.h"

#include "KRArchivedValue.h"

namespace {
const QString nameKey = QStringLiteral("Name");
const QString innerKey = QStringLiteral("InnerDiameter");
const QString outerKey = QStringLiteral("OuterDiameter");
}  // namespace

std::shared_ptr<KRDiscPresetInfo> KRDiscPresetInfo::initWithDictionary(const QVariantMap& dictionary)
{
    using namespace KRArchivedValue;
    // Tested by key because value() gives an invalid QVariant both for a missing key, refused
    // here, and for a null name, accepted below.
    if (!dictionary.contains(nameKey) || !dictionary.contains(innerKey) || !dictionary.contains(outerKey))
        return nullptr;
    // A name is text or a null reference; diameters are numbers. Anything else is refused too.
    const QVariant name = dictionary.value(nameKey);
    if ((name.isValid() && !isText(name)) || !isNumber(dictionary.value(innerKey)) || !isNumber(dictionary.value(outerKey)))
        return nullptr;
    // The cast drops any fraction, so a stored 42.9 becomes 42.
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
