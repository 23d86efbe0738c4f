#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// One content directory of the content server's update list ("updateinfo.json"): its folder,
// relative to the update base on the server and to DesignTemplate on disk, the version of its
// contents, who may take it and its download size.
//
// The folder name comes from the server and names folders the update removes and replaces, so it
// must be one plain path component; an entry with any other name is refused when it is read.
class KRTemplateDirectoryInfo
{
public:
    virtual ~KRTemplateDirectoryInfo() = default;

    // The entry of a "directories" element; none when "directory" (one plain path component),
    // "version", "size" or a non-empty "names" is missing.
    static std::shared_ptr<KRTemplateDirectoryInfo> initWithDirectoryInfo(const QJsonValue& dictionary);
    // True for a name that is one path component: not empty, not "." or "..", without "/", "\" or NUL.
    static bool isPlainComponent(const QString& name);

    // "directory", "version", "availableAppVersion" (when held), "notupdate", "size", "names",
    // "countries" (when held).
    virtual QJsonObject dictionaryRepresentation() const;

    // <directory>/templates, <directory>/stamps, <directory>/backgrounds.
    QString templatePath() const { return mDirectory + QStringLiteral("/templates"); }
    QString stampPath() const { return mDirectory + QStringLiteral("/stamps"); }
    QString backgroundPath() const { return mDirectory + QStringLiteral("/backgrounds"); }
    // The name in the application's language, else the last English one; none without either.
    std::optional<QString> displayTemplateName() const;

    const QString& directory() const { return mDirectory; }
    const QString& version() const { return mVersion; }
    void setVersion(const QString& version) { mVersion = version; }
    const std::optional<QString>& availableAppVersion() const { return mAvailableAppVersion; }
    bool isNotUpdate() const { return mNotUpdate; }
    qint64 size() const { return mSize; }  // bytes
    const QJsonArray& names() const { return mNames; }
    const std::optional<QStringList>& countries() const { return mCountries; }

protected:
    KRTemplateDirectoryInfo() = default;
    // Reads the keys shared with the postcode record; false when a required one is missing.
    bool setProperties(const QJsonObject& dictionary);

private:
    QString mDirectory;
    QString mVersion;
    std::optional<QString> mAvailableAppVersion;
    bool mNotUpdate = false;
    qint64 mSize = 0;
    QJsonArray mNames;
    std::optional<QStringList> mCountries;
};
