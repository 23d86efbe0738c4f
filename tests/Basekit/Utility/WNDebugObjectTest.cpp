/*
 * Checks how debug settings are found and loaded from a property list file. Most tests write real
 * files into a temporary folder, then build a WNDebugObject on the path or ask loadSettings
 * directly whether the file is accepted. A missing file leaves the object empty and out of debug
 * mode. The last test changes the application's names and an environment variable, which the whole
 * process shares, and puts them back at the end.
 */
#include "WNDebugObject.h"
#include "WNPropertyListSerialization.h"

#include "UtilityTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Uses the same file name on each call, so a later call in one test replaces both the content and
// the permissions of the earlier file. The default, read and write for the owner alone, is a mode
// the loader accepts.
QString writeSettings(const QTemporaryDir& dir, const QVariant& content,
                      QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
{
    const QString path = dir.filePath(QStringLiteral("com.varnel.Test.debug.plist"));
    UtilityTestSupport::writeFile(
        path, WNPropertyListSerialization::dataWithPropertyList(content, WNPropertyListSerialization::Format::Xml),
        permissions);
    return path;
}

}  // namespace

TEST(WNDebugObject, withoutFileAnswersAsIfEmpty)
{
    QTemporaryDir dir;
    const WNDebugObject object(dir.filePath(QStringLiteral("missing.debug.plist")));
    EXPECT_FALSE(object.isDebugMode());
    EXPECT_FALSE(object.objectForKey(QStringLiteral("logLevel")).isValid());
    EXPECT_TRUE(object.allKeys().isEmpty());
    EXPECT_TRUE(object.allValues().isEmpty());
    EXPECT_EQ(object.count(), 0);
    EXPECT_EQ(object.description(), QStringLiteral("-- no longer runs in debug mode --"));
}

TEST(WNDebugObject, readsTheUsersOwnDictionary)
{
    QTemporaryDir dir;
    const WNDebugObject object(writeSettings(
        dir,
        QVariantMap{{QStringLiteral("isStagingAccess"), true}, {QStringLiteral("TestInfoURL"), QStringLiteral("https://x")}}));
    ASSERT_TRUE(object.isDebugMode());
    EXPECT_EQ(object.objectForKey(QStringLiteral("isStagingAccess")), QVariant(true));
    EXPECT_FALSE(object.objectForKey(QStringLiteral("absent")).isValid());
    // The keys are expected in code unit order, where the capital T comes before the small i.
    EXPECT_EQ(object.allKeys(), (QStringList{QStringLiteral("TestInfoURL"), QStringLiteral("isStagingAccess")}));
    EXPECT_EQ(object.count(), 2);
    EXPECT_TRUE(object.description().contains(QStringLiteral("https://x")));
}

TEST(WNDebugObject, ignoresFilesOthersCouldHaveWrittenOrThatAreNoDictionary)
{
    using P = QFileDevice;
    QTemporaryDir dir;
    const QVariantMap settings{{QStringLiteral("logLevel"), 1}};

    // The content is a good dictionary here and in the next case, so the write permission for
    // group or others is the only reason for refusal.
    EXPECT_FALSE(WNDebugObject::loadSettings(writeSettings(dir, settings, P::ReadOwner | P::WriteOwner | P::WriteGroup)));
    EXPECT_FALSE(WNDebugObject::loadSettings(writeSettings(dir, settings, P::ReadOwner | P::WriteOwner | P::WriteOther)));
    // A well-formed property list is still refused when its root is a list and not a dictionary.
    EXPECT_FALSE(WNDebugObject::loadSettings(writeSettings(dir, QVariantList{1})));
    UtilityTestSupport::writeFile(dir.filePath(QStringLiteral("broken")), "<plist><dict>");
    EXPECT_FALSE(WNDebugObject::loadSettings(dir.filePath(QStringLiteral("broken"))));
    // A folder instead of a file is refused as well, as is an empty path.
    EXPECT_FALSE(WNDebugObject::loadSettings(dir.path()));
    EXPECT_FALSE(WNDebugObject::loadSettings(QString()));

    // Written anew because the earlier call left a list under this name.
    const QString good = writeSettings(dir, settings);
    const QString link = dir.filePath(QStringLiteral("link.debug.plist"));
    ASSERT_TRUE(QFile::link(good, link));
    EXPECT_FALSE(WNDebugObject::loadSettings(link));
    // Loading the target itself shows that the refusal above came from the link and not from the
    // file behind it.
    EXPECT_TRUE(WNDebugObject::loadSettings(good));
}

TEST(WNDebugObject, settingsFileIsNamedAfterTheBundleIdentifierInTheUsersConfigFolder)
{
    // Kept so that the last lines can restore them; other tests in the same process would
    // otherwise see the changed names.
    const QString oldDomain = QCoreApplication::organizationDomain();
    const QString oldName = QCoreApplication::applicationName();
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");

    QCoreApplication::setOrganizationDomain(QStringLiteral("varnel.com"));
    QCoreApplication::setApplicationName(QStringLiteral("LumicraftTool"));
    qputenv("XDG_CONFIG_HOME", "/home/someone/conf");
    // The domain is reversed and the application name added: varnel.com becomes com.varnel,
    // followed by LumicraftTool.
    EXPECT_EQ(WNDebugObject::bundleIdentifier(), QStringLiteral("com.varnel.LumicraftTool"));
    EXPECT_EQ(WNDebugObject::settingsPath(), QStringLiteral("/home/someone/conf/Varnel/com.varnel.LumicraftTool.debug.plist"));
    // Without a domain there is no settings path at all, not one with a partial name.
    QCoreApplication::setOrganizationDomain(QString());
    EXPECT_EQ(WNDebugObject::settingsPath(), QString());

    QCoreApplication::setOrganizationDomain(oldDomain);
    QCoreApplication::setApplicationName(oldName);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}
