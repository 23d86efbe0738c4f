/*
 * Finds a software's companion record by adding "Info" to its name, checks that record's download
 * address and loads the description from it.
 */
#include "WNCenSoftwareModels.h"

WNCenUpdateModels::Model WNCenSoftwareModels::modelInfoForName(const QString& name) const
{
    return modelForName(name + QStringLiteral("Info"));
}

std::optional<QUrl> WNCenSoftwareModels::softwareInfoURL(const QString& name) const
{
    const Model record = modelInfoForName(name);
    if (!record || !record->downloadURL())
        return std::nullopt;
    const QUrl& url = *record->downloadURL();
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return std::nullopt;
    return url;
}

std::shared_ptr<WNCenSoftwareInfo> WNCenSoftwareModels::softwareInfoForName(const QString& name) const
{
    const std::optional<QUrl> url = softwareInfoURL(name);
    return url ? WNCenSoftwareInfo::initWithContentsOfURL(*url) : nullptr;
}
