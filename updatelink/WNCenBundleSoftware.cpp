/*
 * Looks up one fixed record name and loads the software list its URL points to.
 */
#include "WNCenBundleSoftware.h"

std::shared_ptr<WNCenKaboSoftwareInfo> WNCenBundleSoftware::kaboSoftwareInfo() const
{
    const std::optional<QUrl> url = softwareInfoURL(QStringLiteral("VARNEL Software Updater2"));
    return url ? WNCenKaboSoftwareInfo::initWithContentsOfURL(*url) : nullptr;
}
