/*
 * Replaces the process-wide settings the download code reads with test values, puts them back
 * afterwards, and helps tests write and read update lists. SetUp() saves the addresses and
 * transfer limits before it changes them, as TearDown() relies on the saved copies. A test serves
 * lists made with entry() and updateList() through server, runs the code under test and looks at
 * the result with localListDirectories().
 */
#pragma once

#include "CatalogueTestSupport.h"
#include "NetfetchTimeouts.h"
#include "TestContentServer.h"
#include "WNUpdatelinkSettings.h"
#include "network/KRNetworkEnvironment.h"

#include <QJsonArray>
#include <QJsonObject>

// A home of its own (CatalogueHome) whose redirect service and content server are a
// TestContentServer, with the network up, application version 1.5 and short transfer limits.
class DownloadHome : public CatalogueHome
{
protected:
    void SetUp() override
    {
        CatalogueHome::SetUp();
        mSavedRedirect = WNUpdatelinkSettings::redirectServiceBase();
        mSavedDomain = WNUpdatelinkSettings::homePageDomain();
        WNUpdatelinkSettings::setRedirectServiceBase(server.redirectServiceBase());
        WNUpdatelinkSettings::setHomePageDomain(server.homePageDomain());
        KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
        setApplicationVersion("1.5.0");
        mSavedRequest = NetfetchTimeouts::requestDefaults();
        mSavedDownload = NetfetchTimeouts::downloadDefaults();
        // Starts from the saved limits so that just lowSpeedTime changes. The request limits are
        // passed on as they were, because setDefaults() takes both.
        NetfetchTimeouts quick = mSavedDownload;
        quick.lowSpeedTime = std::chrono::seconds(2);
        NetfetchTimeouts::setDefaults(mSavedRequest, quick);
    }
    // Undoes the settings first and the base class last, the reverse of SetUp(). The availability
    // check and the version are not saved; they go back to empty values.
    void TearDown() override
    {
        NetfetchTimeouts::setDefaults(mSavedRequest, mSavedDownload);
        KRNetworkEnvironment::setAvailabilityCheck({});
        WNUpdatelinkSettings::setRedirectServiceBase(mSavedRedirect);
        WNUpdatelinkSettings::setHomePageDomain(mSavedDomain);
        setApplicationVersion(QByteArray());
        CatalogueHome::TearDown();
    }

    static void setApplicationVersion(const QByteArray& version) { QCoreApplication::setApplicationVersion(QString::fromUtf8(version)); }
    static void setCountry(QLocale::Language language, QLocale::Territory territory) { QLocale::setDefault(QLocale(language, territory)); }

    // One entry of an update list.
    static QJsonObject entry(const QString& directory, const QString& version, const QJsonObject& more = {})
    {
        QJsonObject entry{{"directory", directory}, {"version", version}, {"size", 1000},
                          {"names", QJsonArray{QJsonObject{{"lang", "EN"}, {"name", directory}}}}};
        // Runs after the standard keys are in place, so a key in more also replaces one of them,
        // such as "size".
        for (auto key = more.constBegin(); key != more.constEnd(); ++key)
            entry.insert(key.key(), key.value());
        return entry;
    }
    // This version is the format of the list as a whole (the tests use 6, 7 and 8), unlike the
    // version strings of its entries.
    static QByteArray updateList(qint64 version, const QJsonArray& entries)
    {
        return QJsonDocument(QJsonObject{{"version", version}, {"directories", entries}}).toJson();
    }
    // The directories of the local update list, in order; "-" when there is none.
    QStringList localListDirectories() const
    {
        // A file that opens but holds no valid list gives an empty result, not "-".
        QFile file(downloaded() + "/updateinfo.json");
        if (!file.open(QIODevice::ReadOnly))
            return {"-"};
        QStringList directories;
        for (const QJsonValue& entry : QJsonDocument::fromJson(file.readAll()).object().value("directories").toArray())
            directories.append(entry.toObject().value("directory").toString());
        return directories;
    }

    // Built with the fixture, so its addresses are known by the time SetUp() needs them.
    TestContentServer server;

private:
    QString mSavedRedirect;
    QString mSavedDomain;
    NetfetchTimeouts mSavedRequest;
    NetfetchTimeouts mSavedDownload;
};
