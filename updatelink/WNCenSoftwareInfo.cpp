/*
 * Wraps one property-list dictionary and answers questions about the software it describes. Every
 * getter goes through entry() and reads the dictionary anew, so setDictionary takes effect at once
 * and nothing is cached. Typed readers turn a missing or wrongly typed value into none or 0, and
 * the checks build on those defaults, comparing them with files on disk and with the host's system
 * version and country. The checks are independent of each other and may be called in any order.
 */
#include "WNCenSoftwareInfo.h"

#include "NetfetchCore.h"
#include "WNBundle.h"
#include "WNPropertyListSerialization.h"
#include "WNStringExtension.h"
#include "WNStringExtensions.h"
#include "WNSystemPreferenceManager.h"
#include "WNUpdatelinkBundle.h"

#include <QFileInfo>

namespace {

QString libraryLanguage()
{
    return WNUpdatelinkBundle::localizedString(QStringLiteral("SoftwareInfoLanguageCode"), QStringLiteral("EN"));
}

// There is no conversion: a number where a text is expected counts as absent.
std::optional<QString> textValue(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? std::optional<QString>(value.toString()) : std::nullopt;
}

// The installed bundle's short version read from disk; empty when it is not a bundle or has none.
QString installedShortVersion(const QString& path)
{
    const std::shared_ptr<WNBundle> bundle = WNBundle::bundleWithPath(path);
    return bundle ? bundle->shortBundleVersionIgnoringCache() : QString();
}

bool isOlder(const QString& installed, const QString& offered)
{
    // An unreadable installed version is never older, so it cannot trigger an update by itself.
    return !installed.isEmpty() && WNStringExtension::compareWithVersionString(installed, offered, true) == -1;
}

}  // namespace

// The host is kept as a plain pointer and not owned, so it must outlive this object.
WNCenSoftwareInfo::WNCenSoftwareInfo(const std::optional<QVariantMap>& dictionary, const WNSystemPreferenceManager& host)
    : mDictionary(dictionary)
    , mHost(&host)
{
}

std::shared_ptr<WNCenSoftwareInfo> WNCenSoftwareInfo::initWithContentsOfURL(const QUrl& url)
{
    return initWithContentsOfURL(url, WNSystemPreferenceManager::sharedManager());
}

std::shared_ptr<WNCenSoftwareInfo> WNCenSoftwareInfo::initWithContentsOfURL(const QUrl& url,
                                                                            const WNSystemPreferenceManager& host)
{
    return initWithDictionary(dictionaryWithContentsOfURL(url), host);
}

std::shared_ptr<WNCenSoftwareInfo> WNCenSoftwareInfo::initWithDictionary(const std::optional<QVariantMap>& dictionary)
{
    return initWithDictionary(dictionary, WNSystemPreferenceManager::sharedManager());
}

std::shared_ptr<WNCenSoftwareInfo> WNCenSoftwareInfo::initWithDictionary(const std::optional<QVariantMap>& dictionary,
                                                                         const WNSystemPreferenceManager& host)
{
    return std::shared_ptr<WNCenSoftwareInfo>(new WNCenSoftwareInfo(dictionary, host));
}

std::optional<QVariantMap> WNCenSoftwareInfo::dictionaryWithContentsOfURL(const QUrl& url)
{
    QVariant content;
    // Any other scheme falls through both branches, leaving the content invalid and the result
    // none.
    if (url.isLocalFile()) {
        content = WNPropertyListSerialization::propertyListWithContentsOfFile(url.toLocalFile());
    } else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        const NetfetchResult result = NetfetchCore().synchronousConnectionWithGet(url, {}, 1);
        // Integer division accepts the whole 2xx range: 204 / 100 is 2, while 304 / 100 is 3 and
        // is refused.
        if (!result.error && result.response && result.response->statusCode / 100 == 2)
            content = WNPropertyListSerialization::propertyListWithData(result.responseData);
    }
    if (content.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return content.toMap();
}

QVariant WNCenSoftwareInfo::entry(const QString& key) const
{
    return mDictionary ? mDictionary->value(key) : QVariant();
}

std::optional<QString> WNCenSoftwareInfo::text(const QString& key) const
{
    return textValue(entry(key));
}

std::optional<QVariantMap> WNCenSoftwareInfo::map(const QString& key) const
{
    const QVariant value = entry(key);
    return value.typeId() == QMetaType::QVariantMap ? std::optional<QVariantMap>(value.toMap()) : std::nullopt;
}

