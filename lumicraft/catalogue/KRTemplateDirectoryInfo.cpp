/*
 * Reads one directory entry from JSON, checks it and writes it back under the same keys.
 * setProperties() is the gate: the factory returns an object only when it succeeds, and a derived
 * record calls it for the shared keys. The folder name has to pass isPlainComponent() there, so
 * code that joins it to a folder can rely on it naming something directly inside.
 */
#include "KRTemplateDirectoryInfo.h"

#include "KRContentsJson.h"
#include "KRJsonCoercion.h"

std::shared_ptr<KRTemplateDirectoryInfo> KRTemplateDirectoryInfo::initWithDirectoryInfo(const QJsonValue& dictionary)
{
    // The constructor is protected, which std::make_shared cannot reach, hence the plain new.
    std::shared_ptr<KRTemplateDirectoryInfo> entry(new KRTemplateDirectoryInfo);
    return dictionary.isObject() && entry->setProperties(dictionary.toObject()) ? entry : nullptr;
}

bool KRTemplateDirectoryInfo::isPlainComponent(const QString& name)
{
    // Both separators are refused on every platform: "a/b" and "a\b" fail, while "a.b" passes.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/')
        && !name.contains(u'\\') && !name.contains(QChar(0));
}

bool KRTemplateDirectoryInfo::setProperties(const QJsonObject& dictionary)
{
    const std::optional<QString> directory = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("directory")));
    const std::optional<QString> version = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("version")));
    const QJsonValue size = dictionary.value(QStringLiteral("size"));
    const std::optional<QJsonArray> names = KRJsonCoercion::arrayValue(dictionary.value(QStringLiteral("names")));
    // The checks come before the first assignment, so a refused entry leaves the object as it was.
    // The size must be a JSON number; a text such as "12" is refused.
    if (!directory || !isPlainComponent(*directory) || !version || !size.isDouble() || !names || names->isEmpty())
        return false;
    mDirectory = *directory;
    mVersion = *version;
    mSize = KRJsonCoercion::integerValue(size);
    mNames = *names;
    mAvailableAppVersion = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("availableAppVersion")));
    mNotUpdate = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("notupdate")));
    // An empty list restricts nothing, as no list does.
    mCountries = KRContentsStringList(dictionary.value(QStringLiteral("countries")));
    if (mCountries && mCountries->isEmpty())
        mCountries.reset();
    return true;
}

QJsonObject KRTemplateDirectoryInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary{{QStringLiteral("directory"), mDirectory},
                           {QStringLiteral("version"), mVersion},
                           {QStringLiteral("notupdate"), mNotUpdate},
                           {QStringLiteral("size"), mSize},
                           {QStringLiteral("names"), mNames}};
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("availableAppVersion"), mAvailableAppVersion);
    // A list that was empty when read has been dropped by then, so its key is not written back.
    if (mCountries)
        dictionary.insert(QStringLiteral("countries"), QJsonArray::fromStringList(*mCountries));
    return dictionary;
}

std::optional<QString> KRTemplateDirectoryInfo::displayTemplateName() const
{
    return KRContentsDisplayName(mNames);
}
