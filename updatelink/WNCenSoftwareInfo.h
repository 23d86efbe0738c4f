#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

class WNSystemPreferenceManager;

// The description of one piece of the maker's software, from a property-list dictionary of the
// download-information service (every key optional): names, install folder, install options, the
// supported systems, the countries that may download it, and the installed bundles it updates.
//
// Numeric entries accept a number or a text read by its integer value; other kinds read as absent
// (0 or false). Texts shown to the user follow the library's own language ("SoftwareInfoLanguageCode"
// of its string table, "EN" when missing). The system version and country come from the host
// queries given when the object is made.
class WNCenSoftwareInfo
{
public:
    // The description at the URL: a file URL is read from disk, an http or https URL by one
    // synchronous GET (blocking the caller). Never null: a load that fails, or a property list that
    // is not a dictionary, gives an object without a dictionary, which answers none, 0, false or
    // the empty text, and whose checks answer as for absent entries.
    static std::shared_ptr<WNCenSoftwareInfo> initWithContentsOfURL(const QUrl& url);
    static std::shared_ptr<WNCenSoftwareInfo> initWithContentsOfURL(const QUrl& url, const WNSystemPreferenceManager& host);
    static std::shared_ptr<WNCenSoftwareInfo> initWithDictionary(const std::optional<QVariantMap>& dictionary);
    static std::shared_ptr<WNCenSoftwareInfo> initWithDictionary(const std::optional<QVariantMap>& dictionary,
                                                                 const WNSystemPreferenceManager& host);

    // The property-list dictionary at a file, http or https URL; none when it cannot be loaded.
    static std::optional<QVariantMap> dictionaryWithContentsOfURL(const QUrl& url);

    const std::optional<QVariantMap>& dictionary() const { return mDictionary; }
    void setDictionary(const std::optional<QVariantMap>& dictionary) { mDictionary = dictionary; }

    // "ApplicationName": the installed file's name with its extension.
    std::optional<QString> applicationName() const;
    // "DisplayName": a text, or a dictionary from language code to text.
    QVariant displayName() const;
    std::optional<QVariantMap> applicationDescription() const;  // language code -> text
    std::optional<QString> installFolderPath() const;
    quint64 silentInstall() const;
    quint64 presetSetting() const;  // 0..3
    bool installUpdateOnly() const;
    bool showInstallFolder() const;
    std::optional<QVariantMap> supportOS() const;  // "MinimumOS", "MaximumOS"
    std::optional<QString> minimumOS() const;
    std::optional<QString> maximumOS() const;
    // "DeviceIDDownloadAreaControll": its "common" dictionary holds "ApproveRegionCodeList" and
    // "IgnoreRegionCodeList".
    std::optional<QVariantMap> downlaodAreaControlInfo() const;
    // "InstallBundles": dictionaries with "BundlePath" and "BundleVersion".
    std::optional<QVariantList> installBundles() const;

    std::optional<QString> applicationNameWithoutExtension() const;
    // The install folder joined with the application name; none when either is missing.
    std::optional<QString> installFilePath() const;

    // The display name in the library's language, else in "EN", else the application name without
    // extension; never none (the empty text at worst).
    QString preferredDisplayName() const;
    // The description in the library's language, its base language for regional codes
    // ("FR-CA" -> "FR", "PT-BR"/"PT-PT" -> "PT", "ES-419" -> "ES"), else "EN", else the empty text.
    QString preferredApplicationDescription() const;

    // True when the system version lies between the minimum and the maximum (common parts only).
    bool checkSupportOSVersion() const;
    // True when the software should be installed: no installed copy, or an installed bundle whose
    // short version is older than the server's (a missing part equals only "0").
    bool checkSoftwareVersionWithServerVersion(const QString& serverVersion) const;
    // True unless the software may only update an installation and none exists.
    bool checkUpdateOnly() const;
    // Preset 0 and 1 allow; 2 allows when no bundle is listed or one listed bundle is installed in
    // an older version than listed; 3 and above refuse.
    bool checkPresetSetting() const;
    // True when the user's country is approved (no approve list, listed, or "ApproveAll") and not
    // in a non-empty ignore list.
    bool checkDownloadAreaRestriction() const;

    // The dictionary as property-list text.
    QString description() const;

private:
    WNCenSoftwareInfo(const std::optional<QVariantMap>& dictionary, const WNSystemPreferenceManager& host);

    QVariant entry(const QString& key) const;
    std::optional<QString> text(const QString& key) const;
    std::optional<QVariantMap> map(const QString& key) const;
    quint64 number(const QString& key) const;
    bool installedCopyExists() const;

    std::optional<QVariantMap> mDictionary;
    const WNSystemPreferenceManager* mHost;
};