quint64 WNCenSoftwareInfo::number(const QString& key) const
{
    const QVariant value = entry(key);
    // Texts and numbers both pass through a signed value. A negative one wraps to a huge unsigned
    // number, so a preset of -1 is refused by checkPresetSetting and a flag of -1 reads as true.
    if (value.typeId() == QMetaType::QString)
        return quint64(WNStringExtensions::longLongValue(value.toString()));
    if (WNPropertyListSerialization::isNumber(value))
        return quint64(value.toLongLong());
    return 0;
}

std::optional<QString> WNCenSoftwareInfo::applicationName() const
{
    return text(QStringLiteral("ApplicationName"));
}

QVariant WNCenSoftwareInfo::displayName() const
{
    return entry(QStringLiteral("DisplayName"));
}

std::optional<QVariantMap> WNCenSoftwareInfo::applicationDescription() const
{
    return map(QStringLiteral("ApplicationDescription"));
}

std::optional<QString> WNCenSoftwareInfo::installFolderPath() const
{
    return text(QStringLiteral("InstallFolderPath"));
}

quint64 WNCenSoftwareInfo::silentInstall() const
{
    return number(QStringLiteral("SilentInstall"));
}

quint64 WNCenSoftwareInfo::presetSetting() const
{
    return number(QStringLiteral("PresetSetting"));
}

bool WNCenSoftwareInfo::installUpdateOnly() const
{
    return number(QStringLiteral("InstallUpdateOnly")) != 0;
}

bool WNCenSoftwareInfo::showInstallFolder() const
{
    return number(QStringLiteral("ShowInstallFolder")) != 0;
}

std::optional<QVariantMap> WNCenSoftwareInfo::supportOS() const
{
    return map(QStringLiteral("SupportOS"));
}

std::optional<QString> WNCenSoftwareInfo::minimumOS() const
{
    const std::optional<QVariantMap> range = supportOS();
    // The limit sits one level down, inside the "SupportOS" dictionary, so a missing range and a
    // missing limit both give none.
    return range ? textValue(range->value(QStringLiteral("MinimumOS"))) : std::nullopt;
}

std::optional<QString> WNCenSoftwareInfo::maximumOS() const
{
    const std::optional<QVariantMap> range = supportOS();
    return range ? textValue(range->value(QStringLiteral("MaximumOS"))) : std::nullopt;
}

std::optional<QVariantMap> WNCenSoftwareInfo::downlaodAreaControlInfo() const
{
    return map(QStringLiteral("DeviceIDDownloadAreaControll"));
}

std::optional<QVariantList> WNCenSoftwareInfo::installBundles() const
{
    const QVariant value = entry(QStringLiteral("InstallBundles"));
    return value.typeId() == QMetaType::QVariantList ? std::optional<QVariantList>(value.toList()) : std::nullopt;
}

std::optional<QString> WNCenSoftwareInfo::applicationNameWithoutExtension() const
{
    const std::optional<QString> name = applicationName();
    if (!name)
        return std::nullopt;
    // Only the last dot counts, and not one in first place: "Tool.v2.app" gives "Tool.v2", while
    // ".tool" stays whole.
    const qsizetype dot = name->lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name->left(dot) : *name;
}

std::optional<QString> WNCenSoftwareInfo::installFilePath() const
{
    const std::optional<QString> folder = installFolderPath();
    const std::optional<QString> name = applicationName();
    if (!folder || !name)
        return std::nullopt;
    return *folder + QLatin1Char('/') + *name;
}

QString WNCenSoftwareInfo::preferredDisplayName() const
{
    const QVariant name = displayName();
    if (name.typeId() == QMetaType::QString)
        return name.toString();
    if (name.typeId() == QMetaType::QVariantMap) {
        const QVariantMap names = name.toMap();
        // A language whose value is not a text is passed over like a missing one. If neither
        // language is found, control leaves this block and the application name is used.
        for (const QString& language : {libraryLanguage(), QStringLiteral("EN")})
            if (const std::optional<QString> found = textValue(names.value(language)))
                return *found;
    }
    return applicationNameWithoutExtension().value_or(QString());
}

