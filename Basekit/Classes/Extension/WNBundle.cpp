/*
 * Builds bundle objects from folders on disk or from the running Qt application, and answers their
 * metadata, paths and localized texts. bundleWithPath parses the property list into a cached
 * dictionary once; the plain getters look keys up there, while the IgnoringCache getters parse the
 * file anew. Localized lookups go from the resource folder to a language folder and then to a JSON
 * table inside it. The application's name and version must be set before the first mainBundle
 * call, because that object keeps what it finds.
 */
#include "WNBundle.h"

#include "WNDebugObject.h"
#include "WNJSONDeserialization.h"
#include "WNPropertyListSerialization.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace {

// A file whose root is not a dictionary counts as none, just like a missing file.
std::optional<QVariantMap> readInfoPlist(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    const QVariant content = WNPropertyListSerialization::propertyListWithContentsOfFile(path);
    if (content.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return content.toMap();
}

}  // namespace

WNBundle::WNBundle(const QString& path, const std::optional<QVariantMap>& infoDictionary)
    : mBundlePath(path)
    , mInfoDictionary(infoDictionary)
{
}

std::shared_ptr<WNBundle> WNBundle::bundleWithPath(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return nullptr;
    // The constructor is private, so make_shared could not reach it. The object starts without a
    // dictionary because infoPlistPath needs mBundlePath to be set first.
    auto bundle = std::shared_ptr<WNBundle>(new WNBundle(QDir::cleanPath(path), std::nullopt));
    bundle->mInfoDictionary = readInfoPlist(bundle->infoPlistPath());
    return bundle;
}

const WNBundle& WNBundle::mainBundle()
{
    // Built on the first call and kept until exit, so later changes to the application object do
    // not show here.
    static const WNBundle main(QCoreApplication::applicationDirPath(),
                               QVariantMap{
                                   {QStringLiteral("CFBundleName"), QCoreApplication::applicationName()},
                                   {QStringLiteral("CFBundleVersion"), QCoreApplication::applicationVersion()},
                                   {QStringLiteral("CFBundleShortVersionString"), QCoreApplication::applicationVersion()},
                                   {QStringLiteral("CFBundleIdentifier"), WNDebugObject::bundleIdentifier()},
                               });
    return main;
}

QString WNBundle::infoPlistPath() const
{
    const QDir folder(mBundlePath);
    // The "Contents" layout is tried first and wins when both files exist.
    for (const char* candidate : {"Contents/Info.plist", "Resources/Info.plist"})
        if (QFileInfo(folder.filePath(QLatin1String(candidate))).isFile())
            return folder.filePath(QLatin1String(candidate));
    return {};
}

std::optional<QVariantMap> WNBundle::infoDictionaryIgnoringCache() const
{
    // A bundle that had no readable dictionary when it was made answers none here, even if a file
    // has appeared since.
    if (!mInfoDictionary)
        return std::nullopt;
    const QString recorded = entry(mInfoDictionary, QStringLiteral("CFBundleInfoPlistURL"));
    if (!recorded.isEmpty()) {
        const QUrl url(recorded);
        return readInfoPlist(url.isLocalFile() ? url.toLocalFile() : recorded);
    }
    return readInfoPlist(infoPlistPath());
}

QString WNBundle::entry(const std::optional<QVariantMap>& dictionary, const QString& key)
{
    return dictionary ? dictionary->value(key).toString() : QString();
}

QString WNBundle::bundleIdentifier() const
{
    return entry(mInfoDictionary, QStringLiteral("CFBundleIdentifier"));
}

QString WNBundle::executablePath() const
{
    const QString name = entry(mInfoDictionary, QStringLiteral("CFBundleExecutable"));
    // The name must be a single path component; with a slash it could point to another folder, so
    // it answers empty.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    const QDir folder(mBundlePath);
    // An application keeps its executable under "Contents/MacOS", a framework at its top level.
    for (const QString& candidate : {QStringLiteral("Contents/MacOS/") + name, name})
        if (QFileInfo(folder.filePath(candidate)).isFile())
            return folder.filePath(candidate);
    return {};
}

QString WNBundle::resourcePath() const
{
    const QDir folder(mBundlePath);
    // Only the presence of "Contents" decides the layout; the returned folder itself may not
    // exist.
    if (QFileInfo(folder.filePath(QStringLiteral("Contents"))).isDir())
        return folder.filePath(QStringLiteral("Contents/Resources"));
    return folder.filePath(QStringLiteral("Resources"));
}

QString WNBundle::bundleName() const
{
    return entry(mInfoDictionary, QStringLiteral("CFBundleName"));
}

QString WNBundle::bundleVersion() const
{
    return entry(mInfoDictionary, QStringLiteral("CFBundleVersion"));
}

QString WNBundle::shortBundleVersion() const
{
    return entry(mInfoDictionary, QStringLiteral("CFBundleShortVersionString"));
}

QString WNBundle::bundleVersionIgnoringCache() const
{
    return entry(infoDictionaryIgnoringCache(), QStringLiteral("CFBundleVersion"));
}

QString WNBundle::shortBundleVersionIgnoringCache() const
{
    return entry(infoDictionaryIgnoringCache(), QStringLiteral("CFBundleShortVersionString"));
}

QString WNBundle::resorcePathForPreferredLocalizetion() const
{
    const QDir resources(resourcePath());
    const QStringList available = resources.entryList({QStringLiteral("*.lproj")}, QDir::Dirs);
    for (const QString& language : QLocale().uiLanguages()) {
        QString name = language;
        // Qt lists languages as "pt-BR" while the folders looked for are named like "pt_BR.lproj".
        // The order of uiLanguages is the user's preference, so the first hit wins.
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (available.contains(name + QStringLiteral(".lproj")))
            return resources.filePath(name + QStringLiteral(".lproj"));
    }
    return resources.filePath(QStringLiteral("en.lproj"));
}

QString WNBundle::resorcePathForPreferredLocalizetionWithName(const QString& name) const
{
    return QDir(resorcePathForPreferredLocalizetion()).filePath(name);
}

QString WNBundle::localizedStringForKey(const QString& key, const QString& value, const QString& table) const
{
    QFile file(resorcePathForPreferredLocalizetionWithName(table + QStringLiteral(".json")));
    // Without a table name the path would end in a bare ".json", so that case gives the default
    // too.
    if (table.isEmpty() || !file.open(QIODevice::ReadOnly))
        return value;
    const QVariant texts = WNJSONDeserialization().objectWithJSONData(file.readAll());
    const QVariant text = texts.toMap().value(key);
    // Content that is no dictionary becomes an empty map, and a number under the key is not a
    // text: both give the default. An empty text that is present is returned as it is.
    return text.typeId() == QMetaType::QString ? text.toString() : value;
}