QString WNCenSoftwareInfo::preferredApplicationDescription() const
{
    const std::optional<QVariantMap> descriptions = applicationDescription();
    if (!descriptions)
        return {};
    const QString language = libraryLanguage();
    static const QMap<QString, QString> baseLanguages{
        {QStringLiteral("FR-CA"), QStringLiteral("FR")},
        {QStringLiteral("PT-BR"), QStringLiteral("PT")},
        {QStringLiteral("PT-PT"), QStringLiteral("PT")},
        {QStringLiteral("ES-419"), QStringLiteral("ES")},
    };
    // A language without a base entry puts an empty candidate in the middle, which the isEmpty
    // test skips. For "FR-CA" the order is "FR-CA", "FR", "EN"; for "DE" it is "DE", then "EN".
    for (const QString& candidate : {language, baseLanguages.value(language), QStringLiteral("EN")})
        if (const std::optional<QString> found = textValue(descriptions->value(candidate)); found && !candidate.isEmpty())
            return *found;
    return {};
}

bool WNCenSoftwareInfo::checkSupportOSVersion() const
{
    const std::optional<QString>& system = mHost->osVersion();
    // A missing limit leaves that side open. Only the parts both versions have are compared, so a
    // maximum of "10.15" still accepts system "10.15.7" but refuses "11.0".
    if (const std::optional<QString> minimum = minimumOS())
        if (WNStringExtension::compareWithVersionString(*minimum, system, false) == 1)
            return false;
    if (const std::optional<QString> maximum = maximumOS())
        if (WNStringExtension::compareWithVersionString(*maximum, system, false) == -1)
            return false;
    return true;
}

bool WNCenSoftwareInfo::installedCopyExists() const
{
    const std::optional<QString> path = installFilePath();
    // Any file or folder at the path counts as installed; whether it is a readable bundle matters
    // only when its version is read.
    return path && QFileInfo::exists(*path);
}

bool WNCenSoftwareInfo::checkSoftwareVersionWithServerVersion(const QString& serverVersion) const
{
    if (!installedCopyExists())
        return true;
    // The path is present here because installedCopyExists() has just required it. With "2.1"
    // installed, an offered "2.1.0" counts as equal and gives false, while "2.1.1" gives true. A
    // copy whose version cannot be read also gives false.
    return isOlder(installedShortVersion(*installFilePath()), serverVersion);
}

bool WNCenSoftwareInfo::checkUpdateOnly() const
{
    return !installUpdateOnly() || installedCopyExists();
}

bool WNCenSoftwareInfo::checkPresetSetting() const
{
    switch (presetSetting()) {
    case 0:
    case 1: return true;
    case 2: break;
    default: return false;
    }
    const std::optional<QVariantList> bundles = installBundles();
    // With nothing to compare against, preset 2 allows the software.
    if (!bundles || bundles->isEmpty())
        return true;
    for (const QVariant& item : *bundles) {
        const QVariantMap bundle = item.toMap();
        const std::optional<QString> path = textValue(bundle.value(QStringLiteral("BundlePath")));
        const std::optional<QString> listed = textValue(bundle.value(QStringLiteral("BundleVersion")));
        // One outdated bundle is enough. Entries that lack a path or version, or whose bundle is
        // not on disk, are skipped, so a list with no installed bundle ends in false.
        if (path && listed && QFileInfo::exists(*path) && isOlder(installedShortVersion(*path), *listed))
            return true;
    }
    return false;
}

bool WNCenSoftwareInfo::checkDownloadAreaRestriction() const
{
    const std::optional<QString> country = mHost->countryCode();
    // Each missing level becomes an empty map, so software without area control reaches the test
    // below with no approve list and an empty ignore list.
    const QVariantMap common = downlaodAreaControlInfo().value_or(QVariantMap()).value(QStringLiteral("common")).toMap();
    const QVariant approve = common.value(QStringLiteral("ApproveRegionCodeList"));
    const QStringList approved = approve.toStringList();
    const QStringList ignored = common.value(QStringLiteral("IgnoreRegionCodeList")).toStringList();
    const bool listed = country && approved.contains(*country);
    // Only a real list restricts: an absent approve entry allows every country, but an empty list
    // approves none. An unknown country passes only without a list or with "ApproveAll".
    const bool allowed
        = approve.typeId() != QMetaType::QVariantList || listed || approved.contains(QStringLiteral("ApproveAll"));
    // The ignore list wins over approval: with "ApproveAll" and "US" ignored, a "US" host is
    // refused. An unknown country cannot be ignored.
    return allowed && !(country && ignored.contains(*country));
}

QString WNCenSoftwareInfo::description() const
{
    // A missing dictionary gets a fixed marker, which keeps it distinct from an empty one.
    return mDictionary ? WNPropertyListSerialization::describe(*mDictionary) : QStringLiteral("(null)");
}
